// The PC speaker: timer channel 2 (ports 42h/43h) and the gate bits of port 61h.
#pragma once

namespace platform {

void set_speaker_tone(int frequency_hz);  // divisor 1193180 / frequency
void speaker_on();                        // sounds as the terminal bell, or not at all (setting)
void speaker_off();
int speaker_tone();
bool speaker_sounding();

}  // namespace platform
