/*
 * Draws the menu bar with its pull-downs and runs the chosen items. run_menu_bar() picks the menu
 * and moves left or right between menus, while run_pull_down() redraws the open one on each turn,
 * reads a command and runs the entry. Current menu and items live in the shared menu_positions, so
 * they outlast a closed bar and an undo can put them back. Screens talk back through
 * ui::keyboard.command_code and quit_requested: Esc or a quit closes the bar, another code leaves
 * the pull-down open. The help numbers follow the highlighted item.
 */
#include "menus/menu_bar.hpp"

#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "files/file_operations.hpp"
#include "memmap/memory_map.hpp"
#include "menus/dos_shell.hpp"
#include "menus/exit_question.hpp"
#include "menus/launcher.hpp"
#include "menus/menu_definitions.hpp"
#include "menus/model_selection.hpp"
#include "menus/setup_dialogs.hpp"
#include "menus/wide_group_check.hpp"
#include "model/model_table.hpp"
#include "signalling/five_tone_settings.hpp"
#include "signalling/frequency_table.hpp"
#include "signalling/key_assignment.hpp"
#include "signalling/two_line_text.hpp"
#include "signalling/two_tone_settings.hpp"
#include "state/menu_state.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace menus {
namespace {

constexpr int model_menu = 1;
constexpr int help_menu = 5;
constexpr int bar_end_column = 78;
constexpr int first_item_row = 2;
constexpr std::int16_t no_particular_topic = 1000;
constexpr int warning_window = 3;

// Rows of menu 0 after which a separator line is drawn (1-based item counts).
constexpr int file_menu_separators_after[] = {5, 6, 7};

// Box-drawing characters by the lines that meet in a cell.
std::uint8_t junction(bool up, bool down, bool left, bool right) {
    // Each direction is one bit of the table index: up 8, down 4, left 2, right 1. A cell with
    // lines going down and right, a top left corner, has index 4 + 1 = 5. The order of the table
    // depends on these weights.
    const int key = (up ? 8 : 0) | (down ? 4 : 0) | (left ? 2 : 0) | (right ? 1 : 0);
    static constexpr std::uint8_t by_key[16] = {
        0x20, 0xC4, 0xC4, 0xC4, 0xB3, 0xDA, 0xBF, 0xC2,
        0xB3, 0xC0, 0xD9, 0xC1, 0xB3, 0xC3, 0xB4, 0xC5,
    };
    return by_key[key];
}

auto& state() {
    return menu_positions;
}

const menu_definition& definition(int menu) {
    return menu_definitions.menus[static_cast<std::size_t>(menu)];
}

// The last menu is set against the right edge: a width of 30 starts at column 50 and ends at 79.
// The others start under the left line of their title frame.
int pull_down_x(int menu) {
    const menu_definition& d = definition(menu);
    if (menu == help_menu) return 80 - d.width;
    return d.title_column;
}

// The framed title is the text plus a line and a space on either side. A title of 8 characters at
// column 10 has its right line at 10 + 8 + 3 = 21. This must agree with the format in
// draw_title_frame(), or the top of the box misses the vertical.
int title_right_column(int menu) {
    char title[48];
    menu_title_text(menu, title, sizeof title);
    return definition(menu).title_column + static_cast<int>(std::strlen(title)) + 3;
}

bool separator_after(int menu, int item_count) {
    if (menu != 0) return false;
    for (const int after : file_menu_separators_after)
        if (after == item_count) return true;
    return false;
}

void put_char(int w, int x, int y, std::uint8_t ch, std::uint8_t attr) {
    const char text[2] = {static_cast<char>(ch), '\0'};
    ui::put_text_attr(w, x, y, attr, text);
}

void draw_title_frame(int w, int menu) {
    char title[48];
    menu_title_text(menu, title, sizeof title);
    char framed[56];
    std::snprintf(framed, sizeof framed, "\xB3 %s \xB3", title);
    ui::put_text_attr(w, definition(menu).title_column, 0, ui::colours.attr_pulldown, framed);
}

// Row 1: the top of the box, joined to the two verticals of the title frame.
void draw_box_top(int w, int menu, int x, int width) {
    // Title and box can differ in width and position, so the row spans both. Where box and title
    // share their left column, that cell has lines up, down and right, index 13. A box reaching
    // further right than its title closes with down and left, index 6.
    const int title_left = definition(menu).title_column;
    const int title_right = title_right_column(menu);
    const int box_right = x + width - 1;
    const int from = std::min(x, title_left);
    const int to = std::max(box_right, title_right);
    for (int column = from; column <= to; ++column) {
        const bool up = column == title_left || column == title_right;
        const bool down = column == x || column == box_right;
        const bool left = column > from;
        const bool right = column < to;
        put_char(w, column, 1, junction(up, down, left, right), ui::colours.attr_pulldown);
    }
}

void draw_item_row(int w, int menu, int item, int x, int width, int row) {
    const menu_definition& d = definition(menu);
    const menu_entry& entry = d.entries[static_cast<std::size_t>(item)];
    const std::uint8_t frame = ui::colours.attr_pulldown;
    char line[84];
    // Shorter text is padded to width - 4, which puts the right line at x + width - 1. The padding
    // does not cut, so a message must fit that width.
    std::snprintf(line, sizeof line, "\xB3 %-*s \xB3", width - 4,
                  core::message_text(entry.message));
    ui::put_text_attr(w, x, row, frame, line);
    const bool current = item == state().remembered_item[static_cast<std::size_t>(menu)];
    const std::uint8_t attr = current ? ui::colours.attr_select : frame;
    // The highlight covers the text cells alone and leaves the frame lines in the pull-down
    // colour. It is set after the row is written, because writing the row sets the attributes of
    // all its cells.
    if (current) ui::set_cell_attrs(w, x + 2, row, attr, width - 4);
    // The position counts from the start of the text, two cells in from the frame: x 10 and
    // position 3 give column 15. Letter 0 marks an entry without a selecting key.
    if (entry.letter != 0)
        ui::put_hotkey_char(w, x + 2 + entry.position, row, attr,
                            static_cast<std::uint8_t>(entry.letter));
}

void draw_key_line(int w) {
    char line[160];
    std::snprintf(line, sizeof line, "%s  %s  %s  %s  %s:%s  %s:%s", core::message_text(31),
                  core::message_text(32), core::message_text(36), core::message_text(44),
                  core::message_text(41), core::message_text(46), core::message_text(42),
                  core::message_text(47));
    // The joined texts may run longer than a screen row; the line ends after 80 characters.
    line[80] = '\0';
    ui::set_key_line(w, line, nullptr);
}

void set_help_numbers(int menu, const menu_entry& entry, int item) {
    auto& program = core::program;
    const int logical = entry.logical;
    // Menus differ in whether the item picks the help context or the topic within a shared
    // context. The topic is 1000 where the context alone identifies the help.
    switch (menu) {
        case 0:
            program.help_context = 10;
            program.help_topic = static_cast<std::int16_t>(item + 2);
            break;
        case 1:
            program.help_context = static_cast<std::int16_t>(110 + item);
            program.help_topic = no_particular_topic;
            break;
        case 2:
            if (logical == 6 || logical == 7) {
                program.help_context = 12;
                program.help_topic = static_cast<std::int16_t>(264 + logical - 6);
            } else {
                // The context is 120 plus the logical number, raised by one for the five-tone
                // editor and by one for logical number 5 when signalling_type() is 0. That second
                // case alone gives 120 + 5 + 1 = 126.
                int context = 120 + logical;
                const bool sequential = model::signalling_type() == 0;
                if (entry.action == menu_action::five_tone_settings) ++context;
                if (logical == 5 && sequential) ++context;
                program.help_context = static_cast<std::int16_t>(context);
                program.help_topic = no_particular_topic;
            }
            break;
        case 3:
            program.help_context = 13;
            // Logical numbers 1 and 2 share topic 301, and from there on the topic lags by one: 0
            // gives 300, 3 gives 302. The two messages tested next have contexts of their own and
            // no topic, and the memory map also drops its topic.
            program.help_topic =
                static_cast<std::int16_t>(logical < 2 ? 300 + logical : 300 + logical - 1);
            if (entry.message == 411) program.help_context = 132;
            if (entry.message == 490) program.help_context = 135;
            if (entry.message == 411 || entry.message == 490 ||
                entry.action == menu_action::memory_map)
                program.help_topic = no_particular_topic;
            break;
        case 4:
            program.help_context = 14;
            program.help_topic = no_particular_topic;
            break;
        default:
            program.help_context = 15;
            program.help_topic = static_cast<std::int16_t>(item);
            break;
    }
}

// --- Actions -------------------------------------------------------------------

void write_radio() {
    // A true result means the layout has a gap: the warning replaces the launch, and nothing is
    // written or handed over.
    if (check_wide_group_layout()) {
        show_group_layout_warning(warning_window);
        return;
    }
    launch_subprogram(7);
}

// Save, print and exit are also global functions: they never run inside one
// another, and while they run the global keys know which one it is.
void run_as_global_function(std::uint8_t active, void (*action)()) {
    // A call while another global function is running returns at once and leaves command_code
    // alone. Otherwise the flags stay set until the action returns, so they must be cleared on the
    // way out or later calls would be refused.
    if (ui::hotkeys.hotkey_busy) return;
    ui::hotkeys.hotkey_busy = 1;
    ui::hotkeys.hotkey_active = active;
    action();
    ui::hotkeys.hotkey_active = ui::hotkey::none;
    ui::hotkeys.hotkey_busy = 0;
}

// The guard above takes a function without parameters, so the function code is bound here.
void print_function() {
    launch_subprogram(2);
}

// The action decides which screen runs, and the argument is passed on just where one is needed:
// file dialog, model family and subprogram. The screen's own command_code is left for
// run_pull_down() to read.
void run_entry(const menu_entry& entry) {
    const int argument = entry.argument;
    switch (entry.action) {
        case menu_action::new_data_file:
            return files::new_data_file();
        case menu_action::file_dialog:
            return files::file_dialog(argument);
        case menu_action::save_current_file:
            return run_as_global_function(ui::hotkey::file_function, files::save_from_file_menu);
        case menu_action::print_subprogram:
            return run_as_global_function(ui::hotkey::subprogram_2, print_function);
        case menu_action::exit_question:
            return run_as_global_function(ui::hotkey::exit_question, ask_exit);
        case menu_action::dos_shell:
            return dos_shell();
        case menu_action::select_model:
            return select_model(argument);
        case menu_action::subprogram:
            return launch_subprogram(argument);
        case menu_action::write_radio:
            return write_radio();
        case menu_action::key_assignment:
            return signalling::key_assignment_editor();
        case menu_action::two_tone_settings:
            return signalling::run_two_tone_settings_editor();
        case menu_action::five_tone_settings:
            return signalling::run_five_tone_settings_editor();
        case menu_action::frequency_table:
            return signalling::frequency_table_editor();
        case menu_action::two_line_text:
            return signalling::two_line_text_editor();
        case menu_action::memory_map:
            memmap::show_memory_map();
            return;
        case menu_action::setup_serial_port:
            return setup_serial_port();
        case menu_action::setup_colours:
            return setup_colours();
        case menu_action::setup_language:
            return setup_language();
        case menu_action::setup_sibling_dir:
            return setup_sibling_dir();
        case menu_action::help:
            return ui::run_help_menu_item();
    }
}

// The item whose selecting key was typed, or -1.
int item_of_key(int menu) {
    const menu_definition& d = definition(menu);
    const unsigned ch = ui::keyboard.key_char;
    // Lower-case ASCII letters are folded, so g selects the entry with letter G.
    const char typed = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch);
    // In the model menu the digits 1 and 2 stand for items 0 and 1, ahead of the search by letter.
    if (menu == model_menu && (typed == '1' || typed == '2')) return typed - '1';
    // Entries without a selecting key hold letter 0, so a key without a character would otherwise
    // match the first of them.
    if (typed == 0) return -1;
    for (int item = 0; item < d.count; ++item)
        if (d.entries[static_cast<std::size_t>(item)].letter == typed) return item;
    return -1;
}

