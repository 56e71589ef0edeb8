// The two transmit dialogs of the current channel: the transmit frequency,
// typed starting from the receive frequency, and the transmit LV/MLV, typed
// or picked from the LV/MLV list starting from the receive tone. Both close
// after Enter and draw the stored value into its table cell.
#pragma once

namespace edit {

// Shift+F4 (the channel has a receive frequency). Enter without typing makes
// the transmit frequency equal to the receive frequency.
void run_transmit_frequency_dialog();
// Shift+F5 (the channel has a receive tone).
void run_transmit_tone_dialog();

} // namespace edit
