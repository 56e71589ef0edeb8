/*
 * Lets the user assign functions to the radio's keys, one row for each key the current model class
 * has. The codes sit in the radio image and are changed in place, so there is no separate store
 * step and Esc doesn't undo anything. The editor draws the rows, reads a command and passes it
 * with the typed character to apply_key_command, whose false result ends the loop. The selected
 * row and the position of the letter search are shared through key_assignment.
 */
#include "signalling/key_assignment.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "model/image_layout.hpp"
#include "model/key_positions.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "signalling/key_assignment_functions.hpp"
#include "signalling/key_assignment_list.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace signalling {
namespace {

constexpr int box_x = 6, box_y = 3;
constexpr int box_margin = 9;     // width = lw + vw + this
constexpr int box_extra_rows = 4; // height = rows + this
constexpr int title_message = 196;
constexpr int first_row_y = 6;
constexpr int label_x = 8;
constexpr int bracket_offset = 11; // "[" at lw + this
constexpr int help_context = 121;
constexpr int key_help_normal = 42, key_help_shift = 5;
constexpr std::uint16_t f2_key_char = 60; // F2 reads as "<"; Space as " "

constexpr int first_name_message = 228, last_name_message = 256;
// Message 256 also ends the range of function names, so its width counts in both measurements.
constexpr int extra_messages[] = {256, 257, 258};

constexpr int screen_window = 54; // the screen under the editor
constexpr int editor_window = 55;

model::key_row_list current_rows() {
    return model::key_rows_of(model::current_key_model_class());
}

// Returns a reference into the image, so assigning to it changes the radio data at once. The extra
// choice's slot is a marker, not an index, and has its own byte outside the key table.
std::uint8_t& stored_code(const model::key_row& row) {
    const std::size_t offset = row.slot == model::extra_choice_slot ? model::extra_choice_byte
                                                                    : model::key_table + row.slot;
    return model::radio.image[offset];
}

int value_message(const model::key_row& row) {
    const std::uint8_t code = stored_code(row);
    if (row.slot == model::extra_choice_slot)
        return extra_choices[extra_choice_index_of(code)].message;
    return key_code_message(code, model::is_mobile_model());
}

struct editor_layout {
    int label_width;
    int value_width;
    int extra_width;
};

// Measures all function names, not just the assigned ones, so the brackets keep their width while
// the user steps through the values.
editor_layout layout_of(const model::key_row_list& rows) {
    editor_layout l{0, 0, 0};
    for (int r = 0; r < rows.count; ++r)
        l.label_width = std::max(
            l.label_width, static_cast<int>(std::strlen(core::message_text(rows.rows[r].label))));
    for (int m = first_name_message; m <= last_name_message; ++m)
        l.value_width =
            std::max(l.value_width, static_cast<int>(std::strlen(core::message_text(m))));
    l.extra_width = ui::widest_message(extra_messages, static_cast<int>(std::size(extra_messages)));
    return l;
}

int value_cells(const editor_layout& l, const model::key_row& row) {
    return row.slot == model::extra_choice_slot ? l.extra_width : l.value_width;
}

// The box holds the widest bracket of its rows: the extra choice's values may
// be longer than every function name.
int widest_value_cells(const model::key_row_list& rows, const editor_layout& l) {
    int widest = 0;
    for (int r = 0; r < rows.count; ++r) widest = std::max(widest, value_cells(l, rows.rows[r]));
    return widest;
}

// The bracket part starts right after the padded label and opens with three cells before the "[".
// With a label width of 10 the "[" is in column 21 and the value starts in column 22.
void draw_row(int w, const editor_layout& l, const model::key_row& row, int y) {
    char line[128];
    std::snprintf(line, sizeof line, "%-*s", l.label_width, core::message_text(row.label));
    ui::put_text(w, label_x, y, line);
    ui::empty_brackets(line, sizeof line, value_cells(l, row), true);
    ui::put_text(w, label_x + l.label_width, y, line);
    ui::put_text(w, l.label_width + bracket_offset + 1, y, core::message_text(value_message(row)));
}

void draw_editor(const model::key_row_list& rows, const editor_layout& l) {
    const int w = editor_window;
    ui::save_window(w);
    ui::copy_window(w, screen_window);
    ui::draw_titled_box(w, box_x, box_y, l.label_width + widest_value_cells(rows, l) + box_margin,
                        rows.count + box_extra_rows, title_message);
    for (int r = 0; r < rows.count; ++r) draw_row(w, l, rows.rows[r], first_row_y + r);
    // Needs key_assignment.row to be a valid row; the editor limits it before the first picture
    // and apply_key_command keeps it in range.
    const model::key_row& current = rows.rows[key_assignment.row];
    const int y = first_row_y + key_assignment.row;
    ui::set_cell_attrs(w, label_x, y, ui::colours.attr_select, l.label_width);
    // Covers the value and both brackets, hence the 2 extra cells.
    ui::set_cell_attrs(w, l.label_width + bracket_offset, y, ui::colours.attr_select,
                       value_cells(l, current) + 2);
    ui::show_key_help(w, key_help_normal, key_help_shift);
    ui::show_window(w);
}

bool is_letter_or_digit(std::uint16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A search begun on one row must not go on in another, so each move starts it afresh.
void move_to(int row) {
    key_assignment.row = row;
    key_assignment.search_position = 0;
}

} // namespace

bool apply_key_command(int command, std::uint16_t key_char) {
    const model::key_row_list rows = current_rows();
    auto& s = key_assignment;
    // The row is kept between calls while the number of rows depends on the model, so an old row
    // may lie past the end.
    s.row = std::clamp(s.row, 0, rows.count - 1);
    const model::key_row& row = rows.rows[s.row];
    const bool extra_row = row.slot == model::extra_choice_slot;
    // The key context depends on whether this is the last row of the list, so the order of the
    // rows has a meaning here.
    const key_context context = current_key_context(s.row == rows.count - 1);
    std::uint8_t& code = stored_code(row);

    // A letter or digit searches for a value and advances the search position. There is no return,
    // so the command that came with the character is still handled below.
    if (is_letter_or_digit(key_char)) {
        const char typed = static_cast<char>(key_char);
        code = extra_row ? search_extra_choice(code, typed, s.search_position)
                         : search_key_code(code, context, typed, s.search_position);
    }
    // F2 and Space arrive as the same command and differ only in the character. F2 opens the list
    // here; Space falls through to the switch and steps the value.
    if (command == ui::command::f2 && key_char == f2_key_char) {
        code = run_key_function_list(code, context, extra_row);
        // Leaving the program from inside the list unwinds the editor too.
        return core::program.quit_requested == 0;
    }
    switch (command) {
        case ui::command::f2:
        // The command is passed on because it carries the direction of the step.
        case ui::command::previous_value:
            code = extra_row ? step_extra_choice(code, command)
                             : step_key_code(code, context, command);
            break;
        // Enter has nothing to store, since the code is already in the image; like Down it moves
        // on, and from the last row to the first.
        case ui::command::enter:
        case ui::command::down:
            move_to((s.row + 1) % rows.count);
            break;
        case ui::command::up:
            move_to((s.row + rows.count - 1) % rows.count);
            break;
        case ui::command::escape:
        case ui::command::alt_alone:
            return false;
        default:
            break;
    }
    return true;
}

void key_assignment_editor() {
    const model::key_row_list rows = current_rows();
    const editor_layout l = layout_of(rows);
    // Needed before the loop, because the help topic and the picture use the row before
    // apply_key_command has had a chance to limit it.
    key_assignment.row = std::min(key_assignment.row, rows.count - 1);
    ui::save_window(screen_window);
    for (;;) {
        // Set on every pass because the help topic follows the selected row.
        core::program.help_context = help_context;
        core::program.help_topic =
            static_cast<std::int16_t>(rows.rows[key_assignment.row].help_topic);
        draw_editor(rows, l);
        const int command = ui::read_command();
        if (!apply_key_command(command, ui::keyboard.key_char)) break;
    }
    // Reached after Esc, a lone Alt or a quit from within the function list; the screen is put
    // back in each case.
    ui::show_window(screen_window);
}

} // namespace signalling
