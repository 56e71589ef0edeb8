/*
 * Shows the form for the timing values, choices and texts of five-tone signalling and runs it
 * until the user leaves. Every pass of the loop sets the help numbers, measures the columns,
 * redraws the whole picture and then reads either a field edit or a bare command. The result goes
 * to apply_command, which moves the selection, stores a typed text, steps a value or opens one of
 * the two sub-editors. The selected item is a reference into five_tone_editor, so it survives from
 * one run to the next. A typed text lives in a local buffer and reaches the settings only on
 * Enter.
 */
#include "signalling/five_tone_settings.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "model/model_table.hpp"
#include "signalling/five_tone_check.hpp"
#include "signalling/five_tone_code_list.hpp"
#include "signalling/five_tone_frequencies.hpp"
#include "signalling/five_tone_items.hpp"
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

// Holds the screen as it was on entry; it is the background of the editor's picture and is shown
// again at the end.
constexpr int under_window = 78;
constexpr int editor_window = 79;

constexpr int title_message = 768;
constexpr int box_column = 3;
constexpr int box_row = 3;
constexpr int box_height = 16;
constexpr int separator_row = 5;
constexpr int left_label_column = 5;
constexpr int first_left_row = 6;
constexpr int right_row_offset = 3; // item i of the right column is on row i - 3
constexpr int bracket_cells = 5;    // " : [" and "]"
constexpr int last_left_item = frequency_table_item;

constexpr std::int16_t help_context = 125;
constexpr std::int16_t first_help_topic = 211;
constexpr std::int16_t frequency_table_help_context = 1250;
constexpr std::int16_t code_list_help_context = 1251;
constexpr std::int16_t topic_list = 1000;

struct key_help_pair {
    int normal, shift;
};
constexpr key_help_pair stepped_keys{11, 5};
constexpr key_help_pair editor_keys{15, 0};
constexpr key_help_pair text_keys{13, 0};
constexpr key_help_pair number_keys{10, 4};
constexpr key_help_pair locked_keys{14, 0};

// Columns and widths for one picture. They follow from the message texts, units and cell counts,
// so nothing here is fixed in advance.
struct layout {
    int left_label_width = 0, right_label_width = 0;
    int box_width = 0;
    int divider_column = 0;
    int right_label_column = 0;
    int left_value_column = 0, right_value_column = 0;
};

// Does no range check; item must be a valid index into five_tone_items.
const five_tone_item& item_at(int item) {
    return five_tone_items[item];
}

bool on_left(int item) {
    return item <= last_left_item;
}

// Left items count down from row 6, so item 2 is on row 8. Right item 11 also lands on row 8,
// because 11 - 3 = 8.
int item_row(int item) {
    return on_left(item) ? first_left_row + item : item - right_row_offset;
}

int message_length(int message) {
    return static_cast<int>(std::strlen(core::message_text(message)));
}

// The widest label and the widest bracket part (brackets, cells and unit) of
// the items first..last; the items that open editors have no bracket part.
void measure_column(int first, int last, int& label_width, int& bracket_width) {
    label_width = 0;
    bracket_width = 0;
    for (int item = first; item <= last; ++item) {
        label_width = std::max(label_width, message_length(item_at(item).label));
        if (item_at(item).kind == item_kind::opens_editor) continue;
        const int unit = static_cast<int>(std::strlen(item_at(item).unit));
        // A field of 4 cells with a unit of 3 characters needs 5 + 4 + 3 = 12 cells.
        bracket_width = std::max(bracket_width, bracket_cells + item_cells(item) + unit);
    }
}

layout measure() {
    layout l;
    int left_brackets = 0, right_brackets = 0;
    measure_column(0, last_left_item, l.left_label_width, left_brackets);
    measure_column(first_right_item, code_list_item, l.right_label_width, right_brackets);
    // split is a helper position from which the divider and the right column are derived. With a
    // left label width of 20 and a left bracket width of 12 it is 35, which puts the divider in
    // column 38 and the right labels in column 40.
    const int split = l.left_label_width + left_brackets + 3;
    l.box_width = l.left_label_width + l.right_label_width + left_brackets + right_brackets + 7;
    l.divider_column = split + 3;
    l.right_label_column = split + 5;
    // The label starts in column 5 and " : [" takes 4 cells, hence the 9: with a label width of 20
    // the value starts in column 29. The right column keeps the same distance from its own label.
    l.left_value_column = l.left_label_width + 9;
    l.right_value_column = split + l.right_label_width + 9;
    return l;
}

