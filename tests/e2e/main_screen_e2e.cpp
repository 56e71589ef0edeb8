// The program itself in a kitty terminal: the title at a first start, the
// main screen of the first model's default image, two channels typed into the
// table, the menu bar opened with a lone Alt and closed, and the way out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness/pty_terminal.hpp"

namespace {

namespace fs = std::filesystem;

struct scratch_directory {
    fs::path path;
    scratch_directory() {
        char name[] = "/tmp/vortan-main-screen-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~scratch_directory() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

TEST(main_screen_e2e, title_then_typing_channels_and_the_menu_bar) {
    scratch_directory home;
    e2e::pty_terminal term;
    e2e::launch_options options;
    options.program = VORTAN_PROGRAM_PATH;
    options.kitty = true;
    options.working_directory = home.path.string();
    options.environment = {{"TERM", "xterm-kitty"},
                           {"HOME", home.path.string()},
                           {"XDG_DATA_HOME", (home.path / "data").string()}};
    ASSERT_TRUE(term.start(options));
    ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE", 5)) << term.screen_text();

    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)", 5)) << term.screen_text();
    EXPECT_TRUE(term.wait_for_text("RM-510", 2)) << term.screen_text();

    term.type("146.52");
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("146.52000", 7)) << term.screen_text();
    term.send_key("Down");
    term.send_key("Left");
    term.type("147.3");
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("147.30000", 8)) << term.screen_text();

    ASSERT_TRUE(term.tap_modifier("LAlt"));
    ASSERT_TRUE(term.wait_until([&] { return term.row_text(2).find("New") != std::string::npos; }))
        << term.screen_text();
    term.send_key("Right");
    ASSERT_TRUE(term.wait_until([&] {
        return term.row_text(2).find("Mobile radios") != std::string::npos;
    })) << term.screen_text();
    term.send_key("Esc");
    ASSERT_TRUE(term.wait_until([&] {
        return term.row_text(2).find("RM-510") != std::string::npos;
    })) << term.screen_text();
    EXPECT_TRUE(term.screen_contains("146.52000"));
    EXPECT_TRUE(term.screen_contains("147.30000"));

    term.send_key("F3");
    ASSERT_TRUE(term.wait_until([&] { return term.screen_contains("Yes"); })) << term.screen_text();
    term.type("Y");
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
    EXPECT_FALSE(term.alternate_screen());
}

} // namespace
