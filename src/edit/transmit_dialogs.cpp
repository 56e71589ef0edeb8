/*
 * Copies a receive value of the current channel into the matching transmit field, after the user
 * has had a chance to change it. Two constant descriptions hold what differs between the frequency
 * and the tone, and one loop serves both: it draws the box, offers the receive text for editing
 * and looks at the command that ended the editing. Enter stores the text for the current group and
 * channel, Esc or Alt alone leaves without storing, and other commands start the loop again. After
 * a store the value is formatted anew for its table cell.
 */
#include "edit/transmit_dialogs.hpp"

#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "edit/cell_editor.hpp"
#include "edit/copy_dialogs.hpp"
#include "edit/field_catalogue.hpp"
#include "edit/main_table.hpp"
#include "edit/tone_list.hpp"
#include "state/edit_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace edit {
namespace {

constexpr int box_width = 34;
constexpr int box_height = 6;
constexpr int heading_row = 9;
constexpr int value_row = 10;
constexpr int frequency_cells = 9;
constexpr int tone_cells = 5;

// The columns must agree with the bracket string. For the frequency the brackets start at column
// 32, so the source text sits at 33, and the second "[" is 18 characters further on, which puts
// the field at 32 + 19 = 51.
struct transmit_dialog {
    int title;
    int heading_column;
    const char* heading_format;
    int first_heading, second_heading;
    int bracket_column;
    const char* brackets;
    int source_column;
    int field_column;
    int key_help_normal;
    int source_kind, target_kind;
    int cells;
    int field_type;
};

constexpr transmit_dialog frequency_dialog = {
    371,
    33,
    "%-13s     %-11s",
    17,
    18,
    32,
    "[         ] ----> [         ]",
    33,
    51,
    45,
    table_kind::receive_frequency,
    table_kind::transmit_frequency,
    frequency_cells,
    ui::field_type::digits_space,
};

constexpr transmit_dialog tone_dialog = {
    372,
    34,
    "%-9s          %-9s",
    194,
    195,
    34,
    "[     ]    ---->   [     ]",
    35,
    54,
    46,
    table_kind::receive_tone,
    table_kind::transmit_tone,
    tone_cells,
    ui::field_type::tone,
};

std::uint8_t group() {
    return edit_positions.current_group;
}
std::uint8_t channel() {
    return edit_positions.current_channel;
}

// The field's text as the form and the cells show it, trailing blanks cut.
void field_text_of(int kind, char* out, std::size_t size) {
    const field_text field =
        format_channel_field(current_catalogue(), kind, group(), channel(), true);
    std::snprintf(out, size, "%s", field.text);
    // The test n > 0 comes first, so an all-blank field ends as an empty string without a read in
    // front of the buffer.
    for (std::size_t n = std::strlen(out); n > 0 && out[n - 1] == ' '; --n) out[n - 1] = '\0';
}

void draw_dialog(const transmit_dialog& d) {
    begin_dialog_redraw();
    const int w = dialog_window;
    ui::draw_titled_box(w, dialog_box_column, dialog_box_row, box_width, box_height, d.title);
    char line[96];
    std::snprintf(line, sizeof line, d.heading_format, core::message_text(d.first_heading),
                  core::message_text(d.second_heading));
    ui::put_text(w, d.heading_column, heading_row, line);
    ui::put_text(w, d.bracket_column, value_row, d.brackets);
    field_text_of(d.source_kind, line, sizeof line);
    ui::put_text(w, d.source_column, value_row, line);
    ui::show_key_help(w, d.key_help_normal, 0);
    ui::show_window(w);
}

// The stored value drawn into its cell of the cursor line.
void show_in_table_cell(int kind, int cells) {
    const field_text field =
        format_channel_field(catalogue::id_layout, kind, group(), channel(), false);
    char text[field_text_capacity + 1];
    // Width and precision are both the cell count, so a short value is padded and wipes what stood
    // in the cell, and a long one is cut before the next column.
    std::snprintf(text, sizeof text, "%-*.*s", cells, cells, field.text);
    ui::screen_put_text(table_columns[kind].x, table_first_row + edit_positions.cursor_line, text);
}

bool closes(int command) {
    return command == ui::command::escape || command == ui::command::alt_alone;
}

// A choice from the LV/MLV list taken as typed input; false (and the command
// 99 after Alt alone) when the list was left without one.
bool choose_from_list(char* text) {
    char buffer[8] = {};
    std::snprintf(buffer, sizeof buffer, "%-5.5s", text);
    if (!edit::run_tone_list(buffer)) {
        // Alt alone is replaced because closes() would otherwise end the whole dialog, not just
        // the list.
        if (ui::keyboard.command_code == ui::command::alt_alone)
            ui::keyboard.command_code = no_effect_command;
        return false;
    }
    std::memcpy(text, buffer, tone_cells);
    // A five-character cell fills all the copied bytes and brings no NUL of its own.
    text[tone_cells] = '\0';
    // The loop stores only on Enter, so a choice from the list needs no second key press.
    ui::keyboard.command_code = ui::command::enter;
    return true;
}

// Runs one transmit dialog until Enter stores or Esc/Alt leaves.
void run_transmit_dialog(const transmit_dialog& d, bool with_tone_list) {
    bool stored = false;
    open_dialog();
    for (;;) {
        draw_dialog(d);
        char text[field_text_capacity] = {};
        field_text_of(d.source_kind, text, sizeof text);
        ui::field_editor.space_cycles = 0;
        // Emptied and Enter: no transmit frequency, no transmit tone.
        int result = ui::edit_clearable_field(d.field_column, value_row, ui::colours.attr_dialog,
                                              d.cells, d.field_type, text);
        if (with_tone_list && ui::keyboard.command_code == ui::command::f2 &&
            choose_from_list(text))
            result = 1;
        // The "none" cell arrives as five spaces and is turned into an empty text with result 0
        // before the store. A text with fewer spaces does not match, since its NUL differs.
        if (with_tone_list && result > 0 && std::strncmp(text, "     ", tone_cells) == 0) {
            text[0] = '\0';
            result = 0;
        }
        const int command = ui::keyboard.command_code;
        if (closes(command)) break;
        // The next pass fills text from the receive field again, so typing that did not end with
        // Enter is dropped.
        if (command != ui::command::enter) continue;
        store_typed_field(current_catalogue(), d.target_kind, text, group(), channel(), result);
        stored = true;
        break;
    }
    close_dialog();
    if (stored) show_in_table_cell(d.target_kind, d.cells);
}

} // namespace

void run_transmit_frequency_dialog() {
    run_transmit_dialog(frequency_dialog, false);
}

void run_transmit_tone_dialog() {
    run_transmit_dialog(tone_dialog, true);
}

} // namespace edit
