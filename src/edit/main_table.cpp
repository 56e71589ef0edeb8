/*
 * Draws the main edit screen from the radio image: title rows, group line, headers, channel lines
 * and key help. Model, multi-group option and wide-group flag are combined into one table mode,
 * which decides what a line stands for, whether it has a number and which help rows apply. For
 * each line a group and channel are worked out, formatted into a fixed-width row buffer and put
 * into the window. The cursor comes from edit_positions, so it must be up to date before drawing;
 * most functions leave saving and showing the window to the caller.
 */
#include "edit/main_table.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "edit/edit_actions.hpp"
#include "edit/field_catalogue.hpp"
#include "model/channel_marks.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/group_record.hpp"
#include "model/image_history.hpp"
#include "model/image_layout.hpp"
#include "model/model_description.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace edit {

// The first number of each entry is the screen column. The same columns appear in
// draw_column_headers and format_row_text, for example 45 for the channel name, so moving a field
// means changing all three places.
const table_column table_columns[column_count_id_layout] = {
    {11, table_kind::receive_frequency, 266}, {23, table_kind::transmit_frequency, 267},
    {33, table_kind::receive_tone, 268},      {39, table_kind::transmit_tone, 269},
    {45, table_kind::channel_name, 270},      {56, table_kind::switch_2, 275},
    {61, table_kind::switch_0, 276},          {65, table_kind::channel_flag, 277},
    {69, table_kind::id_mode, 271},
};

namespace {

constexpr std::uint8_t group_line_switch_byte = 0x2A; // bit 0: the group flag can be changed
constexpr int title_row = 2;
constexpr int model_text_column = 3;
constexpr int model_text_cells = 30;
constexpr int title_box_end_column = 61;
constexpr int file_name_column = 62;
constexpr int file_name_cells = 17;
constexpr int group_line_column = 2;
constexpr int group_line_cells = 76;
constexpr int free_memory_column = 52;
constexpr int wide_group_message = 723;
constexpr int destination_without_switch_0 = 5;
constexpr int destination_short_switch_0 = 2;

auto& positions() {
    return edit_positions;
}

bool eight_channel() {
    return model::is_eight_channel_model();
}

// Writes text into a fixed run of cells, padding with spaces.
void put_cells(int w, int x, int y, int n, const char* text) {
    char line[81];
    const int cells = std::clamp(n, 0, 80);
    std::snprintf(line, sizeof line, "%-*.*s", cells, cells, text);
    ui::put_text(w, x, y, line);
}

// Places a formatted piece into a row buffer at a screen column, never past
// the buffer's end.
void place(char* row, int column, const char* piece) {
    const int start = column - row_text_column;
    for (int i = 0; piece[i] != '\0' && start + i < row_text_cells; ++i) row[start + i] = piece[i];
}

} // namespace

bool multi_group_on() {
    return model::radio.multi_group_option != 0;
}

// On models without the eight-channel limit only the wide flag matters here. On eight-channel
// models the wide flag counts only when multi-group mode is on.
table_mode current_table_mode() {
    const bool wide = core::program.in_wide_group != 0;
    if (!eight_channel()) return wide ? table_mode::full_wide : table_mode::full;
    if (!multi_group_on()) return table_mode::eight_channel;
    return wide ? table_mode::eight_channel_wide : table_mode::group_list;
}

bool is_group_list_mode() {
    return current_table_mode() == table_mode::group_list;
}

// Up to 40 characters and a terminator are written, so out needs 41 bytes. The return value is the
// width reported for the field, not the length of the copied text.
int table_field_text(int kind, std::uint8_t group, std::uint8_t channel, char* out) {
    const field_text field =
        format_channel_field(catalogue::id_layout, kind, group, channel, false);
    std::snprintf(out, 41, "%.40s", field.text);
    return field.width;
}

std::uint8_t first_shown_channel() {
    const auto& p = positions();
    if (is_group_list_mode()) return 0;
    return static_cast<std::uint8_t>(
        p.current_channel >= p.cursor_line ? p.current_channel - p.cursor_line : 0);
}

namespace {

// The group and channel of a table line when the table starts at first.
void target_from(std::uint8_t first, int line, std::uint8_t& group, std::uint8_t& channel) {
    if (is_group_list_mode()) {
        group = static_cast<std::uint8_t>(line);
        channel = positions().current_channel;
        return;
    }
    group = positions().current_group;
    channel = static_cast<std::uint8_t>((first + line) & 0x7F);
}

} // namespace

