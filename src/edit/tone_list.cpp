#include "edit/tone_list.hpp"

#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "model/tone_codec.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace edit {
namespace {

// Tones offered, in tenths of a hertz.
constexpr int offered_lv_tones[] = {
    670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000,
    1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567,
    1622, 1679, 1738, 1799, 1862, 1928, 2035, 2107, 2181, 2257, 2336, 2418, 2503,
};
constexpr int offered_lv_count = sizeof offered_lv_tones / sizeof offered_lv_tones[0];

// Codes offered, as their three octal digits.
constexpr const char* offered_mlv_codes[] = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072",
    "073", "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155",
    "156", "162", "165", "172", "174", "205", "223", "226", "243", "244", "245", "251",
    "261", "263", "265", "271", "306", "311", "315", "331", "343", "346", "351", "364",
    "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "532", "546", "565", "606", "612", "624", "627", "631", "632",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754",
};
static_assert(sizeof offered_mlv_codes / sizeof offered_mlv_codes[0] == tone_list_rows);

constexpr int none_message = 552;
constexpr int single_space_row = offered_lv_count + 1; // 40

// Where the list lives on the screen.
constexpr int saved_window = 13; // the screen under the list
constexpr int list_window = 14;  // the list being drawn
constexpr int box_left = 59;
constexpr int box_top = 4;
constexpr int box_width = 19;  // columns 59-77
constexpr int box_height = 14; // rows 4-17
constexpr int title_column = 66;
constexpr int title_row = 5;
constexpr int separator_row = 6;
constexpr int first_list_row = 7;
constexpr int last_list_row = first_list_row + tone_list_visible_rows - 1; // 16
constexpr int first_cell_column = 60;
constexpr int last_cell_column = 76;
constexpr int cell_pitch = 6;
constexpr int divider_columns[] = {65, 71};
constexpr int key_help_normal = 23;
constexpr int key_help_shift = 6;

constexpr std::uint8_t single_vertical = 0xB3;
constexpr std::uint8_t separator_tee = 0xC2; // single line down from the separator
constexpr std::uint8_t bottom_tee = 0xCF;    // single line up into the double bottom

using table_type = std::array<std::array<tone_list_cell, tone_list_rows>, tone_list_columns>;

// Tenths of a hertz as the list shows them, right-aligned in five: " 67.0".
void put_tone(tone_list_cell& cell, int tenths) {
    cell = {' ', ' ', ' ', '.', ' ', '\0'};
    cell[4] = static_cast<char>('0' + tenths % 10);
    int hertz = tenths / 10;
    for (int i = 2; i >= 0; --i, hertz /= 10) {
        cell[static_cast<std::size_t>(i)] = static_cast<char>('0' + hertz % 10);
        if (hertz < 10) break;
    }
}

void put_code(tone_list_cell& cell, const char* digits, char polarity) {
    cell = {'D', digits[0], digits[1], digits[2], polarity, '\0'};
}

// Built without printf: the table is made at every start, before the title.
table_type build_table() {
    table_type table{};
    for (int i = 0; i < offered_lv_count; ++i) put_tone(table[0][i + 1], offered_lv_tones[i]);
    table[0][single_space_row][0] = ' ';
    for (int i = 0; i < tone_list_rows; ++i) {
        put_code(table[1][i], offered_mlv_codes[i], 'N');
        put_code(table[2][i], offered_mlv_codes[i], 'I');
    }
    return table;
}

int current_cell() {
    return tone_list.top + tone_list.cursor_row;
}

// A list row as one text: the three cells joined by single vertical lines.
void format_list_row(int row, char* out18) {
    std::snprintf(out18, 18, "%-5s%c%-5s%c%-5s", tone_list_table[0][row].data(), single_vertical,
                  tone_list_table[1][row].data(), single_vertical, tone_list_table[2][row].data());
}

void put_list_row(int w, int screen_row, int row) {
    char text[18];
    format_list_row(row, text);
    ui::put_text_cells(w, first_cell_column, screen_row, last_cell_column - first_cell_column + 1,
                       text);
}

void draw_all_rows(int w) {
    for (int r = 0; r < tone_list_visible_rows; ++r)
        put_list_row(w, first_list_row + r, tone_list.top + r);
}

void draw_frame(int w) {
    const std::uint8_t attr = ui::colours.attr_dialog;
    ui::draw_box(w, box_left, box_top, box_width, box_height, attr);
    ui::put_text(w, title_column, title_row, "LV/MLV");
    const ui::line_pattern& across = ui::line_patterns::title_separator;
    ui::draw_hline(w, box_left, separator_row, box_width, across.first, across.middle, across.last);
    const char vertical[2] = {static_cast<char>(single_vertical), '\0'};
    const char top_tee[2] = {static_cast<char>(separator_tee), '\0'};
    const char low_tee[2] = {static_cast<char>(bottom_tee), '\0'};
    for (const int x : divider_columns) {
        ui::put_text(w, x, separator_row, top_tee);
        for (int y = first_list_row; y <= last_list_row; ++y) ui::put_text(w, x, y, vertical);
        ui::put_text(w, x, box_top + box_height - 1, low_tee);
    }
}

