// The sixteen five-tone codes in the image: codes 0-7 of 20 characters at
// 0x5300, codes 8-15 of 16 characters at 0x5200; positions after a code's end
// hold 0xFF. Also the rule for the characters a code may hold.
#pragma once
#include <cstddef>

namespace signalling {

constexpr int five_tone_code_count = 16;
constexpr int long_five_tone_codes = 8; // codes 0-7
constexpr std::size_t long_five_tone_code_length = 20;
constexpr std::size_t short_five_tone_code_length = 16;
constexpr std::size_t long_five_tone_code_area = 0x5300;

std::size_t five_tone_code_at(int code);
std::size_t five_tone_code_length(int code);

// Code 0-15 as text, ending at its first 0xFF; out holds 21 bytes.
void read_five_tone_code(int code, char* out);
// The typed text written over the whole code; the positions after it get 0xFF.
void store_five_tone_code(int code, const char* text);
// All 288 bytes of both code areas become 0xFF.
void clear_five_tone_codes();

// How many times ch occurs in text.
int count_of(const char* text, char ch);

// Whether ch may go into a code that holds text (input kind 31): digits and
// A-F always; K while fewer K's than the K digit count, M likewise with the
// M digit count, Q while at most four. The first key replaces the whole code:
// K and M then need only a digit count above 0.
bool five_tone_code_accepts(char ch, const char* text, bool start);

} // namespace signalling
