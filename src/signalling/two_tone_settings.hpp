// The two-tone settings editor: the three tones A, B and C with their decoding
// windows, the tone pair, two decode choices, the reset time, and the way to
// the two-tone code list. Models with DTMF and two-tone signalling reach it
// from the signalling menu.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/image_layout.hpp"

namespace signalling {

// The option byte (bit 7 belongs to others) and the time word.
constexpr std::size_t two_tone_option_byte = 0x002F;
constexpr std::size_t two_tone_time_word = model::two_tone_tone_words + 18; // 0x0042
constexpr std::uint16_t two_tone_time_off = 0xFFFF;

// Fields of the option byte.
struct option_field {
    int shift;
    std::uint8_t mask; // after the shift
};
constexpr option_field tone_pair_field{4, 0x07};
constexpr option_field second_choice_field{2, 0x03};
constexpr option_field first_choice_field{0, 0x03};

int read_option_field(const option_field& field);
void write_option_field(const option_field& field, int value);

// Typed tone frequencies, in hertz.
constexpr double lowest_two_tone_hertz = 288.5;
constexpr double highest_two_tone_hertz = 3200.0;
constexpr std::uint16_t lowest_two_tone_word = 2885;
constexpr std::uint16_t highest_two_tone_word = 32000;

// The rows of the editor.
constexpr int two_tone_settings_rows = 8;
constexpr int two_tone_code_list_row = 7;

struct two_tone_editor_state {
    int settings_row = 0; // 0-7
    int code_entry = 0;   // 0-9 of the code list
    int code_column = 0;  // 0 name, 1 first tone, 2 second tone, 3 duration

    void reset() { *this = two_tone_editor_state{}; }
};

inline two_tone_editor_state two_tone_editor;

// The typed hertz of tone row 0-2 stored with its window edges (clamped to
// 288.5-3200.0 Hz with an error beep).
void store_two_tone_tone_text(int tone, const char* text);
// The typed reset time: 0 is off, above 300 becomes 300 with an error beep.
void store_two_tone_time_text(const char* text);
// The value of row 0-6 as the editor shows it (and as its field starts).
void two_tone_setting_text(int row, char* out, std::size_t size);
// Space (command 2) or Shift+Space (-12) on a row of the editor.
void step_two_tone_setting(int row, int command);

// Runs the editor until the user leaves it with Esc or a lone Alt.
void run_two_tone_settings_editor();

} // namespace signalling