void mark_current(int w, std::uint8_t attr) {
    ui::set_cell_attrs(w, first_cell_column + cell_pitch * tone_list.column,
                       first_list_row + tone_list.cursor_row, attr, 5);
}

// The whole list drawn over the screen saved under it.
void draw_list() {
    ui::save_window(list_window);
    ui::copy_window(list_window, saved_window);
    draw_frame(list_window);
    draw_all_rows(list_window);
    mark_current(list_window, ui::colours.attr_select);
    ui::show_key_help(list_window, key_help_normal, key_help_shift);
    ui::show_window(list_window);
}

// One command applied to the list state; false when it was no move.
bool apply_move(int command) {
    auto& s = tone_list;
    switch (command) {
        case ui::command::up:
        case ui::command::previous_value:
            if (s.cursor_row > 0)
                --s.cursor_row;
            else if (s.top > 0)
                --s.top;
            return true;
        case ui::command::down:
        case ui::command::f2:
            if (s.cursor_row < tone_list_visible_rows - 1)
                ++s.cursor_row;
            else if (s.top < tone_list_last_top)
                ++s.top;
            return true;
        case ui::command::left:
            s.column = s.column == 0 ? tone_list_columns - 1 : s.column - 1;
            return true;
        case ui::command::right:
            s.column = s.column == tone_list_columns - 1 ? 0 : s.column + 1;
            return true;
        case ui::command::page_down:
        case ui::command::f7:
            s.top = s.top + tone_list_visible_rows > tone_list_last_top
                        ? tone_list_last_top
                        : s.top + tone_list_visible_rows;
            s.cursor_row = 0;
            return true;
        case ui::command::page_up:
        case ui::command::f8:
            s.top = s.top < tone_list_visible_rows ? 0 : s.top - tone_list_visible_rows;
            s.cursor_row = 0;
            return true;
        case ui::command::home:
            s.top = 0;
            s.cursor_row = 0;
            return true;
        case ui::command::end:
            s.top = tone_list_last_top;
            s.cursor_row = tone_list_visible_rows - 1;
            return true;
        default:
            return false;
    }
}

// Shows a move: a change of top by one scrolls the rows and writes only the
// row that came into view; any other change of top redraws all ten rows.
void show_move(int old_top, int old_column, int old_cursor_row) {
    const tone_list_state now = tone_list;
    ui::save_window(list_window);
    tone_list.column = old_column;
    tone_list.cursor_row = old_cursor_row;
    mark_current(list_window, ui::colours.attr_dialog);
    tone_list = now;
    char text[18];
    if (now.top == old_top + 1) {
        format_list_row(now.top + tone_list_visible_rows - 1, text);
        ui::scroll_up_put(list_window, first_cell_column, first_list_row, last_cell_column,
                          last_list_row, text);
    } else if (now.top == old_top - 1) {
        format_list_row(now.top, text);
        ui::scroll_down_put(list_window, first_cell_column, first_list_row, last_cell_column,
                            last_list_row, text);
    } else if (now.top != old_top) {
        draw_all_rows(list_window);
    }
    mark_current(list_window, ui::colours.attr_select);
    ui::show_window(list_window);
}

// The chosen cell into the caller's buffer: five bytes, zero-padded; the
// "none" cell gives five spaces and a terminator.
void deliver_choice(char* text) {
    if (tone_list.column == 0 && current_cell() == 0) {
        std::memcpy(text, "     ", 5);
        text[5] = '\0';
        return;
    }
    const tone_list_cell& cell = tone_list_table[tone_list.column][current_cell()];
    std::memset(text, 0, 5);
    std::memcpy(text, cell.data(), std::strlen(cell.data()));
}

} // namespace

table_type tone_list_table = build_table();

void rebuild_none_cell() {
    char centred[model::tone_text_length + 1] = {};
    ui::centre_text(core::message_text(none_message), centred, model::tone_text_length);
    tone_list_table[0][0].fill('\0');
    std::memcpy(tone_list_table[0][0].data(), centred, std::strlen(centred));
}

int run_tone_list(char* text) {
    ui::save_window(saved_window);
    rebuild_none_cell();
    tone_list.reset();
    draw_list();
    int result = 0;
    for (;;) {
        const int command = ui::read_command();
        if (command == ui::command::escape || command == ui::command::alt_alone) break;
        if (command == ui::command::enter) {
            deliver_choice(text);
            result = 1;
            break;
        }
        if (command == ui::command::shift_changed) {
            ui::save_window(list_window);
            ui::redraw_key_line(list_window);
            ui::show_window(list_window);
            continue;
        }
        if (command == ui::command::global_function_ran) {
            draw_list();
            continue;
        }
        const tone_list_state before = tone_list;
        if (apply_move(command)) show_move(before.top, before.column, before.cursor_row);
    }
    ui::show_window(saved_window);
    return result;
}

} // namespace edit
