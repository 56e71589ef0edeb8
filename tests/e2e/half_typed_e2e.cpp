// Text typed into a cell and not yet confirmed when the terminal goes away is
// kept as Enter would keep it: stored when Enter would accept it, the stored
// value left as it was when Enter would refuse it.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

#include "kept_work.hpp"

namespace {

using namespace kept_work;

constexpr int first_channel_row = 7;

struct half_typed_case {
    const char* what;
    const char* typed;   // into the receive frequency of a new channel
    bool hang_up;        // the terminal closes; else SIGTERM
    const char* resumed; // on the channel's row after the resume ("" none)
};

void PrintTo(const half_typed_case& c, std::ostream* out) {
    *out << c.what;
}

class half_typed_cell : public ::testing::TestWithParam<half_typed_case> {};

TEST_P(half_typed_cell, is_kept_as_enter_would_keep_it) {
    const half_typed_case& c = GetParam();
    scratch_home home;
    {
        e2e::pty_terminal term;
        ASSERT_TRUE(term.start(e2e::program_in_home(home.path)));
        ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE")) << term.screen_text();
        term.send_key("Enter");
        ASSERT_TRUE(term.wait_for_text("FREQ (MHz)")) << term.screen_text();
        term.type(c.typed);
        ASSERT_TRUE(term.wait_for_text(c.typed, first_channel_row)) << term.screen_text();
        if (c.hang_up)
            term.hang_up();
        else
            term.signal(SIGTERM);
        ASSERT_TRUE(term.wait_for_exit());
        EXPECT_EQ(term.exit_status(), 128 + (c.hang_up ? SIGHUP : SIGTERM));
    }
    ASSERT_EQ(fs::file_size(home.state_file()), state_file_size);

    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(e2e::program_in_home(home.path)));
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)")) << term.screen_text();
    term.pump_for(100);
    const std::string row = term.row_text(first_channel_row);
    if (*c.resumed != '\0') {
        EXPECT_NE(row.find(c.resumed), std::string::npos) << term.screen_text();
    } else {
        EXPECT_EQ(row.find(c.typed), std::string::npos) << term.screen_text();
        EXPECT_EQ(row.find("MHz"), std::string::npos);
        EXPECT_EQ(row.find(" N "), std::string::npos) << "no channel was made: " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    cases, half_typed_cell,
    ::testing::Values(half_typed_case{"valid_on_hang_up", "146.52", true, "146.52000"},
                      half_typed_case{"valid_on_sigterm", "146.52", false, "146.52000"},
                      half_typed_case{"outside_the_band", "999", false, ""}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
