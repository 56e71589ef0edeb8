/*
 * Drives the shell command on the headless screen, once with a shell that runs and once with one
 * that cannot start. The callback given to on_shell() samples directory, screen and cursor while
 * the shell has control, and the checks after dos_shell() returns compare those samples with the
 * state the program came back to.
 */
#include "launch_fixture.hpp"
#include "menus/dos_shell.hpp"

namespace {

namespace fs = std::filesystem;
using launch_test::launch;

TEST_F(launch, the_dos_shell_runs_the_command_processor_and_returns_to_the_start_directory) {
    fs::create_directories(root / "START");
    fs::create_directories(root / "ELSEWHERE");
    std::strcpy(core::program.startup_dir.data(), "A:\\START");
    platform::change_directory("A:\\START");
    std::string seen_directory;
    std::string presented_notice;
    int cursor_row = -1;
    bool cursor_shown = false;
    screen.on_shell([&] {
        seen_directory = platform::current_directory();
        // What the terminal showed when the shell got it.
        presented_notice = screen.row_text(2);
        cursor_row = screen.cursor_row();
        cursor_shown = screen.cursor_visible();
        platform::change_directory("A:\\ELSEWHERE"); // the user moves about
    });
    menus::dos_shell();
    ASSERT_EQ(screen.shell_calls().size(), 1u);
    EXPECT_EQ(seen_directory, "A:\\START");
    EXPECT_NE(presented_notice.find("M608"), std::string::npos) << presented_notice;
    EXPECT_EQ(cursor_row, 5);
    EXPECT_TRUE(cursor_shown);
    // The callback left the current directory at ELSEWHERE, so this holds only if dos_shell()
    // itself changes back to START.
    EXPECT_EQ(platform::current_directory(), "A:\\START");
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
}

// A shell that cannot be started is named in an error box over the screen it
// was asked from; the program goes on.
TEST_F(launch, a_shell_that_cannot_start_is_named_in_an_error_box) {
    const char* old_shell = std::getenv("SHELL");
    // The text is copied because the setenv() below may invalidate the pointer from getenv().
    // Afterwards old_shell serves just as a flag that tells an unset variable from an empty one.
    const std::string saved = old_shell ? old_shell : "";
    setenv("SHELL", "/nonexistent", 1);
    screen.set_shell_status(platform::command_processor_not_started);
    // No keys are scripted, so the run stops where the error box waits and leaves the box on the
    // screen for the checks.
    run_until_waiting([] { menus::dos_shell(); });
    EXPECT_TRUE(screen.screen_contains("The shell cannot be started:")) << screen.screen_text();
    EXPECT_TRUE(screen.screen_contains("/nonexistent")) << screen.screen_text();
    EXPECT_FALSE(screen.screen_contains("M608")) << screen.screen_text();
    EXPECT_EQ(beeps(), 2);
    if (old_shell)
        setenv("SHELL", saved.c_str(), 1);
    else
        unsetenv("SHELL");
}

} // namespace
