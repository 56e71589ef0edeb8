// The main loop: control alternates between the main edit screen and the menu
// bar until quit_requested is set.
#pragma once

namespace core {

void run_main_loop();

} // namespace core