void line_target(int line, std::uint8_t& group, std::uint8_t& channel) {
    target_from(first_shown_channel(), line, group, channel);
}

// --- Frame and title rows -------------------------------------------------------

void draw_main_screen_background(int w) {
    // The order matters: blank rows 1-23, then the frame, then the line across row 3, whose end
    // characters replace the frame's sides there. Row 0 is left to the menu bar hook, when one is
    // set.
    ui::fill_window_attrs(w, ui::colours.attr_screen);
    for (int y = 1; y < 24; ++y) ui::put_text_cells(w, 0, y, 80, "");
    ui::draw_frame(w, 1, 23);
    ui::draw_hline(w, 0, 3, 80, 0xCC, 0xCD, 0xB9);
    if (edit_actions.draw_menu_bar) edit_actions.draw_menu_bar(w);
    draw_column_headers(w);
    draw_row_numbers(w);
}

void draw_title_rows(int w) {
    char text[81];
    model::describe_model(false, text, sizeof text);
    put_cells(w, model_text_column, title_row, model_text_cells, text);

    const char* title = core::message_text(74);
    // Right-aligns the title, with its bar and space, against column 61. A title of 10 characters
    // takes 12 cells and starts at 62 - 12 = 50, so it ends just before the file name at column
    // 62.
    const int box_start = title_box_end_column + 1 - (2 + static_cast<int>(std::strlen(title)));
    std::snprintf(text, sizeof text, "\xBA %s", title);
    ui::put_text(w, box_start, title_row, text);
    const std::uint8_t top_junction[] = {0xCB, 0};
    const std::uint8_t bottom_junction[] = {0xCA, 0};
    // The junctions join the bar to the lines above and below it, so the frame and the line on row
    // 3 must already be drawn.
    ui::put_text(w, box_start, 1, reinterpret_cast<const char*>(top_junction));
    ui::put_text(w, box_start, 3, reinterpret_cast<const char*>(bottom_junction));

    // A star beside the name while the image differs from the last save or load.
    std::snprintf(text, sizeof text, " : %s%s", core::program.data_file_name.data(),
                  model::image_unsaved() ? "*" : "");
    put_cells(w, file_name_column, title_row, file_name_cells, text);
    // The group line counts as a title row, so each redraw of the title rows also clears any
    // selection on it.
    draw_group_line(w);
}

// Bytes of 0xFF are skipped and zero bytes become spaces, so a name of eight 0xFF bytes yields an
// empty string and 'A', 0, 'B' followed by 0xFF yields "A B". The caller needs room for 9 bytes.
void group_name_text(std::uint8_t group, char* out) {
    if (!model::channel_exists(group, 0, false)) {
        std::strcpy(out, "********");
        return;
    }
    std::uint8_t name[8];
    model::read_group_name(group, name);
    // The cap at 8 matches the name buffer, whatever width the model reports.
    const std::size_t width = std::min<std::size_t>(model::group_name_width(), 8);
    std::size_t n = 0;
    for (std::size_t i = 0; i < width; ++i)
        if (name[i] != 0xFF) out[n++] = name[i] == 0 ? ' ' : static_cast<char>(name[i]);
    out[n] = '\0';
}

// Both words are padded to the longer one, so the bracketed field keeps its size when the flag
// changes; words of 3 and 2 characters both take 3 cells. Stars of that width stand for a missing
// group or a flag that can't be changed.
void group_flag_text(std::uint8_t group, char* out) {
    const char* yes = core::message_text(587);
    const char* no = core::message_text(588);
    const int width = static_cast<int>(std::max(std::strlen(yes), std::strlen(no)));
    const bool shown = model::channel_exists(group, 0, false) &&
                       (model::radio.image[group_line_switch_byte] & 0x01) != 0;
    if (!shown) {
        std::memset(out, '*', static_cast<std::size_t>(width));
        out[width] = '\0';
        return;
    }
    // The sense is inverted: a set group flag shows the "no" text, a clear one the "yes" text.
    std::snprintf(out, 41, "%-*s", width, model::test_group_flag(group) ? no : yes);
}

