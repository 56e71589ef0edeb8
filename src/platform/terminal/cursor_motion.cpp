// Cursor movement: every candidate is built and the shortest one is kept, the
// way a terminal library's cost model would, but with the few sequences every
// terminal of today knows.
#include "platform/terminal/cursor_motion.hpp"

#include <utility>

namespace platform::terminal {
namespace {

// CSI n final, with n left out when it is the default 1; after a prefix.
std::string csi(int n, char final_byte, const char* prefix = "") {
    std::string s = prefix;
    s += "\x1b[";
    if (n != 1) s += std::to_string(n);
    s += final_byte;
    return s;
}

std::string absolute_position(int column, int row) {
    std::string s = "\x1b[";
    if (row != 0 || column != 0) s += std::to_string(row + 1);
    if (column != 0) {
        s += ';';
        s += std::to_string(column + 1);
    }
    s += 'H';
    return s;
}

void keep_shorter(std::string& best, std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
}

std::string column_part(int from, int to) {
    if (from == to) return {};
    std::string best = csi(to + 1, 'G');
    keep_shorter(best, to == 0 ? std::string("\r") : csi(to, 'C', "\r"));
    if (from == cursor_place::pending_wrap) return best;
    if (to > from) keep_shorter(best, csi(to - from, 'C'));
    if (to < from) keep_shorter(best, csi(from - to, 'D'));
    return best;
}

std::string row_part(int from, int to) {
    if (from == to) return {};
    std::string best = csi(to + 1, 'd');
    if (to < from) {
        keep_shorter(best, csi(from - to, 'A'));
    } else {
        keep_shorter(best, csi(to - from, 'B'));
        keep_shorter(best, std::string(static_cast<std::size_t>(to - from), '\n'));
    }
    return best;
}

} // namespace

void append_cursor_move(std::string& out, const cursor_place& from, int column, int row) {
    if (from.column == column && from.row == row) return;
    std::string best = absolute_position(column, row);
    if (from.known()) {
        // The column first: from a pending wrap it must be absolute, and the
        // row moves keep whatever column they find.
        std::string relative = column_part(from.column, column);
        relative += row_part(from.row, row);
        keep_shorter(best, std::move(relative));
    }
    out += best;
}

} // namespace platform::terminal
