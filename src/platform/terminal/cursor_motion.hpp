// The shortest byte sequence that moves the terminal's cursor from where it is
// to a cell of the 80 x 25 screen.
#pragma once
#include <string>

namespace platform::terminal {

// Where the terminal's cursor is. column == pending_wrap: after a glyph in the
// last column the terminal waits to wrap, and only absolute column moves are
// safe. A negative row or column: unknown.
struct cursor_place {
    static constexpr int pending_wrap = 80;
    int column = -1, row = -1;

    bool known() const { return column >= 0 && row >= 0; }
    bool operator==(const cursor_place&) const = default;
};

// Appends the shortest of: absolute position (CUP), and a column part
// (CR, CHA, CUF, CUB) with a row part (LF, CUU, CUD, VPA). LF moves straight
// down because the terminal runs without output processing; it never scrolls,
// since the target row is on the screen.
void append_cursor_move(std::string& out, const cursor_place& from, int column, int row);

} // namespace platform::terminal
