// Connects the two-tone and five-tone editors to the rest of the program: the
// signalling menu's items, the code check before Ctrl+W, the recomputing of
// the tone windows after a data file is read, and the character rule of the
// five-tone code fields.
#pragma once

namespace signalling {

// Called once at start-up.
void install_tone_signalling();

} // namespace signalling
