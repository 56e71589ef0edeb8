// The main loop: control alternates between the main edit screen and the menu
// bar until quit_requested is set.
#pragma once

namespace core {

void run_main_loop();

// True once the main loop has started: from then on the image and positions
// are a working state worth keeping when the terminal is lost.
bool main_loop_started();

} // namespace core
