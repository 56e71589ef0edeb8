// The DOS shell item: the command processor runs in the terminal until the
// user leaves it, then the program draws its screen anew.
#pragma once

namespace menus {

constexpr int dos_shell_window = 70;
constexpr int dos_shell_message = 608;

void dos_shell();

} // namespace menus