void draw_group_line(int w) {
    // The editor of the group line and the field input light cells of this
    // row; a fresh draw carries no selection.
    ui::set_cell_attrs(w, group_line_column, group_line_row, ui::colours.attr_screen,
                       group_line_cells);
    put_cells(w, group_line_column, group_line_row, group_line_cells, "");
    const std::uint8_t group = positions().current_group;
    const bool wide = core::program.in_wide_group != 0;
    char line[160];
    char name[16];
    char flag[48];
    // The flag appears only in the layout for a full-range model outside a wide group. In a wide
    // group the message takes its place and the name moves right, which is why the group line
    // editor has a second set of columns.
    if (!eight_channel()) {
        group_name_text(group, name);
        group_flag_text(group, flag);
        // The length returned here is the offset at which the next print appends. Groups count
        // from 0 in the image and from 1 on screen.
        const int n =
            std::snprintf(line, sizeof line, "%s : %-3d", core::message_text(605), group + 1);
        if (wide) {
            std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n),
                          "  %-13s       %7s:[%-8s]", core::message_text(wide_group_message),
                          core::message_text(374), name);
        } else {
            std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n),
                          "  %7s:[%-8s]  %10s:[%*s]", core::message_text(374), name,
                          core::message_text(375), static_cast<int>(std::strlen(flag)), flag);
        }
    } else if (multi_group_on()) {
        const int n =
            std::snprintf(line, sizeof line, "%s : %d", core::message_text(605), group + 1);
        if (wide)
            std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "  %-13s",
                          core::message_text(wide_group_message));
    } else {
        line[0] = '\0';
    }
    // Cuts the text at the 76 cells of the row, as translated messages may make it longer; a
    // shorter text already ends before this byte.
    line[group_line_cells] = '\0';
    ui::put_text(w, group_line_column, group_line_row, line);
    // Written last because it shares the row: from column 52 on it replaces whatever the group
    // text put there.
    char memory[64];
    model::format_free_channel_memory(core::message_text(384), memory, sizeof memory);
    ui::put_text(w, free_memory_column, group_line_row, memory);
}

// --- Column headers ------------------------------------------------------------

void draw_column_headers(int w) {
    const bool eight = eight_channel();
    const bool id_layout = model::is_id_layout();
    // Both header rows are blanked first, since the headers shown depend on the model and one that
    // no longer applies would otherwise remain.
    put_cells(w, 1, 5, 78, "");
    put_cells(w, 1, 6, 78, "");
    // The heading over the row numbers changes in group-list mode, where they count groups instead
    // of channels.
    const int first_header = is_group_list_mode() ? 601 : 602;
    ui::put_text(w, 7, 5, core::message_text(first_header));
    ui::put_text(w, 15, 5, core::message_text(16));
    ui::put_text(w, 35, 5, core::message_text(193));
    if (!eight) ui::put_text(w, 45, 5, core::message_text(602));
    if (id_layout) ui::put_text(w, 69, 5, core::message_text(25));

    char marks[16];
    std::snprintf(marks, sizeof marks, "%s %s", core::message_text(13), core::message_text(14));
    ui::put_text(w, 2, 6, marks);
    struct header {
        int x;
        int message;
        bool shown;
    };
    // The name and flag columns are left out on eight-channel models, the switch_0 column for one
    // destination code, and the id column without the id layout.
    const header headers[] = {
        {7, 15, true},    {11, 17, true},
        {23, 18, true},   {33, 19, true},
        {39, 20, true},   {45, 21, !eight},
        {56, 27, true},   {61, 23, model::destination_code() != destination_without_switch_0},
        {65, 24, !eight}, {69, 26, id_layout},
    };
    for (const header& h : headers)
        if (h.shown) ui::put_text(w, h.x, 6, core::message_text(h.message));
}

// --- Row numbers -----------------------------------------------------------------

namespace {

// The number shown on a table line, 0 for a blank line.
int row_number_of_line(int line) {
    switch (current_table_mode()) {
        case table_mode::full_wide:
        case table_mode::eight_channel_wide: {
            const int number = first_shown_channel() + line + 1;
            return number <= 16 ? number : 0;
        }
        case table_mode::eight_channel:
        case table_mode::group_list:
            return line < 8 ? first_shown_channel() + line + 1 : 0;
        case table_mode::full:
            break;
    }
    return first_shown_channel() + line + 1;
}

void format_row_number(int line, char* out) {
    const int number = row_number_of_line(line);
    // Three spaces rather than an empty string, so that an old number on the screen is erased.
    if (number == 0)
        std::strcpy(out, "   ");
    else
        std::snprintf(out, 8, "%3d", number);
}

// Text and marks rely on the same rule as the numbers, so a line without a number also stays empty
// to its right.
bool line_shows_channel(int line) {
    return row_number_of_line(line) != 0;
}

} // namespace