std::uint8_t& current_item(int menu) {
    return state().remembered_item[static_cast<std::size_t>(menu)];
}

void open_menu(int menu) {
    const int count = definition(menu).count;
    // The model menu opens on the family of the current model, whatever item was remembered. In
    // the other menus a remembered item is kept unless it lies beyond the present count, in which
    // case the first is taken.
    if (menu == model_menu) current_item(menu) = model::is_mobile_model() ? 0 : 1;
    if (count == 0 || current_item(menu) >= count) current_item(menu) = 0;
}

bool ends_pull_down(int code) {
    return code == ui::command::escape || code == ui::command::alt_alone ||
           code == ui::command::left || code == ui::command::right;
}

// These are the items that an undo or redo may open again without a key press; the others lead
// back to the edit screen.
bool opens_editor(menu_action action) {
    switch (action) {
        case menu_action::key_assignment:
        case menu_action::two_tone_settings:
        case menu_action::five_tone_settings:
        case menu_action::frequency_table:
        case menu_action::two_line_text:
        case menu_action::memory_map:
            return true;
        default:
            return false;
    }
}

// The command of the pull-down's next turn: the user's, or after an undo or
// redo of a step made behind the menu bar Enter on the remembered item when
// it is an editor, else Esc back to the main edit screen.
int next_pull_down_command(const menu_entry& entry) {
    // The flag is cleared as it is used, so the item is reopened once and the next turn waits for
    // the user again.
    if (!ui::hotkeys.reopen_menu_item) return ui::read_command();
    ui::hotkeys.reopen_menu_item = 0;
    // A character left from an earlier key would be taken by item_of_key() as a choice and could
    // run a different item.
    ui::keyboard.key_char = 0;
    ui::keyboard.command_code =
        opens_editor(entry.action) ? ui::command::enter : ui::command::escape;
    return ui::keyboard.command_code;
}

