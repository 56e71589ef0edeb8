// The width of every message: the most characters the screens have room for.
// The widths belong to the program, not to the language file; the loader cuts
// every text to its width.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace core {

constexpr int message_count = 829;

// Width of message n, n = 0 .. message_count - 1.
extern const std::array<std::uint8_t, message_count> message_widths;

// Sum of all widths; the message buffer holds every text at full width, one
// NUL per message and 10 spare bytes.
constexpr std::size_t message_width_total = 20428;
constexpr std::size_t message_buffer_capacity = message_width_total + message_count + 10;

// Width of message n; 0 for a number outside the table.
int message_width(int number);

} // namespace core