int label_column(const layout& l, int item) {
    return on_left(item) ? left_label_column : l.right_label_column;
}
int label_width(const layout& l, int item) {
    return on_left(item) ? l.left_label_width : l.right_label_width;
}
int value_column(const layout& l, int item) {
    return on_left(item) ? l.left_value_column : l.right_value_column;
}

void draw_item(const layout& l, int item) {
    const five_tone_item& it = item_at(item);
    char line[128];
    // Padding to the column's label width lines the brackets up; the returned length is where the
    // bracket part is appended.
    int used = std::snprintf(line, sizeof line, "%-*s", label_width(l, item),
                             core::message_text(it.label));
    if (it.kind != item_kind::opens_editor) {
        char brackets[48];
        ui::empty_brackets(brackets, sizeof brackets, item_cells(item), true);
        std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used), "%s%s", brackets,
                      it.unit);
    }
    ui::put_text(editor_window, label_column(l, item), item_row(item), line);
    char value[64];
    item_text(item, value, sizeof value);
    // Cuts a text longer than its field so that it can't overwrite the closing bracket. For a
    // shorter text the minimum picks its own end, and the write changes nothing.
    value[std::min<std::size_t>(std::strlen(value), static_cast<std::size_t>(item_cells(item)))] =
        '\0';
    ui::put_text(editor_window, value_column(l, item), item_row(item), value);
}

// The order of the tests matters: a locked item gets the locked keys whatever its kind, and a
// stepped item is caught before its kind is looked at.
key_help_pair keys_of(int item) {
    const five_tone_item& it = item_at(item);
    if (item_locked(item)) return locked_keys;
    if (item_is_stepped(item)) return stepped_keys;
    if (it.kind == item_kind::opens_editor) return editor_keys;
    if (it.kind == item_kind::text) return text_keys;
    return number_keys;
}

void highlight(const layout& l, int item) {
    const std::uint8_t select = ui::colours.attr_select;
    // An item that opens an editor has no brackets, so its bar covers just the words. Other bars
    // run the full label width, up to the brackets.
    const int width = item_at(item).kind == item_kind::opens_editor
                          ? message_length(item_at(item).label)
                          : label_width(l, item);
    ui::set_cell_attrs(editor_window, label_column(l, item), item_row(item), select, width);
    // Starts on the "[" one cell left of the value; the 2 extra cells are the brackets, so a
    // 4-cell value gets 6 highlighted cells.
    if (item_is_stepped(item) || item_locked(item))
        ui::set_cell_attrs(editor_window, value_column(l, item) - 1, item_row(item), select,
                           item_cells(item) + 2);
}

void draw_editor(const layout& l, int current) {
    begin_editor_picture(editor_window, under_window);
    ui::draw_titled_box(editor_window, box_column, box_row, l.box_width, box_height, title_message);
    // The length 3 + 16 - 5 = 14 takes the divider from row 5 to row 18, the bottom line of the
    // box.
    ui::draw_bracket_line(editor_window, l.divider_column, separator_row,
                          box_row + box_height - separator_row,
                          ui::line_patterns::column_under_title, true);
    for (int item = 0; item < five_tone_item_count; ++item) draw_item(l, item);
    highlight(l, current);
    const key_help_pair keys = keys_of(current);
    ui::show_key_help(editor_window, keys.normal, keys.shift);
    ui::show_window(editor_window);
}

// The two items that open editors have a help context of their own and share one topic. For the
// others the topic is 211 plus the item, so item 4 gives 215; reordering the items would shift
// their help texts.
void set_help_numbers(int item) {
    auto& program = core::program;
    if (item == frequency_table_item) {
        program.help_context = frequency_table_help_context;
        program.help_topic = topic_list;
    } else if (item == code_list_item) {
        program.help_context = code_list_help_context;
        program.help_topic = topic_list;
    } else {
        program.help_context = help_context;
        program.help_topic = static_cast<std::int16_t>(first_help_topic + item);
    }
}