// The loop of one pull-down; returns the command that ended it.
int run_pull_down(int menu) {
    open_menu(menu);
    for (;;) {
        const menu_definition& d = definition(menu);
        const int item = current_item(menu);
        // Set before the wait, so that help asked for during it matches the highlighted item.
        set_help_numbers(menu, d.entries[static_cast<std::size_t>(item)], item);
        draw_pull_down(menu);
        int code = next_pull_down_command(d.entries[static_cast<std::size_t>(item)]);
        // A quit may already be requested when the command comes back; it then wins over whatever
        // the command was.
        if (core::program.quit_requested) return ui::command::escape;
        if (ends_pull_down(code)) return code;
        const int chosen = item_of_key(menu);
        if (chosen >= 0) {
            current_item(menu) = static_cast<std::uint8_t>(chosen);
            code = ui::command::enter;
        }
        // An empty menu has nothing to run, and the wrap below would divide by its count of 0.
        if (d.count == 0) continue;
        // Adding the count before subtracting keeps the value from going negative: up from item 0
        // of 5 gives 4 % 5 = 4, down from item 4 gives 5 % 5 = 0.
        if (code == ui::command::up)
            current_item(menu) = static_cast<std::uint8_t>((item + d.count - 1) % d.count);
        else if (code == ui::command::down)
            current_item(menu) = static_cast<std::uint8_t>((item + 1) % d.count);
        if (code != ui::command::enter) continue;
        // A copy, so the entry stays the same while its action runs. The help numbers are set
        // again because a selecting key may have moved to another item since the top of the loop.
        const menu_entry entry = d.entries[current_item(menu)];
        set_help_numbers(menu, entry, current_item(menu));
        run_entry(entry);
        // A requested quit is turned into Esc, so the test below closes the bar even if the item
        // left another code.
        if (core::program.quit_requested) ui::keyboard.command_code = ui::command::escape;
        if (ui::keyboard.command_code == ui::command::escape) return ui::command::escape;
    }
}

} // namespace

