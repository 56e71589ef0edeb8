// The channel form: every field of the current channel on one framed panel
// beside the table, with its label, its value in brackets and its unit. The
// ID layout lists its fields in one column, the option layout in two. The
// user moves along channels and groups without closing the form.
#pragma once
#include <cstdint>

#include "edit/form_lines.hpp"

namespace edit {

// Windows of the form: the screen under it, the table background it is drawn
// on, and the form itself.
constexpr int form_under_window = 42;
constexpr int form_background_window = 40;
constexpr int form_window = 41;

struct channel_form_state {
    int selected_line = 0; // kept across openings, reduced to the last line
    void reset() { *this = channel_form_state{}; }
};
inline channel_form_state channel_form;

// F10: opens the form of the image's channel layout on current_group /
// current_channel and returns on Esc (0) or Alt alone (-3), after the code
// usage of the current channel was cleaned up.
void run_channel_form();

// Draws the form with the selected line into the window (form_window when it
// is shown). With follow_move set the table background is composed afresh
// (after a channel or group move or a change of the table).
void draw_channel_form(int window, int selected_line, bool follow_move);

// The table background and the panel drawn into a window that holds a
// snapshot (what lies under a dialog opened from the form).
void draw_form_panel(int window);

} // namespace edit
