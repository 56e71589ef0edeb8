/*
 * Plays tones and counted beeps on the PC speaker; a beep blocks its caller, three timer ticks for
 * each repetition.
 */
#include "ui/sound.hpp"

#include "platform/speaker.hpp"
#include "platform/timer.hpp"

namespace ui {
namespace {

constexpr int beep_on_ticks = 2;
constexpr int beep_off_ticks = 1;

void wait_ticks(int ticks) {
    for (int i = 0; i < ticks; ++i) platform::wait_tick();
}

} // namespace

void set_tone(int frequency_hz) {
    // Zero or negative values leave the tone as it was, since the divisor is 1193180 / frequency.
    if (frequency_hz > 0) platform::set_speaker_tone(frequency_hz);
}

void speaker_on() {
    platform::speaker_on();
}

void speaker_off() {
    platform::speaker_off();
}

void beep(int count) {
    for (int i = 0; i < count; ++i) {
        speaker_on();
        wait_ticks(beep_on_ticks);
        speaker_off();
        wait_ticks(beep_off_ticks);
    }
}

} // namespace ui
