#include "ui/cursor.hpp"

#include "platform/video.hpp"

namespace ui {

void hide_cursor() {
    platform::set_cursor_shape(20, 0);
}

void block_cursor() {
    platform::set_cursor_shape(0, 7);
}

void save_cursor_shape() {
    platform::get_cursor_shape(saved_cursor.start_line, saved_cursor.end_line);
}

void restore_cursor_shape() {
    platform::set_cursor_shape(saved_cursor.start_line, saved_cursor.end_line);
}

void set_cursor(int column, int row) {
    platform::set_cursor_position(column, row);
}

} // namespace ui
