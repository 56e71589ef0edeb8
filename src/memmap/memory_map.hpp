// The memory map: the radio image as a hexadecimal dump, higher addresses at
// the top, with single bytes overwritten in place. Three views: the whole
// image, one group record (1 row) and one channel record (3 rows). Writes go
// straight into the image; nothing derived from it is recomputed.
#pragma once
#include <cstdint>

namespace memmap {

constexpr int full_view_rows = 16;
constexpr int group_record_rows = 1;
constexpr int channel_record_rows = 3;
constexpr int bytes_per_row = 16;
constexpr int last_address = 0x7FFF;

// The cursor of the whole-image view: 0 at every opening; undo and redo put
// it back on the byte a step changed.
struct memory_map_state {
    int cursor = 0;

    void reset() { *this = memory_map_state{}; }
};

inline memory_map_state memory_map_view;

// The whole image; returns the last command code (0 Esc or -3 Alt alone).
int show_memory_map();
// The record at an image offset, rows 1 (group) or 3 (channel); returns the
// last command code (0 or -3).
int show_record_map(std::uint16_t record_offset, int rows);

// Shows the byte at cursor in the input colour in a view whose bottom row
// holds start, takes hexadecimal digits and writes the value on Enter. Ends on
// Esc, Enter, Alt alone, a cursor or paging key, or an undo or redo (-99);
// the byte is then shown again
// from the image in the dialog colour. rows is the view's row count.
// Returns the command code that ended it.
int edit_byte(int start, int cursor, int rows);

} // namespace memmap