void draw_row_numbers(int w) {
    char number[8];
    for (int line = 0; line < table_lines; ++line) {
        format_row_number(line, number);
        ui::put_text(w, row_number_column, table_first_row + line, number);
    }
}

// All lines are reset before one is lit, so callers need not know where the cursor was. In header
// mode the cursor is on the group line and no row is lit.
void highlight_row_number(int w) {
    for (int line = 0; line < table_lines; ++line)
        ui::set_cell_attrs(w, row_number_column, table_first_row + line, ui::colours.attr_screen,
                           row_number_cells);
    if (positions().header_mode) return;
    ui::set_cell_attrs(w, row_number_column, table_first_row + positions().cursor_line,
                       ui::colours.attr_select, row_number_cells);
}

// --- Table lines -------------------------------------------------------------------

namespace {

// Without a live record the row stays blank. Otherwise each field is laid over the spaces at its
// own column, and the padding in the formats fixes how many cells it covers.
void format_row_text(std::uint8_t group, std::uint8_t channel, char* row) {
    std::memset(row, ' ', row_text_cells);
    row[row_text_cells] = '\0';
    if (!model::live_channel_record(group, channel)) return;
    char piece[48];
    char text[48];
    // Every call returns the same buffer, so a field has to be placed or formatted before the next
    // one is fetched.
    const auto field = [&](int kind) {
        table_field_text(kind, group, channel, text);
        return text;
    };
    place(row, 11, field(table_kind::receive_frequency));
    std::snprintf(piece, sizeof piece, "%-9s", field(table_kind::transmit_frequency));
    place(row, 23, piece);
    std::snprintf(piece, sizeof piece, "%-5s", field(table_kind::receive_tone));
    place(row, 33, piece);
    std::snprintf(piece, sizeof piece, "%-5s", field(table_kind::transmit_tone));
    place(row, 39, piece);
    std::snprintf(piece, sizeof piece, "%-10s", field(table_kind::channel_name));
    place(row, 45, piece);
    std::snprintf(piece, sizeof piece, "%-4s", field(table_kind::switch_2));
    place(row, 56, piece);
    const bool short_switch = model::destination_code() == destination_short_switch_0;
    // For the short-switch destination the text starts right at column 61; otherwise a leading
    // space shifts it to column 62.
    std::snprintf(piece, sizeof piece, short_switch ? "%s " : " %s  ", field(table_kind::switch_0));
    place(row, 61, piece);
    std::snprintf(piece, sizeof piece, "%3s", field(table_kind::channel_flag));
    place(row, 65, piece);
    place(row, 69, field(table_kind::id_mode));
}

void format_line_text(int line, std::uint8_t first, char* row) {
    std::uint8_t group = 0, channel = 0;
    target_from(first, line, group, channel);
    // In the group list, groups below the wide group count show the wide-group message instead of
    // channel data: with a count of 3 these are groups 0, 1 and 2. A count of 0xFF turns this off.
    if (is_group_list_mode() && line < 8 && multi_group_on() && model::wide_group_count() != 0xFF &&
        group < model::wide_group_count()) {
        std::snprintf(row, row_text_cells + 1, "%-*s", row_text_cells,
                      core::message_text(wide_group_message));
        return;
    }
    if (!line_shows_channel(line)) {
        std::memset(row, ' ', row_text_cells);
        row[row_text_cells] = '\0';
        return;
    }
    format_row_text(group, channel, row);
}

void draw_marks(int w, int line, std::uint8_t first) {
    std::uint8_t group = 0, channel = 0;
    target_from(first, line, group, channel);
    const bool shown = line_shows_channel(line) && model::live_channel_record(group, channel);
    const bool header = shown && model::is_marked(model::channel_mark::header, group, channel);
    const bool common = shown && model::is_marked(model::channel_mark::common, group, channel);
    // Spaces are written when a mark is absent, so a mark from the line's previous channel does
    // not linger.
    ui::put_text(w, 2, table_first_row + line, header ? "* " : "  ");
    ui::put_text(w, 4, table_first_row + line, common ? "* " : "  ");
}

} // namespace

void draw_row_text(int w, int line) {
    char row[row_text_cells + 1];
    format_line_text(line, first_shown_channel(), row);
    ui::put_text(w, row_text_column, table_first_row + line, row);
}

void draw_table_line(int w, int line) {
    draw_marks(w, line, first_shown_channel());
    draw_row_text(w, line);
}

