// What the colour setup draws over: the main screen and the setup pull-down
// in the colours in use, and the scheme choice dialog. The colour editor
// redraws them after every change, so the new colours show at once.
#pragma once

namespace menus {

// Holds the screen the colour dialogs are drawn over.
constexpr int colour_background_window = 60;

// The current roles applied to the picture behind the dialogs: the main
// screen kept for the menu bar (window 0) is drawn again, the setup pull-down
// over it, and the result becomes the background window.
void refresh_colour_background();

// The scheme choice (0 the user colours, 1 the plain set) drawn into w.
void draw_colour_choice(int w, int choice);

// The colour editor over the preview; returns the command that ended it,
// 0 (Esc, the setup is done) or -3 (Alt, back to the scheme choice).
int run_colour_editor();

} // namespace menus
