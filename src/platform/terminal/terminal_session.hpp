// The terminal as a device: raw mode, the sequences that take it over and give
// it back, and the state the signal handlers share with the program. Everything
// a signal handler touches is prepared in advance and async-signal-safe.
#pragma once
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <termios.h>

namespace platform::terminal {

// A sequence kept in a fixed buffer, so that a signal handler can write it.
struct prepared_sequence {
    char bytes[160] = {};
    std::size_t length = 0;
    void assign(const std::string& text);
};

struct terminal_session {
    int input_fd = -1, output_fd = -1;
    termios saved{}, raw{};
    bool open = false;      // open_terminal succeeded and close_terminal not yet run
    bool taken = false;     // raw mode and alternate screen are on now
    bool modes_raw = false; // raw mode is on (leaving the terminal resets it last)
    bool kitty = false;     // the terminal answered the kitty keyboard query
    // The capability query is out and its DA1 answer has not come yet; a
    // kitty flags answer came before it (kitty_answered).
    bool query_pending = false, kitty_answered = false;
    bool linux_console = false;
    bool line_graphics = false; // G1 holds the DEC line graphics (non-UTF-8 locale)
    bool hung_up = false;       // the terminal is gone: no more reads or restores
    prepared_sequence enter, leave;
    int wake_pipe[2] = {-1, -1}; // signal handlers write a byte to wake the wait

    // Set by signal handlers, read by the wait. hangup_signal is the first
    // request to end (SIGHUP when a read or write found the terminal gone);
    // later requests change nothing until work_kept is set, when the program
    // has written what it keeps: from then on a further request ends at once.
    volatile std::sig_atomic_t hangup_signal = 0;
    volatile std::sig_atomic_t work_kept = 0;
    volatile std::sig_atomic_t resized = 0;
    volatile std::sig_atomic_t continued = 0;
    // Set by open_terminal: the enter sequence waits for the first frame, to
    // reach the terminal with it in one write; a terminal given back before
    // any frame was never entered.
    volatile std::sig_atomic_t enter_held = 0;

    void reset();
};

inline terminal_session session;

// The kitty flags pushed: disambiguate, event types, alternate keys, all keys
// as escape codes, associated text.
constexpr int kitty_flags_pushed = 1 | 2 | 4 | 8 | 16;

// Builds the enter and leave sequences for the current session.
void prepare_sequences();
// Raw mode and the enter sequence, unless it is held (async-signal-safe).
void take_terminal();
// The leave sequence and the saved modes (async-signal-safe); also finishes
// a give-back that a signal cut short after the sequence.
void give_back_terminal();
// Writes all bytes, retrying after interruptions (async-signal-safe).
bool write_all(int fd, const char* data, std::size_t size);
// Notes that a read or write found the terminal gone.
void note_terminal_gone();
// Wakes a wait blocked in poll (async-signal-safe).
void wake_waiter();
// Terminal size in cells; 0 x 0 when unknown.
void terminal_size(int& columns, int& rows);

} // namespace platform::terminal
