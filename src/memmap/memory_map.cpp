// The three views of the memory map: the whole image with its scrolling and
// paging, and the fixed views of one group or channel record.
#include "memmap/memory_map.hpp"

#include <algorithm>
#include <cstdio>

#include "core/text/messages.hpp"
#include "memmap/memory_map_frame.hpp"
#include "memmap/view_position.hpp"
#include "ui/command.hpp"
#include "ui/window.hpp"

namespace memmap {
namespace {

// The screen under the map, shown again when the map closes.
constexpr int background_window = 56;
constexpr int title_message = 502;
constexpr int title_limit = 19;
constexpr const char* group_title = "Group Data Memory Map";
constexpr const char* channel_title = "Channel Data Memory Map";

bool leaves_map(int code) {
    return code == ui::command::escape || code == ui::command::alt_alone;
}

// Begins a fresh picture over the screen that was there before the map.
void begin_over_background() {
    ui::save_window(map_window);
    ui::copy_window(map_window, background_window);
}

// The precision cuts the message to 19 characters, which with the zero byte exactly fill the
// caller's buffer.
void full_view_title(char* out, int size) {
    std::snprintf(out, static_cast<std::size_t>(size), "%.*s", title_limit,
                  core::message_text(title_message));
}

// Draws no more than the move needs. The scrolled area is only the dump columns inside the frame,
// so the frame, title and header stay from the last full drawing. The cursor address and the
// markers are drawn in every case, because the cursor can move while the view stands still.
void draw_full_view(const view_move& move, int cursor) {
    const int w = map_window;
    constexpr int top = first_dump_row;
    constexpr int bottom = bottom_dump_row(full_view_rows);
    char text[64];
    switch (move.drawing) {
        case view_drawing::full: {
            begin_over_background();
            char title[title_limit + 1];
            full_view_title(title, sizeof title);
            draw_map_frame(w, full_view_rows, title);
            draw_dump_rows(w, move.start, full_view_rows);
            break;
        }
        // Lower addresses stand lower on the screen, so a step down in memory pushes the rows up
        // and adds the row of the new start below them.
        case view_drawing::new_row_at_bottom:
            ui::save_window(w);
            format_dump_row(move.start, text);
            ui::scroll_up_put(w, dump_column, top, dump_last_column, bottom, text);
            break;
        case view_drawing::new_row_at_top:
            ui::save_window(w);
            // The top row lies 15 rows above the start: a start of 0x0210 brings in the row at
            // 0x0300.
            format_dump_row(move.start + (full_view_rows - 1) * bytes_per_row, text);
            ui::scroll_down_put(w, dump_column, top, dump_last_column, bottom, text);
            break;
        case view_drawing::none:
            ui::save_window(w);
            break;
    }
    draw_cursor_address(w, cursor);
    draw_scroll_markers(w, cursor, move.start);
    ui::show_window(w);
}

// Redraws everything after each command, which also brings in bytes changed by an undo or redo. A
// record fits in its view, so there are no scroll markers.
void draw_record_view(int offset, int rows, int cursor) {
    begin_over_background();
    draw_map_frame(map_window, rows, rows == group_record_rows ? group_title : channel_title);
    draw_dump_rows(map_window, offset, rows);
    draw_cursor_address(map_window, cursor);
    ui::show_window(map_window);
}

// The cursor of a record view after a command; size is the record's bytes.
int move_in_record(int n, int size, int code) {
    // Up means a higher address, as in the dump. In a 48-byte record n = 20 goes up to 36, while n
    // = 40 stays because it is in the top row. Enter steps on like Right, so consecutive bytes can
    // be typed in; paging keys leave n alone.
    switch (code) {
        case ui::command::enter:
        case ui::command::right:
            return n < size - 1 ? n + 1 : n;
        case ui::command::up:
            return n < size - bytes_per_row ? n + bytes_per_row : n;
        case ui::command::down:
            return n >= bytes_per_row ? n - bytes_per_row : n;
        case ui::command::left:
            return n > 0 ? n - 1 : n;
        case ui::command::home:
            return 0;
        case ui::command::end:
            return size - 1;
        default:
            return n;
    }
}

} // namespace

int show_memory_map() {
    ui::save_window(background_window);
    // A reference to the shared state, not a copy: undo and redo run inside edit_byte and can move
    // the cursor there.
    int& cursor = memory_map_view.cursor;
    cursor = 0;
    view_move move{0, view_drawing::full};
    int code = ui::command::escape;
    for (;;) {
        draw_full_view(move, cursor);
        code = edit_byte(move.start, cursor, full_view_rows);
        if (leaves_map(code)) break;
        if (code == ui::command::global_function_ran) {
            // Undo or redo: the bytes changed, and the cursor may have moved.
            cursor = std::clamp(cursor, 0, last_address);
            // Any visible byte may differ now, so the redraw is forced; the old start is passed on
            // and kept if the cursor is still inside the view.
            move = choose_view(cursor, move.start, true);
            continue;
        }
        const cursor_move moved = move_in_image(cursor, code);
        cursor = moved.cursor;
        // move.start still holds the start of the picture on the screen, which choose_view needs
        // to tell a scroll by one row from a jump.
        move = choose_view(cursor, move.start, moved.force_full_redraw);
    }
    ui::show_window(background_window);
    return code;
}

int show_record_map(std::uint16_t record_offset, int rows) {
    const int offset = record_offset;
    const int size = rows * bytes_per_row;
    // Refused before the screen is saved, so nothing has to be restored. Three rows take 48 bytes,
    // which makes 0x7FD0 the last offset accepted for them.
    if (rows < 1 || rows > full_view_rows || offset + size > last_address + 1)
        return ui::command::escape;
    ui::save_window(background_window);
    int n = 0;
    int code = ui::command::escape;
    for (;;) {
        draw_record_view(offset, rows, offset + n);
        code = edit_byte(offset, offset + n, rows);
        if (leaves_map(code)) break;
        n = move_in_record(n, size, code);
    }
    ui::show_window(background_window);
    return code;
}

} // namespace memmap
