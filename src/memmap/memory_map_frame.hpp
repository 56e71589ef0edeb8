// Drawing of the memory map box: frame, title, column header, dump rows, the
// cursor address and the scroll markers of the full view.
#pragma once
#include <cstdint>

namespace memmap {

constexpr int map_window = 57;
constexpr int frame_column = 9;
constexpr int frame_width = 60;
constexpr int first_dump_row = 6;
constexpr int dump_column = 11;
constexpr int dump_last_column = 65;
constexpr int first_value_column = 18;
constexpr int marker_column = 67;

// The screen row of the bottom dump row of a view with that many rows.
constexpr int bottom_dump_row(int rows) {
    return first_dump_row + rows - 1;
}

// Frame, title, column header and the key line, for a view of rows rows.
void draw_map_frame(int window, int rows, const char* title);
// The dump text of the 16 bytes from address (a multiple of 16): "%03X_ | .."
// out holds at least 64 bytes.
void format_dump_row(int address, char* out);
// All rows of a view whose bottom row holds start.
void draw_dump_rows(int window, int start, int rows);
// "[%04X]" over the column header.
void draw_cursor_address(int window, int address);
// The up and down markers of the full view for cursor and view start.
void draw_scroll_markers(int window, int cursor, int start);

} // namespace memmap
