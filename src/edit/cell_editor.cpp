/*
 * Edits the one table cell under the cursor, chosen by edit_positions.current_column, on the line
 * given by cursor_line. Columns 0 to 4 are typed: the stored text goes into the field input, and
 * Enter stores the result and moves to a later column. Columns 5 to 8 are choices, stepped in
 * place by a key loop until Enter or a leaving command. The outcome travels back through shared
 * state, the new current_column and ui::keyboard.command_code, which some paths rewrite before
 * returning. What is shown afterwards is read again from the stored data, so refused or abandoned
 * typing disappears.
 */
#include "edit/cell_editor.hpp"

#include <cstdio>
#include <cstring>

#include "edit/field_catalogue.hpp"
#include "edit/main_table.hpp"
#include "edit/tone_list.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/feedback.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/window.hpp"

namespace edit {
namespace {

constexpr int frequency_cells = 9;
constexpr int tone_cells = 5;
constexpr int name_bytes = 8;
constexpr int name_column = 45;
constexpr int choice_part_column = 56;
// The model::destination_code() for which Enter in column 5 passes over column 6.
constexpr int destination_without_switch_0 = 5;
// The destination code for which the text of column 6 is drawn without its leading blank.
constexpr int destination_short_switch_0 = 2;
constexpr std::uint8_t full_channel_count_bit = 0x80;

auto& p() {
    return edit_positions;
}

int cursor_row() {
    return table_first_row + p().cursor_line;
}

// The group and channel are worked out from cursor_line at each call and not cached, so they
// follow the cursor at once. Both start at 0 and keep that value where line_target stores nothing.
std::uint8_t cell_group() {
    std::uint8_t group = 0, channel = 0;
    line_target(p().cursor_line, group, channel);
    return group;
}

std::uint8_t cell_channel() {
    std::uint8_t group = 0, channel = 0;
    line_target(p().cursor_line, group, channel);
    return channel;
}

int current_command() {
    return ui::keyboard.command_code;
}

void set_command(int code) {
    ui::keyboard.command_code = static_cast<std::int16_t>(code);
}

field_text cell_text(int kind) {
    return format_channel_field(catalogue::id_layout, kind, cell_group(), cell_channel(), false);
}

// The stored text of a typed cell without its padding: what the field input
// starts from.
void stored_input_text(int kind, char* out, std::size_t size) {
    // The field is padded for display, and the padding has to go before input starts: "67.0 "
    // becomes "67.0" and a field of blanks becomes "". A text too long for out is cut by snprintf.
    const field_text field = cell_text(kind);
    if (std::snprintf(out, size, "%s", field.text) < 0) out[0] = '\0';
    for (std::size_t n = std::strlen(out); n > 0 && out[n - 1] == ' '; --n) out[n - 1] = '\0';
}

// Shows one cell's stored text in the edit window.
void show_cell(int x, int kind, int cells) {
    const field_text field = cell_text(kind);
    char text[field_text_capacity + 1];
    // Pads and cuts to exactly the cell's width, so "67.0" in 5 cells is written with one blank
    // behind it and nothing of a longer typed text stays on the screen.
    std::snprintf(text, sizeof text, "%-*.*s", cells, cells, field.text);
    ui::save_window(edit_window);
    ui::put_text_attr(edit_window, x, cursor_row(), ui::colours.attr_screen, text);
    ui::show_window(edit_window);
}

void redraw_cursor_row_text() {
    ui::save_window(edit_window);
    draw_row_text(edit_window, p().cursor_line);
    ui::set_cell_attrs(edit_window, row_text_column, cursor_row(), ui::colours.attr_screen,
                       row_text_cells);
    ui::show_window(edit_window);
}

bool channel_in_directory() {
    return model::channel_exists(cell_group(), cell_channel(), true);
}

// Fullness is read from one bit of the count: with 127 channels bit 0x80 is clear and there is
// room, with 128 it is set.
bool channel_memory_full() {
    return (model::total_channel_count() & full_channel_count_bit) != 0;
}

// Every typed cell can hold none: emptied and Enter, it stores none.
int edit_in_cell(int x, int width, int type, char* text) {
    // ui::field_editor is shared between inputs, so a value left there by an earlier field would
    // carry over into this one.
    ui::field_editor.space_cycles = 0;
    return ui::edit_clearable_field(x, cursor_row(), ui::colours.attr_screen, width, type, text);
}

// --- Frequency cells (columns 0 and 1) ---------------------------------------------

void edit_frequency_cell(int column) {
    // For columns 0 to 3 the column number is itself the field kind; the choice columns look
    // theirs up in table_columns.
    const int kind = column;
    const int x = table_columns[column].x;
    char text[16];
    stored_input_text(kind, text, sizeof text);
    const int result = edit_in_cell(x, frequency_cells, ui::field_type::digits_space, text);
    // Alt alone abandons the input: the stored text is shown again, the column stays, and the
    // command code is left in place for the caller.
    if (current_command() == ui::command::alt_alone) {
        show_cell(x, kind, frequency_cells);
        return;
    }
    if (current_command() == ui::command::enter) {
        // A result of -1 means there is nothing to store; Enter then just moves on to the next
        // column.
        if (result != -1) {
            // Only a channel not yet in the directory is checked for room, and only when something
            // was entered: an emptied cell (result 0) skips the check. The refusal returns before
            // the column advances, so the cursor stays on this cell and the redraw replaces the
            // typed text with the stored one.
            if (!channel_in_directory() && result != 0 && channel_memory_full()) {
                model::report_error(channel_memory_full_message);
                redraw_cursor_row_text();
                return;
            }
            store_typed_field(catalogue::id_layout, kind, text, cell_group(), cell_channel(),
                              result);
        }
        ++p().current_column;
    }
    redraw_cursor_row_text();
}

// --- LV/MLV cells (columns 2 and 3) -------------------------------------------------

bool tone_frequency_exists(int column) {
    // Decides whether F2 may open the tone list. Column 2 needs only a live channel record; column
    // 3 also needs that record to have a transmit frequency.
    const std::uint16_t record = model::live_channel_record(cell_group(), cell_channel());
    if (record == 0) return false;
    return column == 2 || model::has_transmit_frequency(record);
}

// The LV/MLV list; false when it was left without a choice.
bool choose_tone(char* text) {
    char buffer[8] = {};
    // The list works on exactly five characters, so a shorter text is padded: "67.0" goes in as
    // "67.0 ". The five bytes are copied back the same way, with any trailing blanks, so text must
    // have room for six.
    std::snprintf(buffer, sizeof buffer, "%-5.5s", text);
    buffer[5] = '\0';
    run_tone_list(buffer);
    if (current_command() == ui::command::escape || current_command() == ui::command::alt_alone)
        return false;
    std::memcpy(text, buffer, 5);
    text[5] = '\0';
    // A choice counts as Enter, which sends edit_tone_cell into the same store and advance steps
    // as a typed tone.
    set_command(ui::command::enter);
    return true;
}

void edit_tone_cell(int column) {
    const int kind = column;
    const int x = table_columns[column].x;
    char text[16];
    stored_input_text(kind, text, sizeof text);
    int result = edit_in_cell(x, tone_cells, ui::field_type::tone, text);
    // Without a frequency F2 falls through: nothing is stored, the stored text is shown again and
    // the command code stays F2.
    if (current_command() == ui::command::f2 && tone_frequency_exists(column)) {
        if (!choose_tone(text)) {
            // The Escape or Alt that closed the list was meant for the list, so it is replaced
            // here; otherwise the caller would act on it as a command for the table.
            set_command(no_effect_command);
            show_cell(x, kind, tone_cells);
            return;
        }
        // Overrides what the field input returned when F2 interrupted it, since a -1 there would
        // keep the chosen tone from being stored.
        result = 1;
    }
    if (current_command() == ui::command::alt_alone) {
        show_cell(x, kind, tone_cells);
        return;
    }
    if (current_command() == ui::command::enter) {
        if (result != -1)
            store_typed_field(catalogue::id_layout, kind, text, cell_group(), cell_channel(),
                              result);
        ++p().current_column;
    }
    // Enter in column 3 leads to the name column, which eight-channel models pass over, so they go
    // on to the first choice column.
    if (p().current_column == 4 && model::is_eight_channel_model()) p().current_column = 5;
    show_cell(x, kind, tone_cells);
}

// --- Name cell (column 4) ------------------------------------------------------------

int name_cell_width() {
    const std::uint8_t split = model::name_split();
    // The split takes its cells from the eight of the name: a split of 3 leaves 5 to type, a split
    // of 8 leaves none. A value above 8 counts as no split and gives the full width.
    return split <= name_bytes ? name_bytes - split : name_bytes;
}

// The 8-byte name buffer the catalogue stores from: the typed text in front,
// the stored bytes behind the field width kept (0xFF as zero bytes).
void build_name_buffer(const char* typed, int width, char* name) {
    // name must hold nine bytes, eight plus the terminator. With a width of 5, bytes 5 to 7 come
    // from the record and the typed text fills 0 to 4; a shorter text leaves zero bytes in
    // between. A record offset of 0 means there is no record, and the tail stays zero.
    std::memset(name, 0, name_bytes + 1);
    const std::uint16_t record = model::get_channel_record_offset(cell_group(), cell_channel());
    if (record != 0) {
        for (int i = width; i < name_bytes; ++i) {
            const std::uint8_t c =
                model::radio.image[static_cast<std::size_t>(record) + model::channel_name_field +
                                   static_cast<std::size_t>(i)];
            name[i] = c == 0xFF ? '\0' : static_cast<char>(c);
        }
    }
    for (int i = 0; i < width && typed[i] != '\0'; ++i) name[i] = typed[i];
}

void edit_name_cell() {
    const int width = name_cell_width();
    char text[16];
    stored_input_text(table_kind::channel_name, text, sizeof text);
    // Cuts the input to the part that may be typed; build_name_buffer puts the stored remainder
    // back behind it before the store.
    text[width] = '\0';
    int result = -1;
    // With no cell to type in, a command is still read so that the keys keep working. The result
    // then stays -1, and Enter moves on without storing.
    if (width > 0)
        result = edit_in_cell(name_column, width, ui::field_type::name, text);
    else
        ui::read_command();
    if (current_command() == ui::command::alt_alone) {
        show_cell(name_column, table_kind::channel_name, name_bytes);
        return;
    }
    if (current_command() == ui::command::enter) {
        if (result != -1) {
            char name[name_bytes + 1];
            build_name_buffer(text, width, name);
            store_typed_field(catalogue::id_layout, table_kind::channel_name, name, cell_group(),
                              cell_channel(), result);
        }
        ++p().current_column;
    }
    show_cell(name_column, table_kind::channel_name, name_bytes);
}

// --- Choice cells (columns 5-8) -------------------------------------------------------

// Commands that leave a choice cell at once (the main loop acts on them).
constexpr std::int16_t choice_cell_exits[] = {
    ui::command::shift_f(10), ui::command::shift_f(9), ui::command::shift_f(8),
    ui::command::shift_f(6),  ui::command::shift_f(5), ui::command::shift_f(4),
    ui::command::shift_f(3),  ui::command::alt_alone,  ui::command::escape,
    ui::command::f7,          ui::command::f8,         ui::command::f9,
    ui::command::f10,         ui::command::f11,        ui::command::f12,
};

bool leaves_choice_cell(int code) {
    // This range test relies on the cursor commands having consecutive codes from up to end; a
    // command given a code between them would also leave the cell.
    if (code >= ui::command::up && code <= ui::command::end) return true;
    for (const std::int16_t exit : choice_cell_exits)
        if (exit == code) return true;
    return false;
}

void paint_choice_cell(int column, std::uint8_t attr) {
    const field_text field = cell_text(table_columns[column].kind);
    ui::set_cell_attrs(edit_window, table_columns[column].x, cursor_row(), attr, field.width);
}

// Declared ahead because the highlight functions use it. It only draws: the caller has to put
// save_window before it and show_window after it.
void draw_right_part(int w);

void show_choice_cell(int column) {
    ui::save_window(edit_window);
    draw_right_part(edit_window);
    paint_choice_cell(column, ui::colours.attr_select);
    show_table_key_help(edit_window);
    ui::show_window(edit_window);
}

void remove_choice_highlight(int column) {
    ui::save_window(edit_window);
    draw_right_part(edit_window);
    paint_choice_cell(column, ui::colours.attr_screen);
    ui::show_window(edit_window);
}

// The column after Enter on a choice cell; Down when the line is done.
void advance_from_choice_cell(int column) {
    const bool eight = model::is_eight_channel_model();
    // Usually the column to the right, with exceptions. Column 6 is skipped for one destination
    // and column 7 on eight-channel models. Column 8 is entered only in the id layout.
    int next = column + 1;
    if (column == 5 && model::destination_code() == destination_without_switch_0)
        next = eight ? 8 : 7;
    if (column == 6 && eight) next = 8;
    // Ends the line and sends Down in place of Enter. For example, column 5 on an eight-channel
    // model with destination code 5 gives 8; without the id layout that becomes column 0 of the
    // next line.
    if (column == 8 || (next == 8 && !model::is_id_layout())) {
        next = 0;
        set_command(ui::command::down);
    }
    p().current_column = static_cast<std::uint8_t>(next);
}

void edit_choice_cell(int column) {
    const int kind = table_columns[column].kind;
    core::program.help_context = main_help_context;
    for (;;) {
        core::program.help_topic = static_cast<std::int16_t>(table_columns[column].help_topic);
        show_choice_cell(column);
        const int code = ui::read_command();
        if (code == ui::command::f2 || code == ui::command::previous_value) {
            // Without a live record there is no value to step, so the key is used up with no
            // effect. Either way the loop starts again and redraws the cell, which is how a new
            // value gets onto the screen.
            if (model::live_channel_record(cell_group(), cell_channel()))
                step_choice_field(catalogue::id_layout, kind, cell_group(), cell_channel(), code);
            continue;
        }
        if (code == ui::command::enter) break;
        // A command that is neither handled above nor listed as an exit is ignored and the loop
        // reads on. Leaving here keeps current_column, unlike Enter, which goes through
        // advance_from_choice_cell.
        if (leaves_choice_cell(code)) {
            remove_choice_highlight(column);
            return;
        }
    }
    remove_choice_highlight(column);
    advance_from_choice_cell(column);
}

// --- The right part of the cursor line ---------------------------------------------------

void draw_right_part(int w) {
    const int row = cursor_row();
    // A line without a live channel is blanked, 4 cells from column 1 and 65 from row_text_column,
    // and returns before a field is read.
    if (!model::live_channel_record(cell_group(), cell_channel())) {
        ui::put_text(w, 1, row, "    ");
        char blanks[80];
        std::snprintf(blanks, sizeof blanks, "%65s", "");
        ui::put_text(w, row_text_column, row, blanks);
        return;
    }
    char name[field_text_capacity + 1];
    // The field returned by cell_text is a temporary that ends with this statement, so its text is
    // copied out and no pointer to it is kept.
    std::snprintf(name, sizeof name, "%s", cell_text(table_kind::channel_name).text);
    ui::put_text(w, name_column, row, name);

    const field_text switch_2 = cell_text(table_kind::switch_2);
    const field_text switch_0 = cell_text(table_kind::switch_0);
    const field_text flag = cell_text(table_kind::channel_flag);
    const field_text id_mode = cell_text(table_kind::id_mode);
    char piece[field_text_capacity + 8];
    // The blanks around each piece overwrite what a longer earlier value left behind: this one
    // fills at least five cells, the flag below at least four.
    std::snprintf(piece, sizeof piece, "%-4s ", switch_2.text);
    ui::put_text(w, choice_part_column, row, piece);
    const bool short_switch = model::destination_code() == destination_short_switch_0;
    // A one-letter value X is written as "X " for the short destination and as " X  " for the
    // others.
    std::snprintf(piece, sizeof piece, short_switch ? "%s " : " %s  ", switch_0.text);
    ui::put_text(w, table_columns[6].x, row, piece);
    std::snprintf(piece, sizeof piece, "%3s ", flag.text);
    ui::put_text(w, table_columns[7].x, row, piece);
    ui::put_text(w, table_columns[8].x, row, id_mode.text);
}

} // namespace

void redraw_line_right_part() {
    ui::save_window(edit_window);
    draw_right_part(edit_window);
    ui::show_window(edit_window);
}

void edit_cell_of_current_column() {
    const int column = p().current_column;
    core::program.help_context = main_help_context;
    // The remainder keeps the table index within 0 to 8 even when current_column is out of range;
    // the switch below still sees the unreduced number.
    core::program.help_topic = static_cast<std::int16_t>(table_columns[column % 9].help_topic);
    switch (column) {
        case 0:
        case 1:
            return edit_frequency_cell(column);
        case 2:
        case 3:
            return edit_tone_cell(column);
        case 4:
            return edit_name_cell();
        case 5:
        case 6:
        case 7:
        case 8:
            return edit_choice_cell(column);
        default:
            // An unknown column is put back to the first one without reading a key, so the command
            // code stays as it was and the next call edits column 0.
            p().current_column = 0;
            return;
    }
}

} // namespace edit
