/*
 * Lets the user choose from a help list in a box that shows eight entries at a time. show_list
 * redraws the whole box, reads one command, and either returns a result or lets move_selection
 * change the position before the next redraw. The position belongs to the caller and is changed in
 * place, so after Enter it tells which entry was chosen. The two first_after functions work out
 * the scroll offset for a list that is opened again with a given entry selected.
 */
#include <algorithm>
#include <cstring>

#include "core/text/messages.hpp"
#include "help/help_views.hpp"
#include "help/help_windows.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace help {
namespace {

constexpr int box_left = 22, box_right = 63;
constexpr int box_top = 8, box_bottom = 17;
constexpr int divider_column = 61;
constexpr int arrow_column = 62;
// The 37 cells of an entry cover columns 24 to 60 and end just before the divider at 61, so these
// values have to change together.
constexpr int entry_column = 24;
constexpr int entry_width = 37;
constexpr int first_entry_row = box_top + 1;
constexpr int visible_entries = 8;
constexpr int last_entry_row = first_entry_row + visible_entries - 1;
constexpr char up_arrow[] = "\x1e";
constexpr char down_arrow[] = "\x1f";

// Contexts whose long lists keep the second window of eight after F1.
constexpr int second_window_contexts[] = {123, 125};

// Row r shows entry position.first + r. The count test keeps rows past the last entry from showing
// unused slots; they get an empty text instead.
void draw_entries(int w, const help_list& list, const list_position& position) {
    for (int r = 0; r < visible_entries; ++r) {
        const int a = position.first + r;
        const char* text =
            a < list.count ? list.entries[static_cast<std::size_t>(a)].text.data() : "";
        const std::uint8_t attr =
            a == position.selected ? ui::colours.attr_select : ui::colours.attr_help;
        ui::put_text_cells(w, entry_column, first_entry_row + r, entry_width, text);
        ui::set_cell_attrs(w, entry_column, first_entry_row + r, attr, entry_width);
    }
    ui::put_text(w, arrow_column, first_entry_row, position.first > 0 ? up_arrow : " ");
    ui::put_text(w, arrow_column, last_entry_row,
                 position.first + visible_entries < list.count ? down_arrow : " ");
}

void draw_list(const help_list& list, const list_position& position) {
    ui::save_window(viewer_window);
    ui::copy_window(viewer_window, viewer_saved_window);
    ui::draw_box(viewer_window, box_left, box_top, box_right - box_left + 1,
                 box_bottom - box_top + 1, ui::colours.attr_help);
    ui::draw_bracket_line(viewer_window, divider_column, box_top, box_bottom - box_top + 1,
                          ui::line_patterns::double_down, true);
    // The zeroed extra byte keeps the heading terminated when strncpy cuts a message at 37
    // characters. Without a heading number the text stays empty.
    char heading[entry_width + 1] = {};
    if (list.heading >= 0) std::strncpy(heading, core::message_text(list.heading), entry_width);
    ui::put_text(viewer_window, entry_column, box_top, heading);
    draw_entries(viewer_window, list, position);
    const int normal = list.context == top_context ? view_key_help::top_list : view_key_help::list;
    ui::show_key_help(viewer_window, normal, view_key_help::box_shift);
    ui::show_window(viewer_window);
}

// Down and up scroll by no more than is needed to show the selection: with first 0, going down
// from entry 7 selects 8 and moves first to 1. With a count of 0 the selection stays at 0.
void move_selection(list_position& p, int code, int count) {
    switch (code) {
        case ui::command::down:
        case ui::command::f2:
            if (p.selected < count - 1) ++p.selected;
            if (p.selected > p.first + visible_entries - 1)
                p.first = p.selected - (visible_entries - 1);
            break;
        case ui::command::up:
        case ui::command::previous_value:
            if (p.selected > 0) --p.selected;
            if (p.selected < p.first) p.first = p.selected;
            break;
        case ui::command::home:
            p.selected = 0;
            p.first = 0;
            break;
        case ui::command::end:
            p.selected = std::max(count - 1, 0);
            // With 20 entries the offset becomes 12, which shows entries 12 to 19; a list that
            // fits the box stays at offset 0.
            p.first = count > visible_entries ? count - visible_entries : 0;
            break;
        default:
            break;
    }
}

} // namespace

int show_list(const help_list& list, list_position& position) {
    for (;;) {
        draw_list(list, position);
        const int code = ui::read_command();
        if (code == ui::command::escape || code == ui::command::alt_alone) return code;
        if (is_help_key(code)) return ui::command::global_function_ran;
        // Enter on an empty list is passed on to move_selection, which ignores it, so a caller
        // that receives Enter can rely on there being an entry.
        if (code == ui::command::enter && list.count > 0) return code;
        move_selection(position, code, list.count);
    }
}

int first_after_list(int context, int selected, int count) {
    if (selected < visible_entries) return 0;
    const bool second_window =
        std::find(std::begin(second_window_contexts), std::end(second_window_contexts), context) !=
        std::end(second_window_contexts);
    // Of the 20 entries of context 123, entry 10 gives offset 8, while entry 17 gives 12 through
    // the line below.
    if (second_window && selected < 2 * visible_entries) return visible_entries;
    return std::max(count - visible_entries, 0);
}

// Pages through the list in groups of eight, except that an incomplete last group is filled up
// from the entries before it: of 21 entries, entry 10 gives offset 8 and entry 18 gives 13.
int first_after_topic_box(int selected, int count) {
    if (selected < visible_entries) return 0;
    if (selected < count - count % visible_entries)
        return visible_entries * (selected / visible_entries);
    return std::max(count - visible_entries, 0);
}

} // namespace help
