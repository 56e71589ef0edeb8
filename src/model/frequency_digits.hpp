// Frequencies as the radio stores them: eight packed BCD digits of MHz with
// five decimals (10 Hz resolution), least significant byte first, all 0xFF =
// none; a channel's frequency has a step-code character beside it.
#pragma once
#include <cstdint>

namespace model {

constexpr std::uint32_t no_frequency = 0xFFFFFFFF;
constexpr std::uint32_t max_frequency_value = 99999999; // units of 10 Hz

// Channel steps by step code '/' + index.
constexpr std::uint32_t step_hertz[8] = {1250, 2500, 5000, 6250, 7500, 10000, 12500, 15000};
constexpr char first_step_code = '/';
// The step in hertz of a step code, 0 for a code outside '/'..'6'.
std::uint32_t step_of_code(std::uint8_t code);

// Packs a value in units of 10 Hz: 450.12500 MHz (45012500) becomes 00 25 01 45.
constexpr void pack_frequency(std::uint8_t* four_bytes, std::uint32_t tens_of_hertz) {
    std::uint32_t v = tens_of_hertz % (max_frequency_value + 1);
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t pair = v % 100;
        four_bytes[i] = static_cast<std::uint8_t>(((pair / 10) << 4) | (pair % 10));
        v /= 100;
    }
}

// The value in units of 10 Hz, or no_frequency when a nibble is not a digit
// (all 0xFF included).
std::uint32_t unpack_frequency(const std::uint8_t* four_bytes);
// Nine characters "ddd.ddddd" and a NUL from the stored digits; a nibble
// above 9 shows as the character '0' + nibble.
void format_frequency(const std::uint8_t* four_bytes, char* out10);
// Text of a value in units of 10 Hz as "ddd.ddddd".
void format_frequency_value(std::uint32_t tens_of_hertz, char* out10);

// Hertz of a value in MHz: integer part of MHz x 1 000 000 + 0.1.
std::uint32_t hertz_from_mhz(double mhz);

struct step_choice {
    std::uint32_t hertz; // the frequency, lowered to the step grid when no step divided it
    char code;           // step code '/' .. '6'
};
// The largest channel step that divides the frequency, searched as the band
// code prescribes (receive from 15000 Hz, transmit from 7500 or 6250 Hz; down
// to 2500 Hz on bands 4-5, 1250 Hz only with the "step" switch; 5000 Hz on
// other bands, where 7500 Hz is never tried on bands 6-9).
step_choice choose_step(std::uint32_t hertz, std::uint8_t band, bool transmit, bool step_switch);

} // namespace model
