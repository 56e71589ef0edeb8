// Undo and redo in a real terminal, legacy and kitty: Alt+U, Alt+Backspace and
// Alt+E reach the program as the terminal sends them, change the image back
// and forth, and never open the menu bar as a lone Alt does.
#include <gtest/gtest.h>

#include <string>

#include "../support/scratch_directory.hpp"
#include "harness/pty_terminal.hpp"
#include "program_session.hpp"

namespace {

struct scratch_directory : support::scratch_directory {
    scratch_directory() : support::scratch_directory("/tmp/vortan-undo-XXXXXX") {}
};

e2e::launch_options first_start(const scratch_directory& home, bool kitty) {
    return e2e::program_in_home(home.path, kitty);
}

class undo_redo_e2e : public ::testing::TestWithParam<bool> {};

TEST_P(undo_redo_e2e, the_alt_keys_take_back_and_redo_without_the_menu_bar) {
    const bool kitty = GetParam();
    scratch_directory home;
    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(first_start(home, kitty)));
    ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE", 5)) << term.screen_text();
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)", 5)) << term.screen_text();
    term.type("146.52");
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("146.52000", 7)) << term.screen_text();
    ASSERT_TRUE(term.wait_for_text("VORTAN.DAT*", 2)) << term.screen_text();

    const auto menu_open = [&] { return term.row_text(2).find("New") != std::string::npos; };
    term.send_key("u", e2e::mod::alt);
    ASSERT_TRUE(term.wait_until([&] { return !term.screen_contains("146.52000"); }))
        << term.screen_text();
    EXPECT_TRUE(term.wait_for_text("VORTAN.DAT ", 2)) << "the star goes with the change";
    term.send_key("e", e2e::mod::alt);
    ASSERT_TRUE(term.wait_for_text("146.52000", 7)) << term.screen_text();
    term.send_key("Backspace", e2e::mod::alt);
    ASSERT_TRUE(term.wait_until([&] { return !term.screen_contains("146.52000"); }))
        << term.screen_text();
    term.pump_for(200);
    EXPECT_FALSE(menu_open()) << term.screen_text();

    const int bells = term.bell_count();
    term.send_key("u", e2e::mod::alt); // nothing left
    EXPECT_TRUE(term.wait_until([&] { return term.bell_count() > bells; })) << "a bell";
    term.pump_for(200);
    EXPECT_FALSE(menu_open()) << term.screen_text();

    if (kitty) { // the lone Alt still opens the menu bar
        ASSERT_TRUE(term.tap_modifier("LAlt"));
        EXPECT_TRUE(term.wait_until(menu_open)) << term.screen_text();
    }
}

INSTANTIATE_TEST_SUITE_P(terminals, undo_redo_e2e, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "kitty" : "legacy"; });

} // namespace
