#include "ui/history_keys.hpp"

#include <cstdint>

#include "model/image_history.hpp"
#include "state/program_state.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"
#include "ui/sound.hpp"

namespace ui {

void install_history_screen() {
    model::history_register_screen(&core::program.main_mode, sizeof core::program.main_mode);
}

int run_history_key(int code) {
    const bool applied = code == command::undo ? model::history_undo() : model::history_redo();
    if (!applied) {
        beep(1);
        return keyboard.command_code = command::other;
    }
    hotkeys.image_replaced = 1;
    std::uint8_t step_main_mode = core::program.main_mode;
    model::history_applied_screen(&step_main_mode, sizeof step_main_mode);
    if (step_main_mode == core::program.main_mode)
        keyboard.command_code = command::global_function_ran;
    else if (core::program.main_mode == 1)
        keyboard.command_code = command::escape;
    else {
        hotkeys.reopen_menu_item = 1;
        keyboard.command_code = command::alt_alone;
    }
    return keyboard.command_code;
}

} // namespace ui
