// The three views of the help viewer: a topic on a full page (the Help menu's
// topics, printable with F5), a topic in a box over the screen, and the list
// of a help context. Each runs its own command loop and returns the command
// that ended it: 0 (Esc), -3 (a lone Alt), -99 (F1: up), and for the list 20
// (Enter on the selected entry).
#pragma once

#include "help/help_lists.hpp"

namespace help {

// Key-help pairs of the views.
namespace view_key_help {
constexpr int page_single = 57, page_first = 58, page_middle = 59, page_last = 60;
constexpr int box = 61;
constexpr int list = 62, top_list = 63;
constexpr int box_shift = 6;
} // namespace view_key_help

// The topic of the loaded file full-page over the whole screen; the screen
// under it is restored when it closes.
int show_full_page(int topic);

// The key-help row of the full page for a first line top and the start of the
// last page.
int full_page_key_help(int top, int last);

// The topic box, drawn over the screen saved in viewer_saved_window.
int show_topic_box(int topic);

struct list_position {
    int selected = 0;
    int first = 0; // the first entry shown
};

// The list, drawn over the screen saved in viewer_saved_window.
int show_list(const help_list& list, list_position& position);

// Where the window of a list starts when F1 came up from another list, and
// when it came up from a topic box.
int first_after_list(int context, int selected, int count);
int first_after_topic_box(int selected, int count);

// F1 inside the viewer: help does not open again, so the key comes back as F1
// (or as -99 from a key reader that ran it).
bool is_help_key(int code);

} // namespace help
