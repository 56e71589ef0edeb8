// Waiting for the user: a key, or a press and release of a shift key.
#pragma once

namespace ui {

// True when the BIOS has a key ready.
bool key_waiting();
// Waits until a key is pressed (read and discarded) or until the shift flags
// change and come back; draws the date/time line once at the start.
void wait_key();
// The same without the date/time line (after the title screen).
void wait_key_quiet();

} // namespace ui
