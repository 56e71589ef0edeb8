// Terminal queries: the capability query and the draining of replies.
#include "platform/terminal/terminal_queries.hpp"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "platform/terminal/terminal_session.hpp"

namespace platform::terminal {
namespace {

using clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as no limit; a deadline already past thus
// makes it look once and return.
int remaining_ms(clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads what is there within the deadline; false on timeout, EOF or error.
bool read_some(std::string& into, clock::time_point deadline) {
    for (;;) {
        pollfd p{session.input_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, remaining_ms(deadline));
        if (ready < 0 && errno == EINTR) continue;
        // A hang-up or error without readable bytes ends the read here too, not only the timeout.
        if (ready <= 0 || !(p.revents & POLLIN)) return false;
        char buffer[512];
        const ssize_t n = ::read(session.input_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
}

} // namespace

bool send_capability_query() {
    return write_all(session.output_fd, capability_query, sizeof capability_query - 1);
}

// Row and column may hold any digits, but at least one digit and one semicolon must stand before
// the R: ESC [ 12;40 R counts, ESC [ R and ESC [ 5 R do not. A candidate that fails moves the
// search on by one byte, so keys or other replies ahead of the report do no harm.
bool contains_cursor_report(const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
        std::size_t j = i + 2;
        bool digits = false, separator = false;
        while (j < size && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
            if (bytes[j] == ';')
                separator = true;
            else
                digits = true;
            ++j;
        }
        if (j < size && bytes[j] == 'R' && digits && separator) return true;
    }
    return false;
}

void drain_terminal_replies(int deadline_ms) {
    static constexpr char request[] = "\x1b[6n";
    if (!write_all(session.output_fd, request, sizeof request - 1)) return;
    const auto deadline = clock::now() + std::chrono::milliseconds(deadline_ms);
    std::string bytes;
    while (read_some(bytes, deadline)) {
        if (contains_cursor_report(bytes.data(), bytes.size())) return;
        // Bounds the memory while a flood of input comes in; the last 64 bytes stay so that a
        // report split between two reads is still found whole.
        if (bytes.size() > 4096) bytes.erase(0, bytes.size() - 64);
    }
}

} // namespace platform::terminal
