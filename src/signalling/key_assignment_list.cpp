/*
 * Runs a pop-up list as a loop of draw, read command and move. The entries are first collected as
 * table indices, then list_view adds the box and column sizes measured from their names. From
 * there a selection is a position in the entries, not a table index, and is turned into a code
 * only when Enter returns it. The screen is saved once before the loop; each frame is built on
 * that copy, and both ways out of the loop show it again.
 */
#include "signalling/key_assignment_list.hpp"

#include <algorithm>
#include <cstring>

#include "core/text/messages.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace signalling {
namespace {

// The right column can hold indices 13-28, at most 16 entries; from text offset 3 the last one
// lands at offset 18, within the box height of 20.
constexpr int last_left_function = 12; // indices 0-12 form the left column
constexpr int title_message = 227;
constexpr int first_name_message = 228;
constexpr int help_context = 1210, first_help_topic = 120;

// Placement of the two kinds of list.
constexpr int function_box_x = 6, function_box_y = 1, function_box_height = 20;
// The 11 cells are 3 before the left column, the gap of 5 and 3 after the right column. A change
// to text_offset_x or column_gap must be carried over here.
constexpr int function_box_margin = 11; // width = c1 + c2 + this
constexpr int column_gap = 5;           // from the end of the left column to the right one
constexpr int extra_box_x = 12, extra_box_y = 5, extra_box_height = 7;
constexpr int extra_box_margin = 6;
constexpr int text_offset_x = 3, text_offset_y = 3;
constexpr int function_help_normal = 43, function_help_shift = 0;
constexpr int extra_help_normal = 44, extra_help_shift = 5;

constexpr int screen_window = 56; // the screen under the list
constexpr int list_window = 57;

// Keeps a pointer to the entries, so they must outlive the view.
struct list_view {
    const key_list_entries* entries;
    bool extra_choice;
    int x, y, width, height;
    int left_width, right_width;
};

int entry_message(const list_view& v, int entry) {
    const int index = v.entries->index[entry];
    return v.extra_choice ? extra_choices[index].message : key_functions[index].message;
}

std::uint8_t entry_code(const list_view& v, int entry) {
    const int index = v.entries->index[entry];
    return v.extra_choice ? extra_choices[index].value : key_functions[index].code;
}

// Covers entries first up to but not including last; an empty range gives 0.
int widest_entry(const list_view& v, int first, int last) {
    int widest = 0;
    for (int e = first; e < last; ++e)
        widest = std::max(widest,
                          static_cast<int>(std::strlen(core::message_text(entry_message(v, e)))));
    return widest;
}

list_view view_of(const key_list_entries& entries, bool extra_choice) {
    // The entries and the list kind must be set before any width is measured, since widest_entry
    // reads both through the view.
    list_view v{&entries, extra_choice, 0, 0, 0, 0, 0, 0};
    if (extra_choice) {
        v.left_width = widest_entry(v, 0, entries.count);
        v.x = extra_box_x;
        v.y = extra_box_y;
        v.width = v.left_width + extra_box_margin;
        v.height = extra_box_height;
        return v;
    }
    v.left_width = widest_entry(v, 0, entries.left_count);
    v.right_width = entries.two_columns ? widest_entry(v, entries.left_count, entries.count) : 0;
    v.x = function_box_x;
    v.y = function_box_y;
    v.width = v.left_width + v.right_width + function_box_margin;
    v.height = function_box_height;
    return v;
}

// Screen cell of an entry and the width of its column.
struct entry_cell {
    int x, y, width;
};

// With left_count 10 and left_width 20, entry 12 is row 2 of the right column, at x = 6 + 3 + 20 +
// 5 = 34 and y = 1 + 3 + 2 = 6. In a one-column list left_count equals count, so the right branch
// is not taken.
entry_cell cell_of(const list_view& v, int entry) {
    const bool right = entry >= v.entries->left_count;
    const int row = right ? entry - v.entries->left_count : entry;
    const int x = v.x + text_offset_x + (right ? v.left_width + column_gap : 0);
    return {x, v.y + text_offset_y + row, right ? v.right_width : v.left_width};
}

void draw_list(const list_view& v, int selected) {
    const int w = list_window;
    ui::save_window(w);
    // Starting from the saved screen removes the previous frame's highlight.
    ui::copy_window(w, screen_window);
    ui::draw_titled_box(w, v.x, v.y, v.width, v.height, title_message);
    for (int e = 0; e < v.entries->count; ++e) {
        const entry_cell c = cell_of(v, e);
        ui::put_text(w, c.x, c.y, core::message_text(entry_message(v, e)));
    }
    const entry_cell c = cell_of(v, selected);
    // The bar takes the column's width, not the name's, so it keeps its size as it moves within a
    // column.
    ui::set_cell_attrs(w, c.x, c.y, ui::colours.attr_select, c.width);
    if (v.extra_choice)
        ui::show_key_help(w, extra_help_normal, extra_help_shift);
    else
        ui::show_key_help(w, function_help_normal, function_help_shift);
    ui::show_window(w);
}

int opening_entry(const list_view& v, std::uint8_t assigned) {
    for (int e = 0; e < v.entries->count; ++e)
        if (entry_code(v, e) == assigned) return e;
    return 0;
}

} // namespace

