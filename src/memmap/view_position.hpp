// Where the full memory map view stands: the cursor after a command, and the
// view start (the address of the bottom row) that keeps the cursor visible,
// with the cheapest way to bring the screen there.
#pragma once

namespace memmap {

enum class view_drawing {
    none,              // the view stays
    new_row_at_bottom, // one row scrolled in from below
    new_row_at_top,    // one row scrolled in from above
    full,              // every row drawn again
};

struct view_move {
    int start; // address of the bottom row, a multiple of 16
    view_drawing drawing;
};

struct cursor_move {
    int cursor;
    bool force_full_redraw; // page up always redraws the whole view
};

// The cursor after a command of the full view; it never leaves 0-0x7FFF.
cursor_move move_in_image(int cursor, int command);
// The view for the cursor, given the start of the view shown before.
view_move choose_view(int cursor, int previous_start, bool force_full_redraw);

} // namespace memmap
