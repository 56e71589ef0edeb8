// The radio's frequency encoding: eight packed BCD digits of MHz with five
// decimals (10 Hz resolution), least significant byte first; all 0xFF = none.
#pragma once
#include <cstdint>

namespace model {

constexpr std::uint32_t max_frequency_value = 99999999; // units of 10 Hz

// Packs a value in units of 10 Hz: 450.12500 MHz (45012500) becomes 00 25 01 45.
constexpr void pack_frequency_digits(std::uint8_t* four_bytes, std::uint32_t tens_of_hertz) {
    std::uint32_t v = tens_of_hertz % (max_frequency_value + 1);
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t pair = v % 100;
        four_bytes[i] = static_cast<std::uint8_t>(((pair / 10) << 4) | (pair % 10));
        v /= 100;
    }
}

} // namespace model