key_list_entries function_list_entries(const key_context& context) {
    key_list_entries list;
    list.two_columns = context.mobile || !context.eight_channel;
    for (int i = 0; i < key_function_count; ++i) {
        if (!function_available(i, context)) continue;
        list.index[list.count++] = i;
        // Indices rise, so the left entries come first and left_count stops growing after index
        // 12: if 10 of the first 13 functions are available, it stays at 10. In one column it
        // follows count to the end.
        if (!list.two_columns || i <= last_left_function) list.left_count = list.count;
    }
    return list;
}

key_list_entries extra_choice_list_entries() {
    key_list_entries list;
    for (int i = 0; i < extra_choice_count; ++i) list.index[list.count++] = i;
    list.left_count = list.count;
    return list;
}

// Up and Down run through both columns as one ring. Left and Right do the same thing: they cross
// to the other column at the same row, or at its last row if it is shorter. With 24 entries and 10
// on the left, entry 3 goes to 13, and entry 22 (row 12) goes to 9.
int move_list_selection(const key_list_entries& list, int selected, int command) {
    // Avoids a modulo by zero below.
    if (list.count == 0) return 0;
    switch (command) {
        case ui::command::up:
            return (selected + list.count - 1) % list.count;
        case ui::command::down:
            return (selected + 1) % list.count;
        case ui::command::left:
        case ui::command::right: {
            if (!list.two_columns) return selected;
            const int right_count = list.count - list.left_count;
            const bool in_right = selected >= list.left_count;
            const int row = in_right ? selected - list.left_count : selected;
            const int other_count = in_right ? list.left_count : right_count;
            // An empty column has no last row; the clamp would give -1.
            if (other_count == 0) return selected;
            const int other_row = std::min(row, other_count - 1);
            return in_right ? other_row : list.left_count + other_row;
        }
        default:
            return selected;
    }
}

std::uint8_t run_key_function_list(std::uint8_t assigned, const key_context& context,
                                   bool extra_choice_row) {
    const key_list_entries entries =
        extra_choice_row ? extra_choice_list_entries() : function_list_entries(context);
    if (entries.count == 0) return assigned;
    const list_view v = view_of(entries, extra_choice_row);
    int selected = opening_entry(v, assigned);
    // Must come before the first draw_list, or the saved screen would contain the list itself.
    ui::save_window(screen_window);
    for (;;) {
        core::program.help_context = help_context;
        // Help follows the highlighted entry, so this is set again before each command is read:
        // message 231 gives topic 120 + 231 - 228 = 123. It relies on topics and name messages
        // running in the same order.
        core::program.help_topic = static_cast<std::int16_t>(
            first_help_topic + entry_message(v, selected) - first_name_message);
        draw_list(v, selected);
        const int command = ui::read_command();
        if (command == ui::command::enter) {
            ui::show_window(screen_window);
            return entry_code(v, selected);
        }
        if (command == ui::command::escape || command == ui::command::alt_alone) {
            ui::show_window(screen_window);
            return assigned;
        }
        selected = move_list_selection(entries, selected, command);
    }
}

} // namespace signalling