// A shown number padded wider than its field (an off text longer than the
// field sets the padding) starts the field without the padding.
void fit_to_cells(char* text, int cells) {
    std::size_t skip = 0;
    while (std::strlen(text + skip) > static_cast<std::size_t>(cells) && text[skip] == ' ') ++skip;
    // The ranges overlap, hence memmove; the extra byte carries the terminator along. With 4
    // cells, "   12" becomes "  12": the loop stops as soon as the text fits, so the remaining
    // padding stays.
    std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

void apply_command(int& item, int command, const char* text) {
    switch (command) {
        case ui::command::enter:
            // Returning here leaves the selection on the item, so the user comes back to the line
            // the sub-editor was opened from.
            if (item == frequency_table_item) return run_five_tone_frequency_table();
            if (item == code_list_item) return run_five_tone_code_list();
            // Has to come before the selection moves, since the text belongs to the item that was
            // edited.
            if (item_has_field(item)) store_item_text(item, text);
            item = (item + 1) % five_tone_item_count;
            return;
        case ui::command::down:
            item = (item + 1) % five_tone_item_count;
            return;
        case ui::command::up:
            // Adding the count first keeps the remainder from going negative: from item 0 this
            // leads to the last item.
            item = (item + five_tone_item_count - 1) % five_tone_item_count;
            return;
        case ui::command::left:
        case ui::command::right:
            item = item_in_other_column(item);
            return;
        default:
            step_item(item, command);
            return;
    }
}

// Leaving: the code check decides, unless the program is ending anyway.
bool may_leave() {
    // Tested first so that a program that is ending isn't held up by the code check.
    if (core::program.quit_requested) return true;
    // The check runs before the command code is compared, so the comparison sees the code as the
    // check left it.
    return check_five_tone_codes() == code_check::go_on ||
           ui::keyboard.command_code == ui::command::escape;
}

} // namespace

// Items 3 and 12 share row 9 and lead to each other. The last three items have no neighbour on the
// left, so they go to the lowest left item.
int item_in_other_column(int item) {
    if (item <= last_left_item) return item + first_right_item;
    if (item <= last_left_item + first_right_item) return item - first_right_item;
    return last_left_item;
}

void run_five_tone_settings_editor() {
    ui::save_window(under_window);
    int& item = five_tone_editor.current_item;
    // The index outlives the run, so it is brought back into range before it is used on the item
    // table.
    if (item < 0 || item >= five_tone_item_count) item = 0;
    for (;;) {
        set_help_numbers(item);
        const layout l = measure();
        draw_editor(l, item);
        char text[64] = {};
        int command = 0;
        if (item_has_field(item)) {
            item_text(item, text, sizeof text);
            fit_to_cells(text, item_cells(item));
            const int type = item_at(item).kind == item_kind::text ? ui::field_type::name
                                                                   : ui::field_type::decimal;
            // Set before each edit because the setting is shared: the frequency table editor
            // switches it to 0.
            ui::field_editor.space_cycles = 1;
            const auto edit = item_holds_none(item) ? ui::edit_clearable_field : ui::edit_field;
            edit(value_column(l, item), item_row(item), ui::colours.attr_dialog, item_cells(item),
                 type, text);
            // Kept in a local, because the code check may read keys of its own before the command
            // is used.
            command = ui::keyboard.command_code;
        } else {
            command = ui::read_command();
        }
        if (closes_editor(command)) {
            // Staying open starts a new pass, which rereads the stored value, so a text typed
            // before the refused exit is dropped.
            if (!may_leave()) continue;
            // Puts back the command that closed the editor, so the caller sees that one and not a
            // key read during the check.
            ui::keyboard.command_code = static_cast<std::int16_t>(command);
            break;
        }
        apply_command(item, command, text);
        // A sub-editor or a store can end with the program quitting; the loop then stops without
        // asking for another key.
        if (core::program.quit_requested) break;
    }
    ui::show_window(under_window);
}

} // namespace signalling
