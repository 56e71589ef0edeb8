// Screens as a technician meets them in a real terminal: Go to DOS shows its
// frame above the shell, a shell that cannot start is named, and a missing
// sibling program is named in its box.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/scratch_directory.hpp"
#include "harness/pty_terminal.hpp"
#include "program_session.hpp"

namespace {

namespace fs = std::filesystem;

struct scratch_directory : support::scratch_directory {
    scratch_directory() : support::scratch_directory("/tmp/vortan-screens-XXXXXX") {}
};

// A first start in a kitty terminal (for the lone Alt) with SHELL set.
void start_with_shell(e2e::pty_terminal& term, const scratch_directory& home,
                      const std::string& shell) {
    e2e::launch_options options = e2e::program_in_home(home.path);
    options.kitty = true;
    options.environment.emplace_back("SHELL", shell);
    ASSERT_TRUE(term.start(options));
    ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE")) << term.screen_text();
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)")) << term.screen_text();
}

// File menu, Go to DOS.
void go_to_dos(e2e::pty_terminal& term) {
    ASSERT_TRUE(term.tap_modifier("LAlt"));
    ASSERT_TRUE(term.wait_for_text("Go to DOS")) << term.screen_text();
    term.type("G");
}

TEST(screens_e2e, go_to_dos_shows_its_frame_above_the_shell) {
    scratch_directory home;
    const fs::path shell = home.path / "shell.sh";
    std::ofstream(shell) << "#!/bin/sh\nprintf 'in-the-shell'\nread answer\n";
    ::chmod(shell.c_str(), 0755);
    e2e::pty_terminal term;
    start_with_shell(term, home, shell.string());
    go_to_dos(term);

    ASSERT_TRUE(term.wait_for_text("in-the-shell", 5)) << term.screen_text();
    EXPECT_FALSE(term.alternate_screen());
    EXPECT_NE(term.row_text(0).find("╔"), std::string::npos) << term.screen_text();
    EXPECT_NE(term.row_text(2).find("Type EXIT to return to VORTAN."), std::string::npos)
        << term.screen_text();
    EXPECT_NE(term.row_text(4).find("╚"), std::string::npos) << term.screen_text();
    EXPECT_EQ(term.row_text(5).rfind("in-the-shell", 0), 0u) << term.screen_text();

    term.send("\r"); // the shell reads a plain line
    ASSERT_TRUE(term.wait_until([&] {
        return term.alternate_screen() && term.screen_contains("FREQ (MHz)");
    })) << term.screen_text();
}

TEST(screens_e2e, a_shell_that_cannot_start_is_named) {
    scratch_directory home;
    e2e::pty_terminal term;
    start_with_shell(term, home, "/nonexistent");
    go_to_dos(term);

    ASSERT_TRUE(term.wait_for_text("The shell cannot be started:")) << term.screen_text();
    EXPECT_TRUE(term.screen_contains("/nonexistent")) << term.screen_text();
    EXPECT_TRUE(term.alternate_screen());
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_until([&] {
        return !term.screen_contains("The shell cannot be started:") &&
               term.screen_contains("FREQ (MHz)");
    })) << term.screen_text();
}

// F5, Ctrl+R and Ctrl+W on a fresh install, where neither sibling is present.
TEST(screens_e2e, a_missing_sibling_program_is_named) {
    scratch_directory home;
    e2e::pty_terminal term;
    start_with_shell(term, home, "/bin/sh");
    struct key_case {
        const char* key;
        int modifiers;
    };
    for (const key_case& k : {key_case{"F5", e2e::mod::none}, key_case{"r", e2e::mod::ctrl},
                              key_case{"w", e2e::mod::ctrl}}) {
        term.send_key(k.key, k.modifiers);
        ASSERT_TRUE(term.wait_for_text("File not found.")) << k.key << "\n" << term.screen_text();
        EXPECT_TRUE(term.screen_contains("Program: MOSSEL.EXE")) << k.key << "\n"
                                                                 << term.screen_text();
        term.send_key("Enter");
        ASSERT_TRUE(term.wait_until([&] { return !term.screen_contains("File not found."); }))
            << term.screen_text();
    }
}

} // namespace
