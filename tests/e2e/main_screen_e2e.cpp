// The program itself in a terminal: the title at a first start, the main
// screen of the first model's default image, two channels typed into the
// table, the menu bar opened with the terminal's lone-Alt gesture and closed,
// and the way out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/scratch_directory.hpp"
#include "harness/pty_terminal.hpp"
#include "program_session.hpp"

namespace {

namespace fs = std::filesystem;

struct scratch_directory : support::scratch_directory {
    scratch_directory() : support::scratch_directory("/tmp/vortan-main-screen-XXXXXX") {}
};

e2e::launch_options first_start(const scratch_directory& home, bool kitty) {
    return e2e::program_in_home(home.path, kitty);
}

bool row_contains(const e2e::pty_terminal& term, int row, const char* text) {
    return term.row_text(row).find(text) != std::string::npos;
}

void leave_title(e2e::pty_terminal& term) {
    ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE", 5)) << term.screen_text();
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)", 5)) << term.screen_text();
    ASSERT_TRUE(term.wait_for_text("RM-510", 2)) << term.screen_text();
}

void quit(e2e::pty_terminal& term) {
    term.send_key("F3");
    ASSERT_TRUE(term.wait_until([&] { return term.screen_contains("Yes"); })) << term.screen_text();
    term.type("Y");
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
    EXPECT_FALSE(term.alternate_screen());
}

TEST(main_screen_e2e, title_then_typing_channels_and_the_menu_bar) {
    scratch_directory home;
    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(first_start(home, true)));
    leave_title(term);

    term.type("146.52");
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("146.52000", 7)) << term.screen_text();
    term.send_key("Down");
    term.send_key("Left");
    term.type("147.3");
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("147.30000", 8)) << term.screen_text();

    ASSERT_TRUE(term.tap_modifier("LAlt"));
    ASSERT_TRUE(term.wait_until([&] { return row_contains(term, 2, "New"); }))
        << term.screen_text();
    term.send_key("Right");
    ASSERT_TRUE(term.wait_until([&] { return row_contains(term, 2, "Mobile radios"); }))
        << term.screen_text();
    term.send_key("Esc");
    ASSERT_TRUE(term.wait_until([&] { return row_contains(term, 2, "RM-510"); }))
        << term.screen_text();
    EXPECT_TRUE(term.screen_contains("146.52000"));
    EXPECT_TRUE(term.screen_contains("147.30000"));
    quit(term);
}

// A terminal without the kitty protocol cannot report a lone Alt: Ctrl+Space
// stands for it.
TEST(main_screen_e2e, ctrl_space_opens_the_menu_bar_in_a_legacy_terminal) {
    scratch_directory home;
    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(first_start(home, false)));
    leave_title(term);
    term.send(std::string(1, '\0'));
    ASSERT_TRUE(term.wait_until([&] { return row_contains(term, 2, "New"); }))
        << term.screen_text();
    term.send_key("Esc");
    ASSERT_TRUE(term.wait_until([&] { return row_contains(term, 2, "RM-510"); }))
        << term.screen_text();
    quit(term);
}

} // namespace

namespace {

// How the menu bar opens, as the screens tell it: a terminal without lone-Alt
// reporting names Ctrl+Space on the title and in the key line; a kitty
// terminal shows neither, not even before its answer came.
TEST(main_screen_e2e, the_screens_name_ctrl_space_only_where_a_lone_alt_cannot_be_seen) {
    for (const bool kitty : {false, true}) {
        scratch_directory home;
        e2e::pty_terminal term;
        ASSERT_TRUE(term.start(first_start(home, kitty)));
        ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE", 5))
            << term.screen_text();
        if (kitty) {
            ASSERT_TRUE(term.wait_until([&] { return !term.kitty_flag_stack().empty(); }));
            term.pump_for(400); // past the time the hint would need to appear
            EXPECT_EQ(term.find_row("Ctrl+Space"), -1) << term.screen_text();
        } else {
            EXPECT_TRUE(term.wait_for_text("Ctrl+Space opens the menu bar", 22))
                << term.screen_text();
        }
        term.send_key("Enter");
        ASSERT_TRUE(term.wait_for_text("FREQ (MHz)", 5)) << term.screen_text();
        const char* key_line_entry = kitty ? "Alt:Menu" : "Ctrl+Space:Menu";
        EXPECT_TRUE(term.wait_for_text(key_line_entry, 24)) << kitty << term.screen_text();
        quit(term);
    }
}

} // namespace
