// The PC speaker: timer channel 2 (ports 42h/43h) and the gate bits of port 61h.
//
// Setting: VORTAN_BEEP=bell (default) sounds the speaker as the terminal bell;
// VORTAN_BEEP=off keeps it silent (the timing of beeps is kept either way).
#pragma once

namespace platform {

void set_speaker_tone(int frequency_hz); // divisor 1193180 / frequency
void speaker_on();                       // sounds as the terminal bell, or not at all (setting)
void speaker_off();
int speaker_tone();
bool speaker_sounding();

// Whether speaker_on reaches the backend at all.
void set_speaker_audible(bool audible);
bool speaker_audible();
void configure_speaker_from_environment(); // reads VORTAN_BEEP
void reset_speaker();                      // silent gate, 1000 Hz, audible (tests)

} // namespace platform
