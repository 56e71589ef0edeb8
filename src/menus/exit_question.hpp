// The exit question of the file menu and F3.
#pragma once

namespace menus {

constexpr int exit_window = 71;
constexpr int exit_message = 118;

// Asks whether to quit and sets quit_requested; a leftover VORTAN.TMP is
// deleted whatever the answer.
void ask_exit();

} // namespace menus
