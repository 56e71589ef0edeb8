// The ending signals only note the request, so the program can save its work;
// a second request ends at once. The SIGHUP the kernel sends after a read has
// already found the terminal gone is the same event, not a second request.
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

struct ending_case {
    const char* what;
    std::vector<int> events; // terminal_gone or a signal, in this order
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

TEST(ending_signals, are_noted_once_and_end_at_once_when_asked_again) {
    const ending_case cases[] = {
        {"hang-up signal", {SIGHUP}, SIGHUP},
        {"termination", {SIGTERM}, SIGTERM},
        {"terminal gone, then the kernel's SIGHUP", {terminal_gone, SIGHUP}, SIGHUP},
        {"terminal gone, then SIGTERM", {terminal_gone, SIGTERM}, SIGHUP},
        {"termination asked twice", {SIGTERM, SIGTERM}, 128 + SIGTERM},
        {"termination, then hang-up", {SIGTERM, SIGHUP}, 128 + SIGHUP},
        {"terminal gone, then two signals", {terminal_gone, SIGHUP, SIGINT}, 128 + SIGINT},
    };
    for (const ending_case& c : cases) EXPECT_EQ(run_in_child(c.events), c.status) << c.what;
}

} // namespace
