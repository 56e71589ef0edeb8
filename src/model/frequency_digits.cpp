/*
 * Converts frequencies between packed digits, numbers and text, and picks the channel step that
 * goes with a frequency. Reading and formatting stored digits both go through digit_at, which
 * hides the reversed byte order. Stored values count units of 10 Hz, while step selection works in
 * whole hertz, so the two must not be mixed.
 */
#include "model/frequency_digits.hpp"

#include <cstdio>

namespace model {

namespace {

// Nibbles from the most significant digit: byte 3 high, byte 3 low, byte 2 high ...
std::uint8_t digit_at(const std::uint8_t* four_bytes, int index) {
    const std::uint8_t byte = four_bytes[3 - index / 2];
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

constexpr int step_count = 8;

} // namespace

std::uint32_t step_of_code(std::uint8_t code) {
    // Codes below '/' give a negative index, which the range test turns into 0.
    const int index = code - first_step_code;
    return index >= 0 && index < step_count ? step_hertz[index] : 0;
}

std::uint32_t unpack_frequency(const std::uint8_t* four_bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 8; ++i) {
        const std::uint8_t d = digit_at(four_bytes, i);
        if (d > 9) return no_frequency;
        value = value * 10 + d;
    }
    return value;
}

void format_frequency(const std::uint8_t* four_bytes, char* out10) {
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        // Three digits come before the point: bytes 00 25 01 45 give 450.12500.
        if (i == 3) out10[k++] = '.';
        out10[k++] = static_cast<char>('0' + digit_at(four_bytes, i));
    }
    out10[k] = '\0';
}

void format_frequency_value(std::uint32_t tens_of_hertz, char* out10) {
    // The remainder keeps the text to nine characters plus the NUL; no_frequency gets no special
    // treatment here.
    const std::uint32_t v = tens_of_hertz % (model::max_frequency_value + 1);
    std::snprintf(out10, 10, "%03u.%05u", static_cast<unsigned>(v / 100000),
                  static_cast<unsigned>(v % 100000));
}

std::uint32_t hertz_from_mhz(double mhz) {
    // The added 0.1 keeps a product just below a whole hertz from being truncated one too low.
    const double hertz = mhz * 1000000.0 + 0.1;
    if (!(hertz > 0)) return 0; // also NaN
    // Converting a double beyond the 32-bit range would be undefined, so it is capped first.
    if (hertz >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint32_t>(hertz);
}

step_choice choose_step(std::uint32_t hertz, std::uint8_t band, bool transmit, bool step_switch) {
    const bool vhf = band == 4 || band == 5;
    const bool skips_7500 = band >= 6 && band <= 9;
    const int start = transmit ? (vhf ? 4 : 3) : 7;
    const int lowest = vhf ? (step_switch ? 0 : 1) : 2;
    // Going from large to small makes the first match the largest step: 450012500 Hz on receive
    // fails 15000, divides by 12500 and gets code '5'.
    for (int q = start; q >= lowest; --q) {
        if (skips_7500 && q == 4) continue;
        if (hertz % step_hertz[q] == 0) return {hertz, static_cast<char>(first_step_code + q)};
    }
    // No step divides it: down to the band's usual grid.
    const std::uint32_t grid = vhf ? 5000 : 6250;
    // The codes match the grids, '1' for 5000 and '2' for 6250: 146001000 Hz on band 4 becomes
    // 146000000 with '1'.
    return {hertz - hertz % grid, vhf ? '1' : '2'};
}

} // namespace model
