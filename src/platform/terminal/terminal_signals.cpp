// The signal handlers. They use only async-signal-safe calls: write, tcsetattr,
// sigaction, sigprocmask, raise, _exit.
#include "platform/terminal/terminal_signals.hpp"

#include <array>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "platform/terminal/terminal_session.hpp"

namespace platform::terminal {
namespace {

constexpr std::array<int, 3> hangup_signals = {SIGHUP, SIGTERM, SIGINT};
constexpr std::array<int, 7> fatal_signals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
                                              SIGILL,  SIGQUIT, SIGSYS};
constexpr std::array<int, 3> other_signals = {SIGTSTP, SIGCONT, SIGWINCH};

struct saved_actions {
    std::array<struct sigaction, 3> hangup{};
    std::array<struct sigaction, 7> fatal{};
    std::array<struct sigaction, 3> other{};
    bool installed = false;
};
saved_actions previous;

// A stack of our own, so that a stack overflow can still restore the terminal.
alignas(16) char alternate_stack[64 * 1024];

void on_hangup(int sig) {
    // The first request is the one the program ends for; the shell's and the
    // kernel's SIGHUP, or SIGHUP and then SIGTERM, are one request.
    if (session.hangup_signal == 0) session.hangup_signal = sig;
    if (session.work_kept != 0) {
        // The work is on disk already, so leaving at once loses nothing.
        give_back_terminal();
        ::_exit(128 + session.hangup_signal);
    }
    wake_waiter();
}

sigset_t ending_signal_set() {
    sigset_t set;
    ::sigemptyset(&set);
    for (int s : hangup_signals) ::sigaddset(&set, s);
    return set;
}

void on_fatal(int sig) {
    give_back_terminal();
    // Hand the signal to whoever handled it before us (the default action, or
    // a sanitizer's report): it is blocked now and arrives once we return; a
    // fault simply happens again.
    for (std::size_t i = 0; i < fatal_signals.size(); ++i)
        if (fatal_signals[i] == sig) ::sigaction(sig, &previous.fatal[i], nullptr);
    ::raise(sig);
}

void on_stop(int) {
    const bool was_taken = session.taken;
    give_back_terminal();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigemptyset(&dfl.sa_mask);
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &dfl, &ours);
    sigset_t set;
    ::sigemptyset(&set);
    ::sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP);
    // Continued.
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
    ::sigaction(SIGTSTP, &ours, nullptr);
    if (was_taken) take_terminal();
    session.continued = 1;
    wake_waiter();
}

void on_continue(int) {
    // Stopped by SIGSTOP, which we could not see: the shell may have changed
    // the modes meanwhile.
    if (session.taken) ::tcsetattr(session.input_fd, TCSANOW, &session.raw);
    session.continued = 1;
    wake_waiter();
}

void on_resize(int) {
    session.resized = 1;
    wake_waiter();
}

void install(int sig, void (*handler)(int), int flags, struct sigaction& old) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    ::sigemptyset(&action.sa_mask);
    // No other terminal handler may run in the middle of one.
    for (int s : hangup_signals) ::sigaddset(&action.sa_mask, s);
    for (int s : other_signals) ::sigaddset(&action.sa_mask, s);
    ::sigaction(sig, &action, &old);
}

} // namespace

void install_signal_handlers() {
    if (previous.installed) return;
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    ::sigaltstack(&stack, nullptr);
    for (std::size_t i = 0; i < hangup_signals.size(); ++i)
        install(hangup_signals[i], on_hangup, 0, previous.hangup[i]);
    for (std::size_t i = 0; i < fatal_signals.size(); ++i)
        install(fatal_signals[i], on_fatal, SA_ONSTACK, previous.fatal[i]);
    install(SIGTSTP, on_stop, 0, previous.other[0]);
    install(SIGCONT, on_continue, 0, previous.other[1]);
    install(SIGWINCH, on_resize, 0, previous.other[2]);
    previous.installed = true;
}

void remove_signal_handlers() {
    if (!previous.installed) return;
    // During the end the default action of a late signal would change the
    // exit status the program is about to give.
    if (session.work_kept != 0) hold_ending_signals();
    for (std::size_t i = 0; i < hangup_signals.size(); ++i)
        ::sigaction(hangup_signals[i], &previous.hangup[i], nullptr);
    for (std::size_t i = 0; i < fatal_signals.size(); ++i)
        ::sigaction(fatal_signals[i], &previous.fatal[i], nullptr);
    for (std::size_t i = 0; i < other_signals.size(); ++i)
        ::sigaction(other_signals[i], &previous.other[i], nullptr);
    previous.installed = false;
}

void hold_ending_signals() {
    const sigset_t set = ending_signal_set();
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

void end_at_once_from_now() {
    session.work_kept = 1;
    const sigset_t set = ending_signal_set();
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace platform::terminal
