// Where a terminal cannot report Alt pressed and released alone, the screen
// itself says that Ctrl+Space opens the menu bar: a line of the title screen
// (here) and the key line's name of the gesture (key_line). The terminal's
// answer to the start-up query may come after the title is drawn, so the wait
// for a key redraws the line when that answer changes what it says.
#pragma once

namespace ui {

// Draws the hint (or a blank line where a lone Alt works) centred in row of
// the window about to be shown, and keeps that row of the screen up to date
// until forgotten.
void show_menu_key_hint(int window, int row);
// The window no longer shows the hint's line.
void forget_menu_key_hint();
// Redraws the hint when the keyboard's lone-Alt reporting changed.
void refresh_menu_key_hint();

} // namespace ui
