// The main edit screen: the channel table of one group with a cursor on one
// cell, the group line above it, and the dispatch of the command keys to the
// editors and dialogs.
#pragma once

namespace edit {

// Runs the screen until the user leaves it with a lone Alt or asks to quit.
void run_main_edit_screen();

// The whole screen drawn at once into window 10 and shown: menu bar, frame,
// title rows, headers, table and key line (start-up and resume).
void draw_main_edit_screen();

// After a resume into the menu bar: the table rebuilt from its saved first
// line with the cursor line's row number highlighted.
void rebuild_table_after_menu_bar();

// The channel table drawn into a window from its first visible line (the
// redraw after Ctrl+R came back).
void redraw_channel_table(int window);
// The header rows and the channel table into the window, which holds the main
// edit screen's picture (under the menu bar).
void redraw_main_screen_rows(int window);

// Dispatches one command of the table (F9-F12, Shift+F3-F10) to its editor.
void dispatch_table_command(int command);

} // namespace edit
