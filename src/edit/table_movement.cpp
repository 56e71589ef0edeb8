#include "edit/table_movement.hpp"

#include "edit/main_table.hpp"
#include "model/channel_record.hpp"
#include "model/model_table.hpp"
#include "state/edit_state.hpp"
#include "ui/command.hpp"

namespace edit {
namespace {

// The actions the movement table is made of.
enum class move : std::uint8_t {
    nothing,
    up_scrolling,      // to the group line on channel 0, scrolls on line 0
    up_to_group_line,  // to the group line on channel 0, no scrolling
    up_within,         // one line up while not on line 0
    down_scrolling,    // leaves the group line; scrolls on line 15 up to channel 127
    down_wide,         // leaves the group line; down to line 15
    down_to_7,         // down to line 7
    down_to_15,        // down to line 15
    page_up_full,      // 16 channels earlier, or the top
    page_down_full,    // 16 channels later, or the bottom
    top,               // channel 0 on line 0
    bottom_127,        // channel 127 on line 15
    bottom_15,         // channel 15 on line 15
    bottom_7,          // channel 7 on line 7
    group_list_up,     // previous group (0 wraps to 7), stops at the wide-group count
    group_list_down,   // next group up to 7
    group_list_first,  // the first group that is not wide
    group_list_last,   // group 7
    next_group_of_128, // 127 wraps to 0
    previous_group_of_128,
    next_group_of_8, // 7 wraps to 0
    previous_group_of_8,
};

constexpr int mode_count = 5;
struct movement_rule {
    std::int16_t command;
    move by_mode[mode_count]; // full, full wide, 8-ch, 8-ch wide, group list
};

constexpr movement_rule movement_rules[] = {
    {ui::command::up,
     {move::up_scrolling, move::up_to_group_line, move::up_within, move::up_within,
      move::group_list_up}},
    {ui::command::down,
     {move::down_scrolling, move::down_wide, move::down_to_7, move::down_to_15,
      move::group_list_down}},
    {ui::command::page_up,
     {move::page_up_full, move::top, move::top, move::top, move::group_list_first}},
    {ui::command::page_down,
     {move::page_down_full, move::bottom_15, move::bottom_7, move::bottom_15,
      move::group_list_last}},
    {ui::command::home, {move::top, move::top, move::top, move::top, move::group_list_first}},
    {ui::command::end,
     {move::bottom_127, move::bottom_15, move::bottom_7, move::bottom_15, move::group_list_last}},
    {ui::command::f7,
     {move::next_group_of_128, move::next_group_of_128, move::nothing, move::next_group_of_8,
      move::next_group_of_8}},
    {ui::command::f8,
     {move::previous_group_of_128, move::previous_group_of_128, move::nothing,
      move::previous_group_of_8, move::previous_group_of_8}},
};

constexpr std::uint8_t last_channel = 127;
constexpr std::uint8_t last_line = 15;
constexpr std::uint8_t last_group_list_group = 7;
constexpr std::uint8_t full_page = 16;
constexpr std::uint8_t last_full_page_start = 113;
constexpr int destination_without_switch_0 = 5;

auto& p() {
    return edit_positions;
}

void place_cursor(std::uint8_t channel, std::uint8_t line) {
    p().current_channel = channel;
    p().cursor_line = line;
}

bool in_wide_group() {
    return model::recompute_wide_group_flag() != 0;
}

// A group move of the eight-channel multi-group modes: a wide group shows its
// 16 channels from the top, any other group is a line of the group list.
void change_group_of_8(std::uint8_t group, bool reset_channel) {
    p().current_group = group;
    if (reset_channel) p().current_channel = 0;
    if (in_wide_group()) {
        place_cursor(0, 0);
    } else {
        p().cursor_line = group;
    }
}

std::uint8_t group_list_first_group() {
    const std::uint8_t count = model::wide_group_count();
    if (count == 0xFF) return 0;
    return count > last_group_list_group ? last_group_list_group : count;
}

table_redraw line_up() {
    --p().cursor_line;
    --p().current_channel;
    return table_redraw::highlight;
}

table_redraw line_down() {
    ++p().cursor_line;
    ++p().current_channel;
    return table_redraw::highlight;
}

table_redraw run(move action) {
    auto& s = p();
    switch (action) {
        case move::nothing:
            return table_redraw::none;
        case move::up_scrolling:
            if (s.cursor_line != 0) return line_up();
            if (s.current_channel == 0) {
                s.header_mode = 1;
                return table_redraw::highlight;
            }
            --s.current_channel;
            return table_redraw::scroll_earlier;
        case move::up_to_group_line:
            if (s.cursor_line == 0 && s.current_channel == 0) {
                s.header_mode = 1;
                return table_redraw::highlight;
            }
            return s.cursor_line != 0 ? line_up() : table_redraw::none;
        case move::up_within:
            return s.cursor_line != 0 ? line_up() : table_redraw::none;
        case move::down_scrolling:
            if (s.header_mode) {
                s.header_mode = 0;
                return table_redraw::highlight;
            }
            if (s.cursor_line < last_line) return line_down();
            if (s.current_channel >= last_channel) return table_redraw::none;
            ++s.current_channel;
            return table_redraw::scroll_later;
        case move::down_wide:
            if (s.header_mode) {
                s.header_mode = 0;
                return table_redraw::highlight;
            }
            return s.cursor_line < last_line ? line_down() : table_redraw::none;
        case move::down_to_7:
            return s.cursor_line < 7 ? line_down() : table_redraw::none;
        case move::down_to_15:
            return s.cursor_line < last_line ? line_down() : table_redraw::none;
        case move::page_up_full:
            if (first_shown_channel() >= full_page)
                s.current_channel = static_cast<std::uint8_t>(s.current_channel - full_page);
            else
                place_cursor(0, 0);
            return table_redraw::lines;
        case move::page_down_full:
            if (first_shown_channel() + full_page >= last_full_page_start)
                place_cursor(last_channel, last_line);
            else
                s.current_channel = static_cast<std::uint8_t>(s.current_channel + full_page);
            return table_redraw::lines;
        case move::top:
            place_cursor(0, 0);
            return table_redraw::lines;
        case move::bottom_127:
            place_cursor(last_channel, last_line);
            return table_redraw::lines;
        case move::bottom_15:
            place_cursor(15, 15);
            return table_redraw::lines;
        case move::bottom_7:
            place_cursor(7, 7);
            return table_redraw::lines;
        case move::group_list_up:
            if (s.current_group == model::wide_group_count()) return table_redraw::none;
            change_group_of_8(s.current_group == 0 ? last_group_list_group
                                                   : static_cast<std::uint8_t>(s.current_group - 1),
                              true);
            return table_redraw::lines;
        case move::group_list_down:
            if (s.current_group >= last_group_list_group) return table_redraw::none;
            change_group_of_8(static_cast<std::uint8_t>(s.current_group + 1), true);
            return table_redraw::lines;
        case move::group_list_first:
            change_group_of_8(group_list_first_group(), false);
            return table_redraw::lines;
        case move::group_list_last:
            change_group_of_8(last_group_list_group, false);
            return table_redraw::lines;
        case move::next_group_of_128:
            change_group(static_cast<std::uint8_t>((s.current_group + 1) & 0x7F));
            return table_redraw::lines;
        case move::previous_group_of_128:
            change_group(static_cast<std::uint8_t>((s.current_group + 127) & 0x7F));
            return table_redraw::lines;
        case move::next_group_of_8:
            change_group_of_8(static_cast<std::uint8_t>((s.current_group + 1) & 0x07), true);
            return table_redraw::lines;
        case move::previous_group_of_8:
            change_group_of_8(static_cast<std::uint8_t>((s.current_group + 7) & 0x07), true);
            return table_redraw::lines;
    }
    return table_redraw::none;
}

int column_count() {
    return model::is_id_layout() ? column_count_id_layout : column_count_option_layout;
}

} // namespace

void change_group(std::uint8_t group) {
    p().current_group = group;
    if (in_wide_group() && p().current_channel > 15) p().current_channel = p().cursor_line;
}

table_redraw apply_movement(int command) {
    const int mode = static_cast<int>(current_table_mode());
    for (const movement_rule& rule : movement_rules)
        if (rule.command == command) return run(rule.by_mode[mode]);
    if (command == ui::command::left || command == ui::command::right) {
        move_column(command);
        return table_redraw::none;
    }
    return table_redraw::none;
}

void move_column(int command) {
    auto& s = p();
    if (s.header_mode) {
        s.header_field = s.header_field ? 0 : 1;
        return;
    }
    const bool eight = model::is_eight_channel_model();
    const bool no_switch_0 = model::destination_code() == destination_without_switch_0;
    const int count = column_count();
    int column = s.current_column;
    if (command == ui::command::left) {
        column = (column + count - 1) % count;
        if (eight && column == 7) column = 6;
        if (no_switch_0 && column == 6) column = 5;
        if (eight && column == 4) column = 3;
    } else {
        column = (column + 1) % count;
        if (eight && column == 4) column = 5;
        if (no_switch_0 && column == 6) column = 7;
        if (eight && column == 7) column = model::is_id_layout() ? 8 : 0;
    }
    s.current_column = static_cast<std::uint8_t>(column);
}

void correct_positions_on_entry() {
    auto& s = p();
    const bool wide = model::recompute_wide_group_flag() != 0;
    const bool eight = model::is_eight_channel_model();
    if (wide && s.current_channel > 15) place_cursor(0, 0);
    if (eight && !multi_group_on() && s.current_channel > 7) {
        if (s.cursor_line < 8)
            s.current_channel = s.cursor_line;
        else
            place_cursor(7, 7);
    }
    if (eight) {
        if (s.current_column == 4) s.current_column = 3;
        if (s.current_column == 7) s.current_column = 6;
        s.header_mode = 0;
    }
    if (model::destination_code() == destination_without_switch_0 && s.current_column == 6)
        s.current_column = 5;
    if (!model::is_id_layout() && s.current_column == 8) s.current_column = 0;
    if (s.current_column > 8) s.current_column = 0;
    // In the group list the cursor line is the current group's line.
    if (is_group_list_mode() && s.current_group <= last_group_list_group)
        s.cursor_line = s.current_group;
    if (s.cursor_line > 15) s.cursor_line = 0;
    if (!is_group_list_mode() && s.cursor_line > s.current_channel)
        s.cursor_line = s.current_channel;
}

} // namespace edit
