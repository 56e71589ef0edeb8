#include "ui/history_keys.hpp"

#include <cstdint>

#include "model/image_history.hpp"
#include "state/menu_state.hpp"
#include "state/program_state.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"
#include "ui/sound.hpp"

namespace ui {
namespace {

// The main edit screen's picture while the menu bar has control.
constexpr int main_screen_window = 0;

// The menu item behind the menu bar's screens: the one that opened them.
int menu_item_now() {
    const auto& m = menus::menu_positions;
    const std::size_t menu = m.current_menu % m.remembered_item.size();
    return m.current_menu * 256 + m.remembered_item[menu];
}

// The command that shows the screen of the step just undone or redone.
std::int16_t command_to_show_step(std::uint8_t step_main_mode, bool other_menu_item) {
    const std::uint8_t main_mode = core::program.main_mode;
    if (step_main_mode == main_mode && !(main_mode == 1 && other_menu_item))
        return command::global_function_ran;         // this screen: it redraws
    if (step_main_mode == 0) return command::escape; // down to the main edit screen
    hotkeys.reopen_menu_item = 1;
    // From the main edit screen to the menu bar, or from one screen behind
    // the menu bar to another: the menu bar then opens the step's item.
    return main_mode == 0 ? command::alt_alone : command::escape;
}

// Behind the menu bar the main edit screen's picture shows the image too
// (the star beside the file name); the menus draw over it.
void follow_under_menu_bar() {
    if (core::program.main_mode == 1 && global_hooks.redraw_main_screen_rows)
        global_hooks.redraw_main_screen_rows(main_screen_window);
}

} // namespace

void end_history_step() {
    if (model::history_boundary()) follow_under_menu_bar();
}

void install_history_screen() {
    model::history_register_screen(&core::program.main_mode, sizeof core::program.main_mode);
}

int run_history_key(int code) {
    const int item_before = menu_item_now();
    const bool applied = code == command::undo ? model::history_undo() : model::history_redo();
    if (!applied) {
        beep(1);
        return keyboard.command_code = command::other;
    }
    if (global_hooks.image_put_back) global_hooks.image_put_back();
    hotkeys.image_replaced = 1;
    std::uint8_t step_main_mode = core::program.main_mode;
    model::history_applied_screen(&step_main_mode, sizeof step_main_mode);
    keyboard.command_code = command_to_show_step(step_main_mode, menu_item_now() != item_before);
    follow_under_menu_bar();
    return keyboard.command_code;
}

} // namespace ui
