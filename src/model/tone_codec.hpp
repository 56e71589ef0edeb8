// The LV/MLV word of a channel: none, a continuous sub-audible tone in tenths
// of a hertz (LV), or a three-digit octal digital code with a polarity (MLV).
// Its text form is always five characters: "     ", " 67.0", "D023N".
#pragma once
#include <cstdint>

namespace model {

constexpr std::uint16_t no_tone_word = 0xFFFF;
constexpr std::uint16_t old_no_tone_word = 0x7FFF; // read as none, never written

constexpr std::uint16_t mlv_marker = 0x2000;   // bit 13: an MLV code
constexpr std::uint16_t mlv_inverted = 0x8000; // bit 15: polarity I
constexpr std::uint16_t mlv_fixed_bit = 0x0800;
constexpr std::uint16_t mlv_digit_bits = 0x01FF;

constexpr std::uint16_t lowest_lv_tenths = 670;   // 67.0 Hz
constexpr std::uint16_t highest_lv_tenths = 2503; // 250.3 Hz

constexpr int tone_text_length = 5;

// Results of parse_tone_text.
namespace tone_parse {
constexpr int stored = 0;        // stored, or nothing to do (empty text)
constexpr int not_a_code = -1;   // no tone, and the text does not start with "D"
constexpr int bad_digit = -2;    // a digit position holds other than 0-7
constexpr int bad_polarity = -3; // the fifth character is neither "N" nor "I"
} // namespace tone_parse

// Five characters and a NUL (out needs 6 bytes).
void format_tone_word(std::uint16_t word, char* out6);

// Reads a typed text into the word. A four-character MLV code gets "N" as its
// fifth character (and a NUL after it), so the buffer needs 6 bytes. A tone
// outside 67.0-250.3 Hz is clamped with one error beep. On a negative result
// the word is left as it was.
int parse_tone_text(char* text, std::uint16_t& word);

} // namespace model
