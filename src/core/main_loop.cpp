/*
 * Gives control in turn to the main edit screen (main_mode 0) and the menu bar (any other value).
 * A session resumed with main_mode 1 therefore begins in the menu bar.
 */
#include "core/main_loop.hpp"

#include "edit/main_screen.hpp"
#include "menus/menu_bar.hpp"
#include "state/program_state.hpp"
#include "ui/clock.hpp"
#include "ui/window.hpp"

namespace core {
namespace {

constexpr std::int16_t no_particular_topic = 1000;
constexpr int main_screen_window = 0;
bool started = false;

} // namespace

bool main_loop_started() {
    return started;
}

void run_main_loop() {
    started = true;
    for (;;) {
        if (program.main_mode == 0) {
            edit::run_main_edit_screen();
            program.help_topic = no_particular_topic;
        } else {
            ui::save_window(main_screen_window);
            menus::run_menu_bar();
            ui::draw_clock(ui::clock_form::saved_windows);
            ui::show_window(main_screen_window);
        }
        // Tested before the mode flips, so on quitting main_mode still names the screen that was
        // left.
        if (program.quit_requested) return;
        program.main_mode = program.main_mode == 0 ? 1 : 0;
    }
}

} // namespace core
