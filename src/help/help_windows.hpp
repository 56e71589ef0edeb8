// The window numbers of the help viewer and the print dialog. Help opens over
// any screen and dialog, so its numbers lie above all of theirs.
#pragma once

namespace help {

constexpr int viewer_saved_window = 110;   // the screen under the list and the topic box
constexpr int viewer_window = 111;         // the list or topic box being drawn
constexpr int page_saved_window = 112;     // the screen under a full page
constexpr int page_window = 113;           // the full page being drawn
constexpr int print_saved_window = 114;    // the screen under the print dialog
constexpr int print_question_window = 115; // and 116 for the question itself
constexpr int print_done_window = 117;     // under the "finished" box
constexpr int load_notice_window = 118;    // the screen under the load notice

} // namespace help
