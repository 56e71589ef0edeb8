// Cursor moves: the shortest sequence for each kind of step, and only safe
// ones from an unknown place or a pending wrap.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/cursor_motion.hpp"

namespace {

using platform::terminal::append_cursor_move;
using platform::terminal::cursor_place;

TEST(cursor_motion, picks_the_shortest_safe_move) {
    struct row {
        cursor_place from;
        int column, row;
        const char* move;
    };
    const int wrap = cursor_place::pending_wrap;
    const row rows[] = {
        {{5, 3}, 5, 3, ""},
        {{-1, -1}, 9, 4, "\x1b[5;10H"},
        {{-1, -1}, 0, 0, "\x1b[H"},
        {{-1, -1}, 0, 4, "\x1b[5H"},
        {{5, 3}, 6, 3, "\x1b[C"},
        {{5, 3}, 12, 3, "\x1b[7C"},
        {{12, 3}, 9, 3, "\x1b[3D"},
        {{12, 3}, 0, 3, "\r"},
        {{12, 3}, 12, 4, "\n"},
        {{12, 3}, 12, 5, "\n\n"},
        {{12, 3}, 0, 4, "\r\n"},
        {{12, 3}, 12, 2, "\x1b[A"},
        {{12, 3}, 12, 20, "\x1b[21d"},
        {{12, 3}, 12, 9, "\x1b[6B"},
        {{70, 3}, 2, 3, "\x1b[3G"},
        {{wrap, 3}, 0, 4, "\r\n"},
        {{wrap, 3}, 78, 3, "\x1b[79G"}, // no relative step back from a pending wrap
        {{wrap, 24}, 0, 0, "\x1b[H"},
    };
    for (const row& r : rows) {
        std::string out;
        append_cursor_move(out, r.from, r.column, r.row);
        EXPECT_EQ(out, r.move) << r.from.column << "," << r.from.row << " -> " << r.column << ","
                               << r.row;
    }
}

} // namespace
