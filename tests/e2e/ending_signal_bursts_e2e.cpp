// However the ending signals come (the shell's and the kernel's SIGHUP close
// together, SIGHUP then SIGTERM from a session manager, SIGCONT in between),
// the program ends once and in order: the whole state file, the terminal given
// back, exit status 128 + the first signal. Each round resumes from the state
// file the round before left and is ended by a burst of 1-5 ending signals at
// random spacings of 0-5 ms; every file must be whole and the same.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kept_work.hpp"

namespace {

using namespace kept_work;

constexpr int shards = 10;
constexpr int rounds_per_shard = 30;
constexpr int ending_signals[] = {SIGHUP, SIGTERM, SIGINT};

struct burst {
    std::vector<int> signals; // in order; SIGCONT among them ends nothing
    std::vector<int> gaps_us; // before each signal after the first

    std::string describe() const {
        std::string text;
        for (std::size_t i = 0; i < signals.size(); ++i) {
            if (i > 0) text += " +" + std::to_string(gaps_us[i - 1]) + "us ";
            text += std::to_string(signals[i]);
        }
        return text;
    }
};

burst random_burst(std::mt19937& random) {
    std::uniform_int_distribution<int> count(1, 5), kind(0, 2), gap(0, 5000), coin(0, 3);
    burst b;
    const int endings = count(random);
    for (int i = 0; i < endings; ++i) {
        if (i > 0 && coin(random) == 0) {
            b.signals.push_back(SIGCONT);
            b.gaps_us.push_back(gap(random));
        }
        b.signals.push_back(ending_signals[kind(random)]);
        if (b.signals.size() > 1) b.gaps_us.push_back(gap(random));
    }
    return b;
}

// The exit status may name the first signal sent, or a later ending signal of
// a lower number: signals pending together are handed over lowest first, so
// the program cannot tell which of them was sent first.
bool status_names_the_first_signal(int status, const burst& b) {
    const int first = b.signals.front();
    if (status == 128 + first) return true;
    for (int sig : b.signals)
        if (sig != SIGCONT && sig < first && status == 128 + sig) return true;
    return false;
}

void send_burst(e2e::pty_terminal& term, const burst& b) {
    for (std::size_t i = 0; i < b.signals.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::microseconds(b.gaps_us[i - 1]));
        term.signal(b.signals[i]);
    }
}

class ending_signal_bursts : public ::testing::TestWithParam<int> {};

TEST_P(ending_signal_bursts, leave_a_whole_resumable_state_file_every_time) {
    scratch_home home;
    {
        e2e::pty_terminal term;
        ASSERT_NO_FATAL_FAILURE(e2e::start_and_type_a_channel(term, home.path));
        term.signal(SIGTERM);
        ASSERT_TRUE(term.wait_for_exit());
    }
    const bytes reference = read_bytes(home.state_file());
    ASSERT_EQ(reference.size(), state_file_size);

    std::mt19937 random(static_cast<unsigned>(GetParam()));
    for (int round = 0; round < rounds_per_shard; ++round) {
        const burst b = random_burst(random);
        e2e::pty_terminal term;
        ASSERT_TRUE(term.start(e2e::program_in_home(home.path)));
        ASSERT_TRUE(term.wait_until([&] {
            return term.screen_contains("146.52000") && !fs::exists(home.state_file());
        })) << "round "
            << round << "\n"
            << term.screen_text();
        send_burst(term, b);
        ASSERT_TRUE(term.wait_for_exit()) << "round " << round << ": " << b.describe();
        term.pump_for(5); // what the program wrote just before it ended
        EXPECT_TRUE(status_names_the_first_signal(term.exit_status(), b))
            << "round " << round << ": " << b.describe() << " ended with " << term.exit_status();
        EXPECT_FALSE(term.alternate_screen()) << "round " << round << ": " << b.describe();
        EXPECT_FALSE(term.pty_in_raw_mode()) << "round " << round << ": " << b.describe();
        ASSERT_TRUE(read_bytes(home.state_file()) == reference)
            << "round " << round << ": " << b.describe() << " left "
            << (fs::exists(home.state_file())
                    ? std::to_string(fs::file_size(home.state_file())) + " bytes, not the same"
                    : std::string("no state file"));
    }
    ASSERT_NO_FATAL_FAILURE(expect_resumed_with_the_channel(home));
}

INSTANTIATE_TEST_SUITE_P(shards, ending_signal_bursts, ::testing::Range(0, shards));

} // namespace
