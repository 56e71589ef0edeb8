// Raw mode and the enter / leave sequences.
#include "platform/terminal/terminal_session.hpp"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::terminal {

// Text longer than the buffer is cut, and no NUL is added: users must go by length.
void prepared_sequence::assign(const std::string& text) {
    length = text.size() < sizeof bytes ? text.size() : sizeof bytes;
    std::memcpy(bytes, text.data(), length);
}

void terminal_session::reset() {
    input_fd = output_fd = -1;
    saved = raw = termios{};
    open = taken = modes_raw = kitty = query_pending = kitty_answered = linux_console =
        line_graphics = hung_up = false;
    enter = leave = prepared_sequence{};
    wake_pipe[0] = wake_pipe[1] = -1;
    hangup_signal = 0;
    work_kept = 0;
    enter_held = 0;
    resized = 0;
    continued = 0;
}

// Only builds the bytes and sends nothing. It has to run again when kitty changes, as
// switch_to_kitty_protocol does, so that leave pops the flags that were pushed.
void prepare_sequences() {
    // Alternate screen; xterm's metaSendsEscape saved and switched on so that
    // Alt+key arrives as ESC key; the kitty flags pushed on the alternate
    // screen's own stack.
    std::string enter = "\x1b[?1049h\x1b[?1036s\x1b[?1036h\x1b[?25l";
    if (session.kitty) enter += "\x1b[>" + std::to_string(kitty_flags_pushed) + "u";
    if (session.line_graphics) enter += "\x1b)0";
    session.enter.assign(enter);
    // CAN first: it ends any sequence a signal may have cut in half.
    std::string leave = "\x18";
    if (session.line_graphics) leave += "\x0f\x1b)B";
    // Popped before ?1049l below, while the alternate screen, whose stack holds the flags, is
    // still showing.
    if (session.kitty) leave += "\x1b[<u";
    leave += "\x1b[?2026l\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1036r\x1b[?1049l";
    session.leave.assign(leave);
}

// Carries on after short writes. When a non-blocking descriptor is full it waits up to a second
// for room; on false, part of the data may be out already.
bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 1000) <= 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

void take_terminal() {
    if (session.hung_up || session.taken) return;
    const int saved_errno = errno;
    ::tcsetattr(session.input_fd, TCSANOW, &session.raw);
    session.modes_raw = true;
    // While enter is held only the modes change here; the backend's first output carries the
    // sequence.
    if (!session.enter_held)
        write_all(session.output_fd, session.enter.bytes, session.enter.length);
    session.taken = true;
    errno = saved_errno;
}

void give_back_terminal() {
    // leave_terminal clears taken but keeps modes_raw while it drains replies; a call in that
    // stretch restores the modes without sending leave a second time.
    if (!session.taken && !session.modes_raw) return;
    const int saved_errno = errno;
    const bool was_taken = session.taken;
    session.taken = false;
    if (!session.hung_up) {
        if (was_taken && !session.enter_held)
            write_all(session.output_fd, session.leave.bytes, session.leave.length);
        ::tcsetattr(session.input_fd, TCSANOW, &session.saved);
    }
    session.enter_held = 0;
    session.modes_raw = false;
    errno = saved_errno;
}

// An earlier signal is kept: after SIGTERM (15) the default handler still exits with 143, not the
// 129 of SIGHUP.
void note_terminal_gone() {
    session.hung_up = true;
    if (session.hangup_signal == 0) session.hangup_signal = SIGHUP;
}

void wake_waiter() {
    if (session.wake_pipe[1] < 0) return;
    const int saved_errno = errno;
    const char byte = 1;
    // The result can be ignored: if the pipe is full, it is readable already and the waiter wakes
    // anyway.
    [[maybe_unused]] const ssize_t n = ::write(session.wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

void terminal_size(int& columns, int& rows) {
    winsize size{};
    if (::ioctl(session.output_fd, TIOCGWINSZ, &size) == 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    } else {
        // Zeros mean unknown; refresh_size then assumes 80 by 25.
        columns = rows = 0;
    }
}

} // namespace platform::terminal
