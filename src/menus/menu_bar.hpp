// The menu bar on row 0 and its pull-down menus: the second owner of the
// screen beside the main edit screen.
#pragma once

namespace menus {

constexpr int pull_down_window = 1;
constexpr int main_screen_window = 0;

// Row 0 of a window: the six titles in the menu-bar colour.
void draw_menu_bar(int window);

// The pull-down of a menu with its current item, drawn into window 1 over a
// copy of window 0, and shown.
void draw_pull_down(int menu);

// Runs the bar until the user leaves it; command_code is then 0 (Esc or an
// action that ended the work here) or -3 (Alt alone).
void run_menu_bar();

} // namespace menus
