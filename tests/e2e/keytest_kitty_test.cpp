// The key-test tool in a terminal that speaks the kitty keyboard protocol: the
// modifier keys report themselves, so the shift flags are exact.
#include <gtest/gtest.h>

#include "harness/pty_terminal.hpp"

namespace {

using e2e::key_event;
using e2e::mod::alt;
using e2e::mod::ctrl;
using e2e::mod::shift;

// Each test starts its own key-test program. Waiting for "Input: kitty" matters because a key sent
// while the program is still in its legacy mode would not arrive in the kitty form.
struct kitty_keytest : ::testing::Test {
    e2e::pty_terminal term;
    void SetUp() override {
        e2e::launch_options options;
        options.program = VORTAN_KEYTEST_PATH;
        options.kitty = true;
        options.environment = {{"TERM", "xterm-kitty"}};
        ASSERT_TRUE(term.start(options));
        ASSERT_TRUE(term.wait_for_text("Input: kitty")) << term.screen_text();
    }
};

TEST_F(kitty_keytest, pushes_flags_that_report_every_key_and_event) {
    const auto stack = term.kitty_flag_stack();
    ASSERT_EQ(stack.size(), 1u);
    // 11 is 8 + 2 + 1: all keys as escape codes, event types, and disambiguation. The mask lets
    // further flags pass: 15 & 11 is 11, but 9 & 11 is 9 and fails.
    EXPECT_EQ(stack.back() & 11, 11);
}

TEST_F(kitty_keytest, keys_arrive_as_bios_codes_with_exact_flags) {
    struct key_case {
        const char* key;
        int modifiers;
        const char* expected;
    };
    // The flags start from hex 20, to which Shift adds 2, Ctrl 4 and Alt 8, so Shift+F3 shows 22.
    const key_case cases[] = {
        {"F1", 0, "scan=3B char=00 ' ' flags=20  F1"},
        {"F3", shift, "scan=56 char=00 ' ' flags=22  Shift+F3"},
        {"w", ctrl, "scan=11 char=17 ' ' flags=24  Ctrl+W"},
        {"f", alt, "scan=21 char=00 ' ' flags=28  Alt+F"},
        {"Del", 0, "scan=53 char=E0 ' ' flags=20  Del"},
        {"Enter", 0, "scan=1C char=0D ' ' flags=20  Enter"},
        {"KP8", 0, "scan=48 char=38 '8' flags=20"},
        {"KPEnter", 0, "scan=E0 char=0D ' ' flags=20"},
        {"Esc", 0, "scan=01 char=1B ' ' flags=20  Esc"},
    };
    for (const key_case& c : cases) {
        term.send_key(c.key, c.modifiers);
        // The whole screen is searched, so the row the line has reached does not matter.
        EXPECT_TRUE(term.wait_until([&] { return term.screen_contains(c.expected); }))
            << c.key << "\n"
            << term.screen_text();
        // The modifier must be up before the next case: a Shift still held would turn the 24 of
        // Ctrl+W into 26.
        EXPECT_TRUE(term.wait_for_text("Shift flags: 20", 6)) << term.screen_text();
    }
}

TEST_F(kitty_keytest, a_lone_alt_press_and_release_is_seen) {
    ASSERT_TRUE(term.tap_modifier("LAlt"));
    EXPECT_TRUE(term.wait_for_text("lone Alt", 22)) << term.screen_text();
}

TEST_F(kitty_keytest, shift_held_shows_in_the_flags_until_released) {
    term.send_kitty_event("RShift", shift, key_event::press);
    // The right Shift sets bit 1, giving 21, where Shift+F3 above gives 22.
    ASSERT_TRUE(term.wait_for_text("flags=21  +RShift", 22)) << term.screen_text();
    EXPECT_EQ(term.cell(19, 6).background, 248); // "RShift" highlighted (light grey of 256)
    term.send_kitty_event("RShift", shift, key_event::release);
    EXPECT_TRUE(term.wait_for_text("flags=20  -RShift", 22)) << term.screen_text();
}

TEST_F(kitty_keytest, pops_its_flags_before_leaving_the_alternate_screen) {
    for (int i = 1; i <= 2; ++i) {
        term.send_key("Esc");
        // Waiting for the exact count means each Esc is logged before the next is sent, and one
        // logged twice fails.
        ASSERT_TRUE(term.wait_until([&] { return e2e::count_rows(term, "scan=01") == i; }))
            << term.screen_text();
    }
    term.send_key("Esc"); // the third one ends it
    ASSERT_TRUE(term.wait_for_exit());
    EXPECT_EQ(term.exit_status(), 0);
    EXPECT_TRUE(term.kitty_flag_stack().empty());
    const std::string& out = term.output();
    // The kitty protocol keeps separate flag stacks for the main and alternate screens, so a pop
    // sent after the switch would miss the flags pushed here.
    const auto pop = out.rfind("\x1b[<u"), leave = out.rfind("\x1b[?1049l");
    ASSERT_NE(pop, std::string::npos);
    // npos is the largest value, so without this check a missing switch would pass the comparison
    // below.
    ASSERT_NE(leave, std::string::npos);
    EXPECT_LT(pop, leave);
    EXPECT_FALSE(term.pty_in_raw_mode());
}

} // namespace
