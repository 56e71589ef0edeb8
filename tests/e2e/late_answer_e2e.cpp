// Terminals that answer the start-up query late, or never: the screen comes at
// once in the legacy keyboard mode, the answer switches to the kitty protocol
// when it comes, and a key typed before it is delivered exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "../support/scratch_directory.hpp"
#include "harness/pty_terminal.hpp"
#include "program_session.hpp"

namespace {

e2e::launch_options keytest_with_replies(int reply_delay_ms) {
    e2e::launch_options options;
    options.program = VORTAN_KEYTEST_PATH;
    options.kitty = true;
    options.environment = {{"TERM", "xterm-kitty"}};
    options.reply_delay_ms = reply_delay_ms;
    return options;
}

TEST(late_answer, a_key_typed_before_the_answer_comes_once_and_the_answer_switches_to_kitty) {
    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(keytest_with_replies(1500)));
    ASSERT_TRUE(term.wait_for_text("Input: legacy")) << term.screen_text();
    EXPECT_TRUE(term.replies_held()) << "the screen waited for the answer";
    term.type("a"); // legacy form: the program has pushed no flags yet
    ASSERT_TRUE(term.wait_for_text("scan=1E char=61")) << term.screen_text();

    ASSERT_TRUE(term.wait_for_text("Input: kitty")) << term.screen_text();
    ASSERT_EQ(term.kitty_flag_stack().size(), 1u);
    term.type("b"); // kitty form now, with its release
    ASSERT_TRUE(term.wait_for_text("scan=30 char=62")) << term.screen_text();
    EXPECT_TRUE(term.tap_modifier("LAlt"));
    EXPECT_TRUE(term.wait_for_text("lone Alt")) << term.screen_text();
    EXPECT_EQ(e2e::count_rows(term, "scan=1E"), 1) << term.screen_text();
    EXPECT_EQ(e2e::count_rows(term, "scan=30"), 1) << term.screen_text();
}

TEST(late_answer, a_terminal_that_never_answers_is_served_in_the_legacy_mode) {
    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(keytest_with_replies(-1)));
    ASSERT_TRUE(term.wait_for_text("Input: legacy")) << term.screen_text();
    term.type("a");
    ASSERT_TRUE(term.wait_for_text("scan=1E char=61")) << term.screen_text();
    term.pump_for(300);
    EXPECT_EQ(e2e::count_rows(term, "scan=1E"), 1) << term.screen_text();
    EXPECT_TRUE(term.kitty_flag_stack().empty());
    for (int i = 1; i <= 3; ++i) {
        term.send_key("Esc");
        // Each Esc on its own: two within the pause would be Alt+Esc.
        if (i < 3) {
            ASSERT_TRUE(term.wait_until([&] { return e2e::count_rows(term, "scan=01") == i; }));
        }
    }
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
    EXPECT_EQ(term.exit_status(), 0);
    EXPECT_FALSE(term.alternate_screen());
}

// The terminal is taken with the first frame: a start that ends before it
// (here on a damaged language file) leaves the screen as it was, with no
// switch to the alternate screen and back, and no question to the terminal.
TEST(late_answer, a_start_that_ends_before_its_first_frame_leaves_the_screen_alone) {
    support::scratch_directory home("/tmp/vortan-first-frame-XXXXXX");
    const std::filesystem::path store = home.path / "data" / "vortan" / "A" / "VORTAN";
    std::filesystem::create_directories(store / "DATA");
    std::ofstream(store / "VORTAN.LNG") << "not a language file\n";
    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(e2e::program_in_home(home.path)));
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
    EXPECT_NE(term.exit_status(), 0);
    EXPECT_TRUE(term.screen_contains("ERROR: \"VORTAN.LNG\"")) << term.screen_text();
    EXPECT_EQ(term.output().find("\x1b[?1049"), std::string::npos);
    EXPECT_EQ(term.output().find("\x1b[?u"), std::string::npos);
    EXPECT_FALSE(term.pty_in_raw_mode());
}

// Where the environment tells the colours, the terminfo entry is read only
// after the title is out; its REP serves the frames after it.
TEST(late_answer, the_entry_read_after_the_title_gives_later_frames_rep) {
    support::scratch_directory home("/tmp/vortan-first-frame-XXXXXX");
    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(e2e::program_in_home(home.path))); // TERM=xterm-256color
    ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE")) << term.screen_text();
    const std::size_t title_bytes = term.output().size();
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)")) << term.screen_text();
    const std::regex repeat("\x1b\\[[0-9]+b");
    EXPECT_FALSE(std::regex_search(term.output().substr(0, title_bytes), repeat));
    EXPECT_TRUE(std::regex_search(term.output().substr(title_bytes), repeat));
}

} // namespace
