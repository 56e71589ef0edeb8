// The state every screen test on the headless backend starts from: the clock
// in UTC, a fresh program record, and every ui table as the program has it
// before start-up fills it in.
#pragma once
#include <cstdlib>
#include <ctime>

#include "state/program_state.hpp"
#include "ui/clock.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/global_functions.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace support {

inline void reset_screen_state() {
    setenv("TZ", "UTC", 1);
    tzset();
    core::program.reset();
    ui::windows.reset();
    ui::colours.reset();
    ui::keyboard.reset();
    ui::hotkeys.reset();
    ui::global_hooks = ui::global_function_hooks{};
    ui::field_editor.reset();
    ui::key_line.reset();
    ui::clock_line.reset();
}

} // namespace support