void draw_menu_bar(int window) {
    char bar[256];
    int used = std::snprintf(bar, sizeof bar, "  %s ", core::message_text(menu_title_messages[0]));
    for (int m = 1; m < help_menu; ++m)
        used += std::snprintf(bar + used, sizeof bar - static_cast<std::size_t>(used), " %s ",
                              core::message_text(menu_title_messages[m]));
    bar[std::min(used, 80)] = '\0';
    char help[48];
    std::snprintf(help, sizeof help, "  F1=%s  ",
                  core::message_text(menu_title_messages[help_menu]));
    ui::set_cell_attrs(window, 0, 0, ui::colours.attr_menubar, 80);
    ui::put_text_cells(window, 0, 0, 80, "");
    ui::put_text(window, 0, 0, bar);
    // The help title ends at column 78: with 11 characters it starts at 79 - 11 = 68. It is
    // written last, over whatever of the bar reaches those columns.
    ui::put_text(window, bar_end_column + 1 - static_cast<int>(std::strlen(help)), 0, help);
}

void draw_pull_down(int menu) {
    const int w = pull_down_window;
    ui::save_window(w);
    // Each drawing starts from the main screen's content, so nothing of the previous pull-down
    // remains. All of it is built in the window and appears with the single show at the end.
    ui::copy_window(w, main_screen_window);
    draw_menu_bar(w);
    draw_title_frame(w, menu);
    const menu_definition& d = definition(menu);
    const int x = pull_down_x(menu);
    const int width = d.width > 4 ? d.width : 4;
    draw_box_top(w, menu, x, width);
    int row = first_item_row;
    for (int item = 0; item < d.count; ++item) {
        draw_item_row(w, menu, item, x, width, row++);
        // No separator follows the last item, where the bottom line comes directly. Each separator
        // takes a row of its own and pushes the later items down.
        if (separator_after(menu, item + 1) && item + 1 < d.count)
            ui::draw_hline_attr(w, x, row++, ui::colours.attr_pulldown, width, 0xC3, 0xC4, 0xB4);
    }
    ui::draw_hline_attr(w, x, row, ui::colours.attr_pulldown, width, 0xC0, 0xC4, 0xD9);
    // The box runs from row 1 to the present row, so that row number is also its height: three
    // items without separators fill rows 2 to 4, the bottom is on row 5 and the height is 5.
    ui::draw_shadow(w, x, 1, width, row);
    draw_key_line(w);
    ui::show_window(w);
}

void run_menu_bar() {
    for (;;) {
        // The reference is taken again on each turn, so a menu put back by an undo is the one that
        // opens, and a move to the left or right is remembered.
        auto& menu = state().current_menu;
        if (menu >= menu_count) menu = 0;
        const int code = run_pull_down(menu);
        if (code == ui::command::left) {
            menu = static_cast<std::uint8_t>((menu + menu_count - 1) % menu_count);
        } else if (code == ui::command::right) {
            menu = static_cast<std::uint8_t>((menu + 1) % menu_count);
        } else if (!ui::hotkeys.reopen_menu_item) {
            ui::keyboard.command_code = static_cast<std::int16_t>(code);
            return;
        }
        // Otherwise an undo or redo closed a screen to open the one of its
        // step: the menu and item the undo put back.
    }
}

} // namespace menus
