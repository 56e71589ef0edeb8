// Undo (Alt+U, Alt+Backspace) and redo (Alt+E) from any screen: the key
// reader runs them as global functions. The image and the positions of the
// step come back; the screen it was made on is shown again.
#pragma once

namespace ui {

// Records with every step whether it was made behind the menu bar; called
// once by the program's hook installation.
void install_history_screen();

// Undoes (command::undo) or redoes (command::redo) one step; a bell when
// nothing is left (the command becomes -100 then). Afterwards the command is
//  -99 when the step was made on the screen level the user is on: the screen
//      redraws from the image, a field being edited ends first;
//   0  when it was made on the main edit screen and the menu bar is open:
//      the screens close down to the main edit screen;
//  -3  when it was made behind the menu bar and the main edit screen is open,
//   0  or when it was made behind another item of the menu bar than the one
//      open: the menu bar then opens the step's item (reopen_menu_item).
int run_history_key(int code);

// The step boundary before each key: the changes of the command before become
// one step (and the main edit screen's picture under the menu bar follows).
void end_history_step();

} // namespace ui
