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
    std::string notice;
    screen.on_shell([&] {
        seen_directory = platform::current_directory();
        notice = live_cells(20, 2, 40);
        platform::change_directory("A:\\ELSEWHERE"); // the user moves about
    });
    menus::dos_shell();
    ASSERT_EQ(screen.shell_calls().size(), 1u);
    EXPECT_EQ(seen_directory, "A:\\START");
    EXPECT_NE(notice.find("M608"), std::string::npos);
    EXPECT_EQ(platform::current_directory(), "A:\\START");
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
}

} // namespace
