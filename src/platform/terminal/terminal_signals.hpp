// Signal handling while the program owns the terminal. Hang-up, termination
// and interrupt only note the signal and wake the wait (the program saves its
// work in its own context); fatal signals restore the terminal and then let
// the signal take its course; stop and continue hand the terminal back and
// take it again; a size change asks for a full redraw.
#pragma once

namespace platform::terminal {

void install_signal_handlers();
void remove_signal_handlers();

} // namespace platform::terminal
