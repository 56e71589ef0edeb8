/*
 * Shows the sixteen codes in two columns of eight and lets the user edit one at a time. Each pass
 * of the loop measures the labels, redraws the whole list from the image, edits a copy of the
 * current code and then acts on the key that ended the field. Enter is the one key that stores the
 * copy; after the others the next pass reads the image again and the typed text is gone. The
 * current code lives in shared state, so reopening the list returns to it.
 */
#include "signalling/five_tone_code_list.hpp"

#include <cstdio>

#include "core/text/messages.hpp"
#include "model/model_table.hpp"
#include "signalling/five_tone_codes.hpp"
#include "signalling/two_tone_five_tone_forms.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace signalling {
namespace {

// The picture beneath the list is kept in the first window and shown again at the end; the list is
// drawn in the second.
constexpr int under_window = 82;
constexpr int list_window = 83;

constexpr int title_message = 774;
constexpr int first_left_label = 775;  // codes 0-7
constexpr int first_right_label = 783; // codes 8-15
constexpr int box_column = 5;
constexpr int box_row = 5;
constexpr int box_height = 12;
constexpr int separator_row = 7;
constexpr int first_code_row = 8;
constexpr int left_label_column = 7;
constexpr int key_help_normal = 19;
constexpr std::int16_t help_context = 1251;
constexpr std::int16_t first_help_topic = 232;

// Columns that depend on the label texts; everything else about the list's position is constant.
struct layout {
    int left_label_width = 0, right_label_width = 0;
    int box_width = 0;
    int divider_column = 0;
    int left_code_column = 0;
    int right_label_column = 0, right_code_column = 0;
};

int widest_label(int first) {
    int labels[long_five_tone_codes];
    for (int i = 0; i < long_five_tone_codes; ++i) labels[i] = first + i;
    return ui::widest_message(labels, long_five_tone_codes);
}

// Places both columns from the widest labels. With widths 10 and 12, the box is 74 wide, the
// divider is in column 43, the left codes start in column 21, the right labels in 45 and the right
// codes in 61. Each code column lies four cells after the end of its label, to fall inside the
// brackets.
layout measure() {
    layout l;
    l.left_label_width = widest_label(first_left_label);
    l.right_label_width = widest_label(first_right_label);
    l.box_width = l.left_label_width + l.right_label_width + 52;
    l.divider_column = l.left_label_width + 33;
    l.left_code_column = l.left_label_width + 11;
    l.right_label_column = l.left_label_width + 35;
    l.right_code_column = l.left_label_width + l.right_label_width + 39;
    return l;
}

bool on_left(int code) {
    return code < long_five_tone_codes;
}

// Codes that differ by eight share a row: codes 3 and 11 both get row 11.
int code_row(int code) {
    return first_code_row + code % long_five_tone_codes;
}

int label_column(const layout& l, int code) {
    return on_left(code) ? left_label_column : l.right_label_column;
}

int label_width(const layout& l, int code) {
    return on_left(code) ? l.left_label_width : l.right_label_width;
}

int code_column(const layout& l, int code) {
    return on_left(code) ? l.left_code_column : l.right_code_column;
}

// The label and the empty brackets go down first as one line, then the code over the blanks; in
// the other order the blanks would wipe out the code.
void draw_code(const layout& l, int code) {
    const int label =
        on_left(code) ? first_left_label + code : first_right_label + code - long_five_tone_codes;
    char brackets[32];
    ui::empty_brackets(brackets, sizeof brackets, static_cast<int>(five_tone_code_length(code)),
                       true);
    // The label is padded to the widest of its column, so that the brackets line up whatever the
    // label's own length.
    char line[128];
    std::snprintf(line, sizeof line, "%-*s%s", label_width(l, code), core::message_text(label),
                  brackets);
    ui::put_text(list_window, label_column(l, code), code_row(code), line);
    char text[long_five_tone_code_length + 1];
    read_five_tone_code(code, text);
    ui::put_text(list_window, code_column(l, code), code_row(code), text);
}

void draw_list(const layout& l, int current) {
    begin_editor_picture(list_window, under_window);
    ui::draw_titled_box(list_window, box_column, box_row, l.box_width, box_height, title_message);
    ui::draw_bracket_line(list_window, l.divider_column, separator_row, box_height - 2,
                          ui::line_patterns::column_under_title, true);
    for (int code = 0; code < five_tone_code_count; ++code) draw_code(l, code);
    // The current code is marked by its label alone.
    ui::set_cell_attrs(list_window, label_column(l, current), code_row(current),
                       ui::colours.attr_select, label_width(l, current));
    ui::show_key_help(list_window, key_help_normal, 0);
    ui::show_window(list_window);
}

void apply_command(int& code, int command, const char* text, int input_result) {
    switch (command) {
        case ui::command::enter:
            // A result of -1 stores nothing, but the selection still moves on.
            if (input_result != -1) store_five_tone_code(code, text);
            code = (code + 1) % five_tone_code_count;
            return;
        case ui::command::down:
            code = (code + 1) % five_tone_code_count;
            return;
        case ui::command::up:
            // Adding the count first keeps the remainder from going negative: from code 0, (0 + 16
            // - 1) % 16 gives 15.
            code = (code + five_tone_code_count - 1) % five_tone_code_count;
            return;
        case ui::command::left:
        case ui::command::right:
            // Both keys do the same, as there are just two columns: code 3 goes to 11 and code 11
            // to 3.
            code = on_left(code) ? code + long_five_tone_codes : code - long_five_tone_codes;
            return;
        default:
            return;
    }
}

} // namespace

void run_five_tone_code_list() {
    int& code = five_tone_code_list.current_code;
    // The kept number indexes the image, so one out of range is replaced before use.
    if (code < 0 || code >= five_tone_code_count) code = 0;
    ui::save_window(under_window);
    for (;;) {
        core::program.help_context = help_context;
        // Set inside the loop because each code has its own topic: code 5 gives 237.
        core::program.help_topic = static_cast<std::int16_t>(first_help_topic + code);
        const layout l = measure();
        draw_list(l, code);
        // Sized for the long codes, so it also takes the short ones.
        char text[long_five_tone_code_length + 1] = {};
        read_five_tone_code(code, text);
        const int type = model::is_eight_channel_model() ? ui::field_type::five_tone_hex
                                                         : ui::field_type::five_tone_code;
        ui::field_editor.space_cycles = 1;
        const int input_result =
            ui::edit_clearable_field(code_column(l, code), code_row(code), ui::colours.attr_dialog,
                                     static_cast<int>(five_tone_code_length(code)), type, text);
        const int command = ui::keyboard.command_code;
        // Leaving comes before the command is applied, so text typed but not entered is dropped.
        if (closes_editor(command)) break;
        apply_command(code, command, text, input_result);
    }
    ui::show_window(under_window);
}

} // namespace signalling
