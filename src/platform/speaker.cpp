/*
 * Keeps the speaker as a timer divisor and a gate, and passes changes to the backend while the
 * speaker is audible. The tone can be set before or during a sound: with the gate closed it is
 * only stored, and speaker_on sends it. The gate is tracked even when silent, so speaker_sounding
 * answers the same either way.
 */
#include "platform/speaker.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/backend.hpp"

namespace platform {
namespace {

constexpr long timer_hz = 1193180;

struct speaker_state {
    long divisor = timer_hz / 1000;
    bool gate_open = false;
    bool audible = true;

    void reset() { *this = speaker_state{}; }
};
speaker_state speaker;

int tone_of_divisor() {
    // Gives the tone the divisor really makes: 440 Hz is stored as 2711 and comes back as 440,
    // while 0 Hz is stored as 65536 and comes back as 18.
    return static_cast<int>(timer_hz / speaker.divisor);
}

} // namespace

void set_speaker_tone(int frequency_hz) {
    // The 16-bit counter of channel 2: a divisor of 0 counts as 65536.
    long divisor = frequency_hz > 0 ? timer_hz / frequency_hz : 65536;
    // Above 1193180 Hz the division gives 0, which tone_of_divisor could not divide by.
    if (divisor < 1) divisor = 1;
    if (divisor > 65536) divisor = 65536;
    speaker.divisor = divisor;
    if (speaker.gate_open && speaker.audible) current_backend().speaker(true, tone_of_divisor());
}

void speaker_on() {
    if (speaker.gate_open) return;
    speaker.gate_open = true;
    if (speaker.audible) current_backend().speaker(true, tone_of_divisor());
}

void speaker_off() {
    if (!speaker.gate_open) return;
    speaker.gate_open = false;
    if (speaker.audible) current_backend().speaker(false, tone_of_divisor());
}

int speaker_tone() {
    return tone_of_divisor();
}
bool speaker_sounding() {
    return speaker.gate_open;
}

void set_speaker_audible(bool audible) {
    speaker.audible = audible;
}
bool speaker_audible() {
    return speaker.audible;
}

void configure_speaker_from_environment() {
    const char* setting = std::getenv("VORTAN_BEEP");
    speaker.audible = !(setting != nullptr && std::string_view(setting) == "off");
}

void reset_speaker() {
    speaker.reset();
}

} // namespace platform
