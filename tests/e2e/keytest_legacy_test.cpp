// The key-test tool in a terminal without the kitty protocol: every key arrives
// with the BIOS codes, modifiers played around the keys that carry them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "harness/pty_terminal.hpp"

namespace {

using e2e::mod::alt;
using e2e::mod::ctrl;
using e2e::mod::shift;

struct keytest : ::testing::Test {
    e2e::pty_terminal term;
    void SetUp() override {
        e2e::launch_options options;
        options.program = VORTAN_KEYTEST_PATH;
        ASSERT_TRUE(term.start(options));
        ASSERT_TRUE(term.wait_for_text("Input: legacy")) << term.screen_text();
    }
    // The newest line of the key log.
    std::string last_log_line() { return term.row_text(22); }
};

struct key_case {
    const char* key;
    int modifiers;
    const char* expected; // in the newest log line once the key is handled
};

TEST_F(keytest, legacy_keys_arrive_as_bios_codes) {
    const key_case cases[] = {
        {"F1", 0, "scan=3B char=00 ' ' flags=20  F1"},
        {"F12", 0, "scan=86 char=00 ' ' flags=20  F12"},
        {"Up", 0, "scan=48 char=E0 ' ' flags=20  Up"},
        {"PgDn", 0, "scan=51 char=E0 ' ' flags=20  PgDn"},
        {"Enter", 0, "scan=1C char=0D ' ' flags=20  Enter"},
        {"Tab", 0, "scan=0F char=09 ' ' flags=20  Tab"},
        {"Backspace", 0, "scan=0E char=08 ' ' flags=20  Backspace"},
        {"x", 0, "scan=2D char=78 'x' flags=20  X"},
        {"X", 0, "scan=2D char=58 'X' flags=20"},
        {"5", 0, "scan=06 char=35 '5' flags=20  5"},
    };
    for (const key_case& c : cases) {
        term.send_key(c.key, c.modifiers);
        EXPECT_TRUE(term.wait_for_text(c.expected, 22)) << c.key << "\n" << term.screen_text();
    }
}

TEST_F(keytest, modifiers_are_played_around_the_key) {
    const key_case cases[] = {
        {"F3", shift, "scan=56 char=00 ' ' flags=22  Shift+F3"},
        {"F1", ctrl, "scan=5E char=00 ' ' flags=24  Ctrl+F1"},
        {"F10", alt, "scan=71 char=00 ' ' flags=28  Alt+F10"},
        {"w", ctrl, "scan=11 char=17 ' ' flags=24  Ctrl+W"},
        {"f", alt, "scan=21 char=00 ' ' flags=28  Alt+F"},
        {"Left", ctrl, "scan=73 char=E0 ' ' flags=24  Ctrl+Left"},
    };
    for (const key_case& c : cases) {
        term.send_key(c.key, c.modifiers);
        EXPECT_TRUE(term.wait_for_text(c.expected, 21)) << c.key << "\n" << term.screen_text();
        // The modifier goes up again after the key.
        EXPECT_TRUE(term.wait_for_text("flags=20 ", 22)) << c.key << "\n" << term.screen_text();
    }
}

TEST_F(keytest, ctrl_space_stands_for_a_lone_alt) {
    term.send_key("Space", ctrl);
    EXPECT_TRUE(term.wait_for_text("lone Alt", 22)) << term.screen_text();
    // Alt went down and up with no key in between.
    EXPECT_NE(term.row_text(20).find("+Alt"), std::string::npos) << term.screen_text();
    EXPECT_NE(term.row_text(21).find("-Alt"), std::string::npos) << term.screen_text();
}

TEST_F(keytest, lone_escape_is_told_apart_by_its_pause) {
    term.send_key("Esc");
    EXPECT_TRUE(term.wait_for_text("scan=01 char=1B", 22)) << term.screen_text();
}

TEST_F(keytest, a_long_paste_arrives_to_its_last_key) {
    term.type(std::string(3000, 'x') + "Z");
    EXPECT_TRUE(term.wait_for_text("char=5A 'Z'", 22)) << term.screen_text();
    EXPECT_NE(term.row_text(21).find("char=78 'x'"), std::string::npos) << term.screen_text();
}

TEST_F(keytest, three_escapes_end_it_with_the_terminal_restored) {
    EXPECT_TRUE(term.alternate_screen());
    EXPECT_TRUE(term.pty_in_raw_mode());
    for (int i = 1; i <= 2; ++i) {
        term.send_key("Esc");
        // Each Esc on its own: two within the pause would be Alt+Esc.
        ASSERT_TRUE(term.wait_until([&] { return e2e::count_rows(term, "scan=01 char=1B") == i; }))
            << term.screen_text();
    }
    term.send_key("Esc"); // the third one ends it
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
    EXPECT_EQ(term.exit_status(), 0);
    EXPECT_FALSE(term.alternate_screen());
    EXPECT_TRUE(term.cursor_visible());
    EXPECT_FALSE(term.pty_in_raw_mode());
}

TEST(keytest_outside_a_terminal, refuses_to_start) {
    const int status = std::system(VORTAN_KEYTEST_PATH " </dev/null >/dev/null 2>&1");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

} // namespace
