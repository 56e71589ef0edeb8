// Work is never lost when the terminal goes away: a hang-up, SIGTERM or SIGHUP
// on the main screen leaves the whole working state in VORTAN.TMP, the next
// start resumes from it (no title screen, the typed channel still there) and
// deletes it; leaving through the exit question leaves no state file.
#include <gtest/gtest.h>

#include <csignal>

#include "kept_work.hpp"

namespace {

using namespace kept_work;

enum class way_out { hang_up, sigterm, sighup };

class lost_terminal : public ::testing::TestWithParam<way_out> {};

TEST_P(lost_terminal, keeps_the_work_for_the_next_start) {
    scratch_home home;
    int exit_status = -1;
    {
        e2e::pty_terminal term;
        e2e::start_and_type_a_channel(term, home.path);
        switch (GetParam()) {
            case way_out::hang_up:
                term.hang_up();
                break;
            case way_out::sigterm:
                term.signal(SIGTERM);
                break;
            case way_out::sighup:
                term.signal(SIGHUP);
                break;
        }
        ASSERT_TRUE(term.wait_for_exit());
        exit_status = term.exit_status();
        if (GetParam() != way_out::hang_up) {
            EXPECT_FALSE(term.alternate_screen()) << "the terminal is given back";
            EXPECT_FALSE(term.pty_in_raw_mode());
        }
    }
    ASSERT_TRUE(fs::exists(home.state_file())) << "the program ended with " << exit_status;
    EXPECT_EQ(fs::file_size(home.state_file()), state_file_size);
    expect_resumed_with_the_channel(home);
}

INSTANTIATE_TEST_SUITE_P(ways_out, lost_terminal,
                         ::testing::Values(way_out::hang_up, way_out::sigterm, way_out::sighup));

TEST(leaving_by_the_exit_question, leaves_no_state_file) {
    scratch_home home;
    e2e::pty_terminal term;
    e2e::start_and_type_a_channel(term, home.path);
    term.send_key("F3");
    ASSERT_TRUE(term.wait_until([&] { return term.screen_contains("Yes"); })) << term.screen_text();
    term.type("Y");
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
    EXPECT_FALSE(fs::exists(home.state_file()));
    EXPECT_TRUE(fs::exists(home.path / "VORTAN.BK"));
}

} // namespace
