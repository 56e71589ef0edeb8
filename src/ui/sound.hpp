// The PC speaker: the tone of timer channel 2 and the beep.
#pragma once

namespace ui {

// Programs timer channel 2 for the frequency (divisor 1193180 / frequency).
void set_tone(int frequency_hz);
void speaker_on();
void speaker_off();
// n times: speaker on for two timer ticks, then off for one.
void beep(int count);

} // namespace ui
