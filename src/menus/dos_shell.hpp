// The DOS shell item: the command processor runs in the terminal until the
// user leaves it, then the program draws its screen anew. A shell that cannot
// be started is named in an error box.
#pragma once

namespace menus {

constexpr int dos_shell_window = 70;
constexpr int dos_shell_screen_window = 72; // the screen the shell was asked from
constexpr int dos_shell_message = 608;

void dos_shell();

} // namespace menus
