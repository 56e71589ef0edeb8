// The help viewer: opened by F1 on every screen with the screen's help_context
// and help_topic (1000 = the list of the context), and by the Help menu with
// context 15. Enter goes down the hierarchy of lists to a topic, F1 goes back
// up; leaving restores both help numbers and the screen.
#pragma once

namespace help {

// Runs the viewer for core::program.help_context / help_topic. On return both
// have their previous values and ui::keyboard.command_code holds the command
// that closed it: 0 (Esc) or -3 (a lone Alt); 1000 when the help file could
// not be read.
void open_help_viewer();

} // namespace help
