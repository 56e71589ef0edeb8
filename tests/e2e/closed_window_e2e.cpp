// Closing the terminal window while the program runs as a job of an
// interactive bash: bash is the session leader, the terminal's master side
// closes, bash and the kernel both send SIGHUP, and the program must still
// leave its whole state file. Each round resumes from the file the round before
// left, so every file is also shown to resume.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "kept_work.hpp"

namespace {

using namespace kept_work;

constexpr int shards = 10;
constexpr int rounds_per_shard = 20;

e2e::launch_options interactive_bash(const scratch_home& home) {
    e2e::launch_options options = e2e::program_in_home(home.path);
    options.program = "/bin/bash";
    options.arguments = {"--norc", "--noprofile", "-i"};
    options.environment.emplace_back("PS1", "ready$ ");
    options.environment.emplace_back("HISTFILE", "/dev/null");
    return options;
}

// The parent process id from /proc/PID/stat, -1 when it cannot be read.
int parent_of(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const auto end_of_name = line.rfind(')');
    if (end_of_name == std::string::npos) return -1;
    char state = 0;
    int parent = -1;
    return std::sscanf(line.c_str() + end_of_name + 1, " %c %d", &state, &parent) == 2 ? parent
                                                                                       : -1;
}

// The program that bash started, -1 when none is found.
int child_of(int pid) {
    DIR* proc = ::opendir("/proc");
    int found = -1;
    while (const dirent* entry = proc != nullptr ? ::readdir(proc) : nullptr) {
        const int candidate = std::atoi(entry->d_name);
        if (candidate > 0 && parent_of(candidate) == pid) found = candidate;
    }
    if (proc != nullptr) ::closedir(proc);
    return found;
}

constexpr int reaped_by_bash = -2;

// The exit status (or 128 + signal) of a process this one reaps as the
// subreaper of its orphans; reaped_by_bash when it ended while bash was still
// there to reap it, -1 when it did not end in time.
int wait_for_orphan(int pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const int reaped = ::waitpid(pid, &status, WNOHANG);
        if (reaped == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (reaped < 0 && errno == ECHILD && ::kill(pid, 0) != 0 && errno == ESRCH)
            return reaped_by_bash;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
}

// What a program that did not end is doing, for the failure message.
std::string process_state(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line, text;
    while (std::getline(status, line))
        if (line.rfind("State:", 0) == 0 || line.rfind("PPid:", 0) == 0 ||
            line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0 ||
            line.rfind("SigBlk:", 0) == 0)
            text += line + "; ";
    std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
    std::getline(wchan, line);
    std::ifstream stack("/proc/" + std::to_string(pid) + "/stack");
    std::string frames((std::istreambuf_iterator<char>(stack)), std::istreambuf_iterator<char>());
    return text + "wchan " + line + "\n" + frames;
}

// One round: bash, the program typed at its prompt (a first start gets the
// channel typed in), the window closed. Returns the program's exit status.
void close_the_window_on_the_program(const scratch_home& home, bool first_start, int& status) {
    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(interactive_bash(home)));
    ASSERT_TRUE(term.wait_for_text("ready$")) << term.screen_text();
    term.type(std::string(VORTAN_PROGRAM_PATH) + "\r");
    if (first_start) {
        ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE")) << term.screen_text();
        term.send_key("Enter");
        ASSERT_TRUE(term.wait_for_text("FREQ (MHz)")) << term.screen_text();
        term.type("146.52");
        term.send_key("Enter");
    }
    ASSERT_TRUE(term.wait_until([&] {
        return term.screen_contains("146.52000") && !fs::exists(home.state_file());
    })) << term.screen_text();
    const int program = child_of(term.pid());
    ASSERT_GT(program, 0) << "the program is a child of bash";
    term.hang_up();
    status = wait_for_orphan(program);
    if (status == -1) ADD_FAILURE() << "the program did not end: " << process_state(program);
}

class closed_window : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        // The program outlives bash; as subreaper this test reaps it and sees its status.
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }
};

TEST_P(closed_window, under_an_interactive_bash_keeps_the_work_every_time) {
    scratch_home home;
    int status = -1;
    ASSERT_NO_FATAL_FAILURE(close_the_window_on_the_program(home, true, status));
    if (status != reaped_by_bash) {
        EXPECT_EQ(status, 128 + SIGHUP);
    }
    const bytes reference = read_bytes(home.state_file());
    ASSERT_EQ(reference.size(), state_file_size);
    for (int round = 1; round < rounds_per_shard; ++round) {
        ASSERT_NO_FATAL_FAILURE(close_the_window_on_the_program(home, false, status))
            << "round " << round;
        if (status != reaped_by_bash) {
            EXPECT_EQ(status, 128 + SIGHUP) << "round " << round;
        }
        ASSERT_TRUE(read_bytes(home.state_file()) == reference)
            << "round " << round << ": "
            << (fs::exists(home.state_file()) ? "the state file differs" : "no state file");
    }
    ASSERT_NO_FATAL_FAILURE(expect_resumed_with_the_channel(home));
}

INSTANTIATE_TEST_SUITE_P(shards, closed_window, ::testing::Range(0, shards));

} // namespace
