/*
 * Draws the parts of the memory map box into a window that the caller has saved and shows
 * afterwards. draw_map_frame comes first, because its rows are filled with blanks that would wipe
 * out the dump, the address and the markers. The dump grows upwards from its bottom row, so the
 * box height follows the row count while the header rows stay fixed. Bytes are read straight from
 * the radio image at each drawing, and nothing is kept between calls.
 */
#include "memmap/memory_map_frame.hpp"

#include <cstdio>

#include "memmap/memory_map.hpp"
#include "model/radio.hpp"
#include "ui/colours.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace memmap {
namespace {

constexpr int top_row = 1;
constexpr int title_row = 2;
constexpr int separator_row = 3;
constexpr int header_row = 4;
constexpr int rule_row = 5;
constexpr int inner_width = frame_width - 2;
// The vertical line between the row labels and the values.
constexpr int divider_column = dump_column + 5;
// The address takes columns 10 to 15, inside the eight blanks that begin the column header.
constexpr int address_column = 10;
constexpr int key_help_normal = 13;
constexpr int key_help_shift = 0;

constexpr std::uint8_t up_marker = 0x1E;
constexpr std::uint8_t down_marker = 0x1F;

void put_char(int window, int x, int y, std::uint8_t ch) {
    const char text[2] = {static_cast<char>(ch), '\0'};
    ui::put_text(window, x, y, text);
}

// A frame row: first, middle repeated, last; optionally a junction where the
// divider meets it.
void frame_row(int window, int y, std::uint8_t first, std::uint8_t middle, std::uint8_t last,
               std::uint8_t junction = 0) {
    ui::draw_hline_attr(window, frame_column, y, ui::colours.attr_dialog, frame_width, first,
                        middle, last);
    if (junction != 0) put_char(window, divider_column, y, junction);
}

// Eight blanks put the first label in column 18, above the first value. Each further label takes
// three columns like a dump value, and the total of 8 + 2 + 15 * 3 + 3 = 58 fills the inner width.
void draw_column_header(int window) {
    char header[inner_width + 1];
    int used = std::snprintf(header, sizeof header, "        ");
    for (int column = 0; column < bytes_per_row; ++column)
        used += std::snprintf(header + used, sizeof header - static_cast<std::size_t>(used),
                              column == 0 ? "_%X" : " _%X", column);
    std::snprintf(header + used, sizeof header - static_cast<std::size_t>(used), "   ");
    ui::put_text(window, frame_column + 1, header_row, header);
}

} // namespace

void draw_map_frame(int window, int rows, const char* title) {
    frame_row(window, top_row, 0xC9, 0xCD, 0xBB);
    frame_row(window, title_row, 0xBA, ' ', 0xBA);
    char centred[inner_width + 1];
    // The title goes in after its frame row, whose blanks would otherwise cover it.
    ui::centre_text(title, centred, inner_width);
    ui::put_text(window, frame_column + 1, title_row, centred);
    frame_row(window, separator_row, 0xC7, 0xC4, 0xB6);
    frame_row(window, header_row, 0xBA, ' ', 0xBA);
    draw_column_header(window);
    frame_row(window, rule_row, 0xC7, 0xC4, 0xB6, 0xC2);
    for (int row = 0; row < rows; ++row) frame_row(window, first_dump_row + row, 0xBA, ' ', 0xBA);
    frame_row(window, first_dump_row + rows, 0xC8, 0xCD, 0xBC, 0xCF);
    // The height counts from row 1 to the bottom edge: with 16 rows the edge is in row 22, and 16
    // + 6 = 22.
    ui::draw_shadow(window, frame_column, top_row, frame_width, rows + first_dump_row);
    ui::show_key_help(window, key_help_normal, key_help_shift);
}

void format_dump_row(int address, char* out) {
    const auto& image = model::radio.image;
    out[0] = '\0';
    // A row that is not wholly inside the image gives an empty string. A full row takes 6 + 16 * 3
    // = 54 characters and the zero byte.
    if (address < 0 || address + bytes_per_row > static_cast<int>(image.size())) return;
    int used = std::sprintf(out, "%03X_ \xB3", address / bytes_per_row);
    for (int i = 0; i < bytes_per_row; ++i)
        used += std::sprintf(out + used, " %02X", image[static_cast<std::size_t>(address + i)]);
}

void draw_dump_rows(int window, int start, int rows) {
    char text[64];
    for (int row = 0; row < rows; ++row) {
        // Row 0 is the lowest on the screen: with 3 rows from 0x0100, that address lands in screen
        // row 8 and 0x0120 in row 6.
        format_dump_row(start + row * bytes_per_row, text);
        ui::put_text(window, dump_column, bottom_dump_row(rows) - row, text);
    }
}

void draw_cursor_address(int window, int address) {
    char text[8];
    std::snprintf(text, sizeof text, "[%04X]", static_cast<unsigned>(address) & 0xFFFFu);
    ui::put_text(window, address_column, header_row, text);
}

void draw_scroll_markers(int window, int cursor, int start) {
    constexpr int top_start = last_address + 1 - full_view_rows * bytes_per_row;
    std::uint8_t top = up_marker, bottom = down_marker;
    // The down marker goes away in the lowest row or when the view starts at 0, the up marker when
    // the view and cursor are in the last 256 bytes. Blanks are written because a scroll keeps the
    // old marker.
    if (cursor < bytes_per_row || start == 0)
        bottom = ' ';
    else if (cursor >= top_start && start == top_start)
        top = ' ';
    put_char(window, marker_column, first_dump_row, top);
    put_char(window, marker_column, bottom_dump_row(full_view_rows), bottom);
}

} // namespace memmap
