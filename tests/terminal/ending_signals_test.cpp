// The ending signals only note the first request, so the program can save its
// work however many more arrive; only once the work is kept does a further
// request end the program at once, with the status of the first. The SIGHUP
// the kernel sends after a read has found the terminal gone is the same event.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/terminal/terminal_session.hpp"
#include "platform/terminal/terminal_signals.hpp"

namespace {

namespace terminal = platform::terminal;

constexpr int noted_nothing = 100;
constexpr int terminal_gone = 0; // a read or write found the terminal gone
constexpr int hold = -1;         // the end begins: ending signals are held back
constexpr int work_kept = -2;    // the work is on disk: further signals end at once

struct ending_case {
    const char* what;
    std::vector<int> events; // the markers above or a signal, in this order
    int status;              // the noted signal, or 128 + signal if it ended at once
};

// Runs the events in a child process and returns how it ended: the noted
// signal when it lived through them, 128 + signal when a handler ended it.
int run_in_child(const std::vector<int>& events) {
    const pid_t child = ::fork();
    if (child == 0) {
        terminal::session.reset();
        terminal::install_signal_handlers();
        for (int event : events) {
            if (event == terminal_gone)
                terminal::note_terminal_gone();
            else if (event == hold)
                terminal::hold_ending_signals();
            else if (event == work_kept)
                terminal::end_at_once_from_now();
            else
                ::raise(event);
        }
        const int noted = terminal::session.hangup_signal;
        ::_exit(noted == 0 ? noted_nothing : noted);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(ending_signals, note_the_first_request_and_end_at_once_only_after_the_work_is_kept) {
    const ending_case cases[] = {
        {"hang-up signal", {SIGHUP}, SIGHUP},
        {"termination", {SIGTERM}, SIGTERM},
        {"terminal gone, then the kernel's SIGHUP", {terminal_gone, SIGHUP}, SIGHUP},
        {"terminal gone, then SIGTERM", {terminal_gone, SIGTERM}, SIGHUP},
        {"the shell's and the kernel's SIGHUP", {SIGHUP, SIGHUP}, SIGHUP},
        {"termination, then hang-up and continue", {SIGTERM, SIGCONT, SIGHUP}, SIGTERM},
        {"five requests", {SIGHUP, SIGTERM, SIGINT, SIGHUP, SIGTERM}, SIGHUP},
        {"requests while the work is written", {SIGHUP, hold, SIGTERM, SIGHUP}, SIGHUP},
        {"held requests arrive once it is kept", {SIGINT, hold, SIGTERM, work_kept}, 128 + SIGINT},
        {"a request after the work is kept", {SIGHUP, work_kept, SIGTERM}, 128 + SIGHUP},
        {"terminal gone, kept, then a signal", {terminal_gone, work_kept, SIGINT}, 128 + SIGHUP},
    };
    for (const ending_case& c : cases) EXPECT_EQ(run_in_child(c.events), c.status) << c.what;
}

} // namespace
