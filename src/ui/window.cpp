/*
 * Keeps numbered copies of the text screen and draws into them. save_window copies video memory
 * into an empty entry, the drawing functions change that copy, and show_window copies it back and
 * empties the entry, so one save allows one show or drop. Drawing first passes drawing_target,
 * which checks the byte range against the snapshot and reports a failure with beeps and a wait for
 * a key. In each cell the character is the even byte and the attribute the odd one. The screen_
 * functions bypass the windows and write to video memory directly.
 */
#include "ui/window.hpp"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/video.hpp"
#include "ui/colours.hpp"
#include "ui/cursor.hpp"
#include "ui/sound.hpp"
#include "ui/wait_key.hpp"

namespace ui {
namespace {

// The limit for direct screen output; snapshots are checked against window_bytes, which is 10
// bytes larger.
constexpr int page_bytes = platform::screen_columns * platform::screen_rows * 2; // 4000
constexpr int tab_width = 8;
constexpr int longest_supported_line = 100;

bool valid_number(int w) {
    return w >= 0 && w < window_count;
}

// A programming error: beeps, writes the line where DOS output would go and
// waits for a key, so it cannot pass unnoticed.
void report_window_error(int beeps, bool cursor_home, const char* line) {
    beep(beeps);
    if (cursor_home) set_cursor(1, 1);
    platform::console_write(line);
    wait_key();
}

// Five beeps mark a failed save, show or drop; failed drawing gives three and moves the cursor
// home first.
void report_management_error(const char* format, int w) {
    char line[48];
    std::snprintf(line, sizeof line, format, w);
    report_window_error(5, false, line);
}

// Columns and rows count from 0, two bytes a cell: column 5 of row 2 is 2 * 160 + 2 * 5 = 330.
long cell_offset(int x, int y) {
    return static_cast<long>(y) * row_bytes + 2L * x;
}

// The snapshot of w when the cells from start up to end (byte offsets, end
// just past the last cell) lie inside it; otherwise the error is reported.
std::uint8_t* drawing_target(int w, long start, long end) {
    std::uint8_t* buffer = window_buffer(w);
    char line[48];
    if (!buffer) {
        std::snprintf(line, sizeof line, "Error: Unsaving %d ", w);
        report_window_error(3, true, line);
        return nullptr;
    }
    // Only the byte range is checked, not the column, so cells past column 79 continue in the next
    // row.
    if (start < 0 || end > static_cast<long>(window_bytes)) {
        std::snprintf(line, sizeof line, "Error: Overflow %ld(%d) ", end, w);
        report_window_error(3, true, line);
        return nullptr;
    }
    return buffer;
}

// A negative n counts as no cells, but the window must still hold a snapshot and the start must
// still lie inside it.
std::uint8_t* cells_target(int w, int x, int y, int n) {
    const long start = cell_offset(x, y);
    return drawing_target(w, start, start + 2L * (n > 0 ? n : 0));
}

int line_length(const char* text) {
    int n = 0;
    while (text[n] != '\0' && text[n] != '\n') ++n;
    return n;
}

// Writes one line of text into n cells starting at cell (bytes point at its
// character byte): tabs expanded, NUL after the end of the line. Returns the
// text after the end of the line, skipping what did not fit.
const char* write_line_cells(std::uint8_t* cell, int n, const char* text) {
    int position = 0;
    const char* p = text;
    while (position < n) {
        if (*p == '\0' || *p == '\n') {
            // p stays on the end of the line, so each remaining cell gets a NUL as well.
            cell[2 * position++] = 0;
        } else if (*p == '\t') {
            // The next tab stop is the next column 8k+1 beyond this one.
            const int next_stop =
                position < 1 ? 1 : ((position - 1) / tab_width + 1) * tab_width + 1;
            while (position < n && position < next_stop) cell[2 * position++] = 0;
            ++p;
        } else {
            cell[2 * position++] = static_cast<std::uint8_t>(*p++);
        }
    }
    while (*p != '\0' && *p != '\n' && p - text < longest_supported_line) ++p;
    // Stepping over the newline lets the caller pass the result back in for the next line. At the
    // end of the text the pointer stays on the NUL, so further calls write blank lines.
    if (*p == '\n') ++p;
    return p;
}

// Moves the cells of columns x1-x2 from row from to row to.
void copy_row_cells(std::uint8_t* buffer, int x1, int x2, int from, int to) {
    std::memmove(buffer + cell_offset(x1, to), buffer + cell_offset(x1, from),
                 static_cast<std::size_t>(2 * (x2 - x1 + 1)));
}

bool valid_region(int x1, int y1, int x2, int y2) {
    return x1 >= 0 && y1 >= 0 && x2 >= x1 && y2 >= y1;
}

} // namespace

// --- Window management ---------------------------------------------------------

bool window_holds_snapshot(int w) {
    return valid_number(w) && windows.snapshots[w] != nullptr;
}

// A number out of range gives null as an empty entry does. Drawing therefore reports it, while
// save, show and drop return silently.
std::uint8_t* window_buffer(int w) {
    return valid_number(w) ? windows.snapshots[w].get() : nullptr;
}

void save_window(int w) {
    if (!valid_number(w)) return;
    hide_cursor();
    // A held snapshot is never overwritten: it may be the picture a dialog still has to restore.
    if (windows.snapshots[w]) {
        report_management_error("Error: Can not save(%d)...", w);
        return;
    }
    // With nothrow a failed allocation gives null and is reported on the screen instead of
    // throwing. The entry is filled only after the copy is complete.
    std::unique_ptr<std::uint8_t[]> snapshot(new (std::nothrow) std::uint8_t[window_bytes]);
    if (!snapshot) {
        report_management_error("Error: No memory(%d)...", w);
        return;
    }
    std::memcpy(snapshot.get(), platform::video_memory(), window_bytes);
    windows.snapshots[w] = std::move(snapshot);
}

void show_window(int w) {
    if (!valid_number(w)) return;
    hide_cursor();
    if (!windows.snapshots[w]) {
        report_management_error("Error: Can not load(%d)...", w);
        return;
    }
    std::memcpy(platform::video_memory(), windows.snapshots[w].get(), window_bytes);
    // Emptying the entry makes the number free for the next save; a second show without a save is
    // reported as an error.
    windows.snapshots[w].reset();
}

void drop_window(int w) {
    if (!valid_number(w)) return;
    if (!windows.snapshots[w]) {
        report_management_error("Error: Can not cancel(%d)...", w);
        return;
    }
    windows.snapshots[w].reset();
}

int copy_window(int a, int b) {
    if (a >= window_count || b >= window_count) return 8;
    // Empty entries and negative numbers are passed over and still return 0. Copying a window onto
    // itself is skipped because memcpy must not be given overlapping blocks.
    if (window_holds_snapshot(a) && window_holds_snapshot(b) && a != b)
        std::memcpy(windows.snapshots[a].get(), windows.snapshots[b].get(), window_bytes);
    return 0;
}

void release_all_windows() {
    for (auto& snapshot : windows.snapshots) snapshot.reset();
}

// --- Drawing into a window -------------------------------------------------------

void clear_window_chars(int w, std::uint8_t ch) {
    std::uint8_t* buffer = drawing_target(w, 0, window_bytes);
    if (!buffer) return;
    for (std::size_t i = 0; i < window_bytes; i += 2) buffer[i] = ch;
}

void fill_window_attrs(int w, std::uint8_t attr) {
    std::uint8_t* buffer = drawing_target(w, 0, window_bytes);
    if (!buffer) return;
    for (std::size_t i = 1; i < window_bytes; i += 2) buffer[i] = attr;
}

void put_text(int w, int x, int y, const char* text) {
    // Drawing ends at the first newline, and the rest of the text is ignored.
    const int n = line_length(text);
    std::uint8_t* buffer = cells_target(w, x, y, n);
    if (!buffer) return;
    std::uint8_t* cell = buffer + cell_offset(x, y);
    for (int i = 0; i < n; ++i) cell[2 * i] = static_cast<std::uint8_t>(text[i]);
}

void put_text_attr(int w, int x, int y, std::uint8_t attr, const char* text) {
    const int n = line_length(text);
    std::uint8_t* buffer = cells_target(w, x, y, n);
    if (!buffer) return;
    std::uint8_t* cell = buffer + cell_offset(x, y);
    for (int i = 0; i < n; ++i) {
        cell[2 * i] = static_cast<std::uint8_t>(text[i]);
        cell[2 * i + 1] = attr;
    }
}

const char* put_text_cells(int w, int x, int y, int n, const char* text) {
    std::uint8_t* buffer = cells_target(w, x, y, n);
    if (!buffer) return text;
    return write_line_cells(buffer + cell_offset(x, y), n, text);
}

void set_cell_attrs(int w, int x, int y, std::uint8_t attr, int n) {
    std::uint8_t* buffer = cells_target(w, x, y, n);
    if (!buffer) return;
    std::uint8_t* cell = buffer + cell_offset(x, y);
    for (int i = 0; i < n; ++i) cell[2 * i + 1] = attr;
}

void put_hotkey_char(int w, int x, int y, std::uint8_t attr, std::uint8_t ch) {
    std::uint8_t* buffer = cells_target(w, x, y, 1);
    if (!buffer) return;
    // Keeps the item's background and takes the letter colour from attr_hotkey. If that equals the
    // item's own colour, colour 2 is used, or 1 on background 0x20, where 2 would vanish: with a
    // hotkey colour of 0x0E, item 0x7E gives 0x72 and item 0x2E gives 0x21.
    const std::uint8_t background = attr & 0xF0;
    std::uint8_t result = static_cast<std::uint8_t>(background + colours.attr_hotkey);
    // A letter in the item's own colour would not stand out.
    if ((colours.attr_hotkey & 0x0F) == (attr & 0x0F))
        result = static_cast<std::uint8_t>(background | (background == 0x20 ? 0x01 : 0x02));
    std::uint8_t* cell = buffer + cell_offset(x, y);
    cell[0] = ch;
    cell[1] = result;
}

void draw_hline(int w, int x, int y, int n, std::uint8_t first, std::uint8_t middle,
                std::uint8_t last) {
    if (n <= 0) return;
    std::uint8_t* buffer = cells_target(w, x, y, n);
    if (!buffer) return;
    std::uint8_t* cell = buffer + cell_offset(x, y);
    // A line of one cell gets first only, as that test comes before the one for last.
    for (int i = 0; i < n; ++i) cell[2 * i] = i == 0 ? first : (i == n - 1 ? last : middle);
}

void draw_hline_attr(int w, int x, int y, std::uint8_t attr, int n, std::uint8_t first,
                     std::uint8_t middle, std::uint8_t last) {
    if (n <= 0) return;
    // Checked here so that a bad position is reported once, not by both calls below.
    std::uint8_t* buffer = cells_target(w, x, y, n);
    if (!buffer) return;
    draw_hline(w, x, y, n, first, middle, last);
    set_cell_attrs(w, x, y, attr, n);
}

void draw_frame(int w, int top, int bottom) {
    const int width = platform::screen_columns;
    draw_hline(w, 0, top, width, 0xC9, 0xCD, 0xBB);
    // The rows between are blanked as well, so the frame must be drawn before its contents.
    // Attributes stay as they are.
    for (int row = top + 1; row < bottom; ++row) draw_hline(w, 0, row, width, 0xBA, ' ', 0xBA);
    if (bottom > top) draw_hline(w, 0, bottom, width, 0xC8, 0xCD, 0xBC);
}

void draw_shadow_edge(int w, int x, int y, int width, int height, bool bottom_only) {
    if (bottom_only) {
        set_cell_attrs(w, x + 1, y + height, colours.attr_shadow, width);
        return;
    }
    // Stops one row above the bottom shadow, leaving the corner cell to the bottom_only part.
    for (int row = 1; row < height; ++row)
        set_cell_attrs(w, x + width, y + row, colours.attr_shadow, 1);
}

void draw_shadow(int w, int x, int y, int width, int height) {
    // The shadow lies one cell right of and below the box: a box of 20 x 4 at (10, 5) darkens
    // columns 11-30 of row 9 and column 30 of rows 6-9.
    set_cell_attrs(w, x + 1, y + height, colours.attr_shadow, width);
    for (int row = 1; row <= height; ++row)
        set_cell_attrs(w, x + width, y + row, colours.attr_shadow, 1);
}

void scroll_up_put(int w, int x1, int y1, int x2, int y2, const char* text) {
    if (!valid_region(x1, y1, x2, y2)) return;
    std::uint8_t* buffer = drawing_target(w, cell_offset(x1, y1), cell_offset(x2 + 1, y2));
    if (!buffer) return;
    // Going from top to bottom reads each row before it is overwritten. Attributes move with the
    // characters, but the new text at y2 takes over the attributes already there.
    for (int row = y1 + 1; row <= y2; ++row) copy_row_cells(buffer, x1, x2, row, row - 1);
    write_line_cells(buffer + cell_offset(x1, y2), x2 - x1 + 1, text);
}

void scroll_down_put(int w, int x1, int y1, int x2, int y2, const char* text) {
    if (!valid_region(x1, y1, x2, y2)) return;
    std::uint8_t* buffer = drawing_target(w, cell_offset(x1, y1), cell_offset(x2 + 1, y2));
    if (!buffer) return;
    // The mirror of scroll_up_put: rows must be copied from the bottom up, or the row at y1 would
    // be repeated through the whole region.
    for (int row = y2 - 1; row >= y1; --row) copy_row_cells(buffer, x1, x2, row, row + 1);
    write_line_cells(buffer + cell_offset(x1, y1), x2 - x1 + 1, text);
}

// --- Direct output to the screen ------------------------------------------------------

void screen_put_text(int x, int y, const char* text) {
    std::uint8_t* page = platform::video_memory();
    // Text running off the page is cut at the last cell. Unlike put_text, a newline is written as
    // a character here.
    for (long offset = cell_offset(x, y); *text != '\0' && offset >= 0 && offset < page_bytes;
         offset += 2)
        page[offset] = static_cast<std::uint8_t>(*text++);
}

void screen_fill_chars(int x, int y, std::uint8_t ch, int n) {
    std::uint8_t* page = platform::video_memory();
    long offset = cell_offset(x, y);
    for (int i = 0; i < n && offset >= 0 && offset < page_bytes; ++i, offset += 2)
        page[offset] = ch;
}

// --- Text formatting ---------------------------------------------------------------

void centre_text(const char* text, char* out, int width) {
    if (width <= 0) {
        out[0] = '\0';
        return;
    }
    std::memset(out, 0, static_cast<std::size_t>(width));
    const int length = static_cast<int>(std::strlen(text));
    if (length > width) return;
    // An odd remainder goes to the right: "ABC" in width 8 gets (8 - 3) / 2 = 2 leading spaces.
    const int padding = (width - length) / 2;
    std::memset(out, ' ', static_cast<std::size_t>(padding));
    // Copies the NUL too; when the text fills the width it lands in out[width], hence the extra
    // byte the buffer needs.
    std::memcpy(out + padding, text, static_cast<std::size_t>(length) + 1);
}

} // namespace ui
