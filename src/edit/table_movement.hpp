// The movement rules of the main table: what the cursor keys, the page keys
// and F7/F8 do in each of the five table modes, and the column moves.
#pragma once
#include <cstdint>

namespace edit {

// What the table needs redrawn after a move.
enum class table_redraw : std::uint8_t {
    none,           // the command was no move
    highlight,      // the cursor moved to another line of the same picture
    lines,          // row numbers and all 16 lines (a new first channel or group)
    scroll_earlier, // the table shows one channel earlier
    scroll_later,   // the table shows one channel later
};

// Applies the movement rule of the current table mode to a command and
// returns what must be redrawn.
table_redraw apply_movement(int command);

// Left and Right: the next column in that direction, skipping the columns the
// model does not have; in header mode they switch the group line's field.
void move_column(int command);

// Changes the current group, recomputes the in-a-wide-group flag and puts the
// cursor where the new group's table expects it.
void change_group(std::uint8_t group);

// The corrections made when the screen is entered (cursor inside the mode's
// range, columns the model has).
void correct_positions_on_entry();

} // namespace edit