void draw_table_lines(int w, std::uint8_t first) {
    // Marks no longer in force have to go before the loop, because draw_marks shows whatever is
    // still recorded.
    model::drop_marks_not_in_force();
    char row[row_text_cells + 1];
    for (int line = 0; line < table_lines; ++line) {
        draw_marks(w, line, first);
        format_line_text(line, first, row);
        ui::put_text(w, row_text_column, table_first_row + line, row);
    }
}

// Only the number column is really scrolled; the marks and row texts are redrawn in full. The
// positions must already hold the new cursor, since the number entering at the bottom (towards
// later) or the top is worked out from them.
void scroll_table(int w, bool towards_later) {
    char number[8];
    const int bottom = table_first_row + table_lines - 1;
    const int last = row_number_column + row_number_cells - 1;
    if (towards_later) {
        format_row_number(table_lines - 1, number);
        ui::scroll_up_put(w, row_number_column, table_first_row, last, bottom, number);
    } else {
        format_row_number(0, number);
        ui::scroll_down_put(w, row_number_column, table_first_row, last, bottom, number);
    }
    draw_table_lines(w, first_shown_channel());
}

// Saves and shows edit_window itself, so it is not meant to be called between another save and
// show. The highlight comes last, after the row numbers are written.
void redraw_table_rows(std::uint8_t first) {
    ui::save_window(edit_window);
    draw_row_numbers(edit_window);
    draw_table_lines(edit_window, first);
    highlight_row_number(edit_window);
    ui::show_window(edit_window);
}

void refresh_after_dialog() {
    redraw_table_rows(first_shown_channel());
}

// --- Key help --------------------------------------------------------------------

namespace {

// The given channel is included in the search, so the answer is false only when nothing is stored
// from it up to channel 127.
bool has_channel_from(std::uint8_t group, std::uint8_t channel) {
    for (int ch = channel; ch < 128; ++ch)
        if (model::channel_exists(group, static_cast<std::uint8_t>(ch), true)) return true;
    return false;
}

} // namespace

// Works out the starting rows before the cursor's column is considered. For an eight-channel table
// whose group has a channel at or after the cursor, shift_row is 4 + 12 = 16 with base 65.
table_key_help_rows table_key_help_start() {
    const auto& p = positions();
    int base = 0, shift_row = 0, count = 0;
    switch (current_table_mode()) {
        case table_mode::eight_channel:
            base = 65, shift_row = 4, count = 12;
            break;
        case table_mode::eight_channel_wide:
            base = 78, shift_row = 4, count = 12;
            break;
        case table_mode::group_list:
            base = 78, shift_row = 4, count = 15;
            break;
        case table_mode::full:
        case table_mode::full_wide:
            if (multi_group_on()) shift_row = 7, count = 16;
            break;
    }
    const bool group_exists = model::channel_exists(p.current_group, 0, false);
    // With nothing stored from the cursor onwards the mode's shift row is dropped: 13 applies to a
    // full-range model without multi-group mode, 0 everywhere else. A missing group also gives 0.
    if (group_exists && !has_channel_from(p.current_group, p.current_channel))
        shift_row = base != 0 || multi_group_on() ? 0 : 13;
    else
        shift_row = group_exists ? shift_row + 12 : 0;
    return {base, shift_row, count};
}

void show_table_key_help(int w) {
    const auto& p = positions();
    const std::uint8_t group = p.current_group;
    auto [base, shift_row, count] = table_key_help_start();
    // After this step count is the shift row used for cells with a live channel: 12 + 2 = 14 for
    // an eight-channel table, 0 + 2 = 2 for a full one without multi-group mode.
    count += 2;
    int normal_row = base + 1;

    const std::uint16_t record = model::live_channel_record(group, p.current_channel);
    const bool receive = record != 0;
    switch (p.current_column) {
        case 2:
            if (receive) normal_row = base + 2, shift_row = count;
            break;
        case 3:
            if (receive) {
                // With a transmit frequency stored the row is base + 2, without one base + 1.
                normal_row = base + 1 + (model::has_transmit_frequency(record) ? 1 : 0);
                shift_row = count;
            }
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            // In a wide group column 8 is handled as if there were no live channel: it gets row
            // base + 3 and keeps the shift row worked out at the start.
            if (!receive || (core::program.in_wide_group && p.current_column == 8)) {
                normal_row = base + 3;
            } else {
                normal_row = base + 4;
                shift_row = count;
            }
            break;
        default:
            if (receive) shift_row = count;
            break;
    }
    ui::show_key_help(w, normal_row, shift_row);
}

} // namespace edit
