// Handing the terminal to other programs and back, and the program's own
// hang-up handler, through a small probe program on the terminal backend.
#include <gtest/gtest.h>

#include <csignal>

#include "harness/pty_terminal.hpp"

namespace {

// gtest builds a new fixture for each test, so each has its own terminal and its own probe
// process.
struct probe : ::testing::Test {
    e2e::pty_terminal term;
    void SetUp() override {
        e2e::launch_options options;
        options.program = VORTAN_PROBE_PATH;
        options.environment = {{"PS1", "probe-shell$ "}, {"ENV", ""}};
        ASSERT_TRUE(term.start(options));
        // No key or signal is sent before the probe reports ready on row 0.
        ASSERT_TRUE(term.wait_for_text("probe ready", 0)) << term.screen_text();
    }
};

TEST_F(probe, the_shell_gets_a_restored_terminal_and_the_screen_comes_back) {
    term.type("s");
    ASSERT_TRUE(term.wait_for_text("probe-shell$")) << term.screen_text();
    EXPECT_FALSE(term.alternate_screen());
    EXPECT_FALSE(term.pty_in_raw_mode());
    // Status 3 has to travel from the shell through the probe to row 0.
    term.type("exit 3\r");
    ASSERT_TRUE(term.wait_for_text("back from the shell, status 3", 0)) << term.screen_text();
    EXPECT_TRUE(term.alternate_screen());
    EXPECT_TRUE(term.pty_in_raw_mode());
}

TEST_F(probe, a_program_started_by_overlay_gets_a_restored_terminal) {
    term.type("x");
    ASSERT_TRUE(term.wait_for_text("exec-ok")) << term.screen_text();
    EXPECT_FALSE(term.alternate_screen());
    EXPECT_FALSE(term.pty_in_raw_mode());
    // Unlike the shell case, nothing takes the terminal back: the started program ends on Enter,
    // and its end is the end of the run, with status 5.
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit());
    EXPECT_EQ(term.exit_status(), 5);
}

TEST_F(probe, the_programs_hangup_handler_runs_in_its_own_context) {
    term.signal(SIGTERM);
    ASSERT_TRUE(term.wait_for_exit());
    // The default ending for SIGTERM would give 128 + 15 = 143, so 7 shows that the probe's own
    // handler chose the status.
    EXPECT_EQ(term.exit_status(), 7);
    EXPECT_TRUE(term.screen_contains("saving before the end")) << term.screen_text();
    EXPECT_FALSE(term.alternate_screen());
}

} // namespace
