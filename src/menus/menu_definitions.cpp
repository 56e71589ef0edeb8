/*
 * Rebuilds the shared menu_definitions from a constant item list, the current model and the loaded
 * message texts. build_menus clears the state, filters the list into the entries of the menus,
 * places the titles on the bar and last derives the letters for yes and no. Nothing is updated
 * piecemeal, so a change of model or language reaches the menus only through another call of
 * build_menus.
 */
#include "menus/menu_definitions.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/hotkey.hpp"
#include "core/text/messages.hpp"
#include "files/file_operations.hpp"
#include "menus/model_selection.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/program_state.hpp"

namespace menus {

using a = menu_action;
using p = presence;

// Row order is display order, because collect_entries appends. The two rows with logical number 4
// in menu 2 have opposite conditions, so exactly one of them is shown. Logical numbers don't close
// up when rows are left out: without the multi-group option the fourth entry of menu 3 has logical
// number 6.
const menu_item all_menu_items[] = {
    {0, 0, 75, p::always, a::new_data_file, 0},
    {0, 1, 80, p::always, a::file_dialog, files::dialog_kind::open},
    {0, 2, 92, p::always, a::save_current_file, 0},
    {0, 3, 99, p::always, a::file_dialog, files::dialog_kind::save_as},
    {0, 4, 45, p::always, a::file_dialog, files::dialog_kind::remove},
    {0, 5, 104, p::always, a::print_subprogram, 2},
    {0, 6, 115, p::always, a::dos_shell, 0},
    {0, 7, 117, p::always, a::exit_question, 0},

    {1, 0, 120, p::always, a::select_model, model_family::mobile},
    {1, 1, 121, p::always, a::select_model, model_family::portable},

    {2, 0, 131, p::always, a::subprogram, 20},
    {2, 1, 132, p::always, a::key_assignment, 0},
    {2, 2, 133, p::not_eight_channel, a::subprogram, 21},
    {2, 3, 134, p::optional_features, a::subprogram, 22},
    {2, 4, 135, p::dtmf_signalling, a::two_tone_settings, 0},
    {2, 4, 136, p::sequential_tone, a::five_tone_settings, 0},
    {2, 5, 137, p::multi_group_option, a::subprogram, 23},
    {2, 6, 138, p::always, a::frequency_table, 0},
    {2, 7, 139, p::always, a::two_line_text, 0},

    {3, 0, 387, p::always, a::subprogram, 6},
    {3, 1, 399, p::always, a::write_radio, 7},
    {3, 2, 411, p::always, a::subprogram, 1},
    {3, 3, 484, p::multi_group_option, a::subprogram, 8},
    {3, 4, 482, p::multi_group_option, a::subprogram, 9},
    {3, 5, 490, p::multi_group_option, a::subprogram, 11},
    {3, 6, 497, p::always, a::subprogram, 5},
    {3, 7, 488, p::always, a::subprogram, 10},
    {3, 8, 500, p::always, a::subprogram, 12},
    {3, 9, 502, p::memory_map_switch, a::memory_map, 0},

    {4, 0, 504, p::always, a::setup_serial_port, 0},
    {4, 1, 508, p::always, a::setup_colours, 0},
    {4, 2, 530, p::always, a::setup_language, 0},
    {4, 3, 531, p::always, a::setup_sibling_dir, 0},

    {5, 0, 533, p::always, a::help, 0},
    {5, 1, 541, p::always, a::help, 1},
};
// The header declares the array without a bound, so its length can be taken only where the rows
// are.
const int all_menu_item_count = static_cast<int>(sizeof all_menu_items / sizeof all_menu_items[0]);

namespace {

constexpr int pull_down_margin = 4;
constexpr int title_gap = 2;
constexpr int last_column = 79;
constexpr int help_menu = 5;

// Longest texts counted for the title columns.
struct title_cap {
    int menu;
    int cells;
};
// The cap limits only the room reserved before the next title; menu_title_text still returns the
// full text. A 14-character title of menu 2 counts as 12.
constexpr title_cap title_caps[] = {{2, 12}, {3, 15}};

// Asks the model at the time of the call, so the answer holds only until the next conversion.
// optional_features fails just for an eight-channel model that has neither DTMF signalling nor the
// mobile family.
bool is_present(presence condition) {
    const bool eight = model::is_eight_channel_model();
    const bool dtmf = model::signalling_type() == 1;
    switch (condition) {
        case p::always:
            return true;
        case p::not_eight_channel:
            return !eight;
        case p::optional_features:
            return !eight || dtmf || model::is_mobile_model();
        case p::dtmf_signalling:
            return dtmf;
        case p::sequential_tone:
            return !dtmf;
        case p::multi_group_option:
            return model::radio.multi_group_option != 0;
        case p::memory_map_switch:
            return core::program.switch_memmap != 0;
    }
    return false;
}

// Counts bytes, which the layout takes as screen cells.
int text_length(int message) {
    return static_cast<int>(std::strlen(core::message_text(message)));
}

int counted_title_length(int menu) {
    int length = text_length(menu_title_messages[menu]);
    for (const title_cap& cap : title_caps)
        if (cap.menu == menu) length = std::min(length, cap.cells);
    return length;
}

// Appends to the counts and widths it finds, so the state must have been reset first.
void collect_entries() {
    for (int i = 0; i < all_menu_item_count; ++i) {
        const menu_item& item = all_menu_items[i];
        menu_definition& menu = menu_definitions.menus[item.menu];
        // An absent item leaves no gap in entries. Items beyond max_menu_items are dropped; menu 3
        // has exactly ten rows and can just fill its array.
        if (!is_present(item.present) || menu.count >= max_menu_items) continue;
        menu_entry& entry = menu.entries[static_cast<std::size_t>(menu.count++)];
        entry.message = item.message;
        entry.logical = item.logical;
        entry.action = item.action;
        entry.argument = item.argument;
        char letter = 0;
        entry.position = static_cast<std::uint8_t>(
            core::hotkey_letter(core::message_text(item.message), letter));
        entry.letter = letter;
        // Only present items widen the pull-down, so the width varies with the model: a longest
        // text of 20 gives 24.
        menu.width = std::max(menu.width, text_length(item.message) + pull_down_margin);
    }
}

// Works from left to right, each title starting from the column of the one before. First texts of
// 4 and 5 characters put menu 1 at column 6 and menu 2 at 6 + 5 + 2 = 13.
void place_titles() {
    auto& menus = menu_definitions.menus;
    menus[0].title_column = 0;
    menus[1].title_column = text_length(menu_title_messages[0]) + title_gap;
    for (int m = 2; m < help_menu; ++m)
        menus[m].title_column = menus[m - 1].title_column + counted_title_length(m - 1) + title_gap;
    // The help title is placed from the right edge instead: "F1=" and a four-letter text make 7
    // characters, so its column is 79 - 7 - 4 = 68.
    char title[48];
    menu_title_text(help_menu, title, sizeof title);
    // "  F1=<text>  " ends at column 78; its frame starts where the text does.
    menus[help_menu].title_column = last_column - static_cast<int>(std::strlen(title)) - 4;
}

} // namespace

// Cuts the text to size - 1 characters and terminates it, provided size is at least 1.
void menu_title_text(int menu, char* out, int size) {
    const char* text = core::message_text(menu_title_messages[menu]);
    std::snprintf(out, static_cast<std::size_t>(size), menu == help_menu ? "F1=%s" : "%s", text);
}

// The reset comes first because entries, counts and widths build up from their defaults.
void build_menus() {
    menu_definitions.reset();
    collect_entries();
    place_titles();
    // Only the letters are wanted here; the returned positions are ignored.
    core::hotkey_letter(core::message_text(78), menu_definitions.yes_letter);
    core::hotkey_letter(core::message_text(79), menu_definitions.no_letter);
}

} // namespace menus
