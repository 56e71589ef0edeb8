/*
 * Works out where the cursor goes for a command and which part of the image must then be visible,
 * without drawing or keeping state. The caller passes the cursor from move_in_image to
 * choose_view, together with the start of the view on the screen.
 */
#include "memmap/view_position.hpp"

#include "memmap/memory_map.hpp"
#include "ui/command.hpp"

namespace memmap {
namespace {

constexpr int page_bytes = 256;
constexpr int view_bytes = full_view_rows * bytes_per_row;
// Page up stops once the cursor is on the last page of the image.
constexpr int last_page_start = last_address + 1 - page_bytes;

constexpr int row_start(int address) {
    // The mask needs a power of two: 0x0123 becomes 0x0120.
    return address & ~(bytes_per_row - 1);
}
constexpr int page_start(int address) {
    return address & ~(page_bytes - 1);
}

} // namespace

cursor_move move_in_image(int n, int command) {
    switch (command) {
        case ui::command::enter:
        case ui::command::right:
            return {n < last_address ? n + 1 : n, false};
        case ui::command::up:
            return {n < last_address + 1 - bytes_per_row ? n + bytes_per_row : n, false};
        case ui::command::down:
            return {n >= bytes_per_row ? n - bytes_per_row : n, false};
        case ui::command::left:
            return {n > 0 ? n - 1 : n, false};
        case ui::command::page_up:
            if (n >= last_page_start) return {n, false};
            // Paging lands on a page start: 0x1234 goes up to 0x1300 and down to 0x1100.
            return {page_start(n) + page_bytes, true};
        case ui::command::page_down:
            return {n >= page_bytes ? page_start(n) - page_bytes : n, false};
        case ui::command::home:
            return {0, false};
        case ui::command::end:
            return {last_address, false};
        default:
            return {n, false};
    }
}

// Expects a to be a multiple of 16. From a = 0x0200, n = 0x01F5 gives start 0x01F0 with one new
// row at the bottom; n = 0x0300 gives 0x0210 with one at the top.
view_move choose_view(int n, int a, bool force_full_redraw) {
    const int d = n - a;
    view_move move{a, view_drawing::none};
    if (d < 0) {
        move.start = row_start(n);
        move.drawing = d >= -bytes_per_row ? view_drawing::new_row_at_bottom : view_drawing::full;
    } else if (d >= view_bytes) {
        move.start = row_start(n) - (view_bytes - bytes_per_row);
        move.drawing =
            d < view_bytes + bytes_per_row ? view_drawing::new_row_at_top : view_drawing::full;
    }
    if (force_full_redraw) move.drawing = view_drawing::full;
    return move;
}

} // namespace memmap
