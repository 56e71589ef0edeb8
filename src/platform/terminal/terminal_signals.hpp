// Signal handling while the program owns the terminal. Hang-up, termination
// and interrupt only note the first of them and wake the wait (the program
// saves its work in its own context, however many more arrive); fatal signals restore the terminal
// and then let the signal take its course; stop and continue hand the terminal back and take it
// again; a size change asks for a full redraw.
#pragma once

namespace platform::terminal {

void install_signal_handlers();
void remove_signal_handlers();

// The end: ending signals are held back (left pending) while the program
// writes what it keeps, so that nothing cuts the writing short ...
void hold_ending_signals();
// ... and once that is on disk, a further one ends the program at once (the
// terminal given back, exit status 128 + the first signal).
void end_at_once_from_now();

} // namespace platform::terminal
