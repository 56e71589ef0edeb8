// The two-tone code list in the image (0x800-0x89F): ten entries of 16 bytes,
// each with two tone frequencies, a name and a duration, and what storing a
// typed column does to the rest of its entry.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/image_layout.hpp"

namespace signalling {

constexpr int two_tone_code_count = 10;

// Bytes of an entry.
constexpr std::size_t code_first_tone = 0;
constexpr std::size_t code_second_tone = 2;
constexpr std::size_t code_name = 4;
constexpr std::size_t code_name_length = 8;
constexpr std::size_t code_duration = 12;

constexpr std::uint16_t no_code_tone = 0xFFFF;
constexpr std::uint16_t empty_entry_duration = 0xFFFF;
constexpr int longest_code_duration = 375; // ms
constexpr int both_tones_needed_message = 611;

constexpr std::size_t two_tone_code_at(int entry) {
    return model::two_tone_table + model::two_tone_entry_size * static_cast<std::size_t>(entry);
}

// which: 0 the first tone, 1 the second.
std::uint16_t code_tone(int entry, int which);
// How many of the two tone words are set (not 0xFFFF).
int code_tones_set(int entry);
std::uint16_t code_duration_value(int entry);

// Results of the stores.
namespace code_store {
constexpr int stored = 0;
constexpr int refused = 1; // the user was told why
} // namespace code_store

// The stores of a typed column; input_result is the field editor's (0 when
// the field was emptied).
void store_code_name(int entry, const char* text, int input_result);
// Clamps to 288.5-3200.0 Hz with an error beep. Fewer than two tones leave the
// duration 0; no tone at all empties the name and marks the entry empty.
void store_code_tone(int entry, int which, const char* text, int input_result);
// Refused (message 611, after a key) unless both tones are set; clamps to
// 0-375 with an error beep.
int store_code_duration(int entry, const char* text, int input_result);
// Space (2) or Shift+Space (-12) on the duration: steps 0-375 with
// wrap-around, or refuses as store_code_duration does.
int step_code_duration(int entry, int command);

} // namespace signalling
