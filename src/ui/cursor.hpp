// The BIOS text cursor: its shape while a field is edited or not, and its place.
#pragma once
#include <cstdint>

namespace ui {

struct cursor_shape_state {
    std::uint8_t start_line = 6; // shape read at start-up
    std::uint8_t end_line = 7;

    void reset() { *this = cursor_shape_state{}; }
};

inline cursor_shape_state saved_cursor;

void hide_cursor();          // start line 20, end line 0
void block_cursor();         // lines 0-7, while a field is edited
void save_cursor_shape();    // start-up
void restore_cursor_shape(); // shutdown, sub-program launch, DOS shell
void set_cursor(int column, int row);

} // namespace ui
