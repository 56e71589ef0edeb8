/*
 * Maps the code numbers 0-15 onto two areas of the image and reads, writes and clears the codes
 * there. Reading and storing both take position and length from the same two functions, which
 * keeps the long and short codes apart for every caller. The character rule is separate: it judges
 * one key against the text so far, with limits taken from the image, and storing does not apply
 * it.
 */
#include "signalling/five_tone_codes.hpp"

#include "model/conversion.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"
#include "signalling/five_tone_items.hpp"
#include "signalling/two_tone_five_tone_forms.hpp"

namespace signalling {
namespace {

constexpr int most_q_before_another = 4;

bool is_hex_digit(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
}

// Whether a limited letter may be added with the digit count in the image.
bool within_limit(char letter, std::size_t limit_byte, const char* text, bool start) {
    const int limit = model::radio.image[limit_byte];
    return start ? limit != 0 : count_of(text, letter) < limit;
}

} // namespace

// Code 3 is at 0x5300 + 3 * 20 = 0x533C. Codes from 8 on count from the start of the other area,
// so code 10 is 32 bytes into it. The number is not checked here.
std::size_t five_tone_code_at(int code) {
    if (code < long_five_tone_codes)
        return long_five_tone_code_area +
               long_five_tone_code_length * static_cast<std::size_t>(code);
    return model::five_tone_codes +
           short_five_tone_code_length * static_cast<std::size_t>(code - long_five_tone_codes);
}

std::size_t five_tone_code_length(int code) {
    return code < long_five_tone_codes ? long_five_tone_code_length : short_five_tone_code_length;
}

void read_five_tone_code(int code, char* out) {
    read_image_text(five_tone_code_at(code), five_tone_code_length(code), out);
}

void store_five_tone_code(int code, const char* text) {
    write_image_text(five_tone_code_at(code), five_tone_code_length(code), text);
}

void clear_five_tone_codes() {
    // The qualifier is needed: without it the function would call itself without end.
    model::clear_five_tone_codes();
}

int count_of(const char* text, char ch) {
    int count = 0;
    for (; *text != '\0'; ++text)
        if (*text == ch) ++count;
    return count;
}

// Letters are accepted in upper case only; "a" or "k" is refused.
bool five_tone_code_accepts(char ch, const char* text, bool start) {
    if (is_hex_digit(ch)) return true;
    switch (ch) {
        case 'K':
            return within_limit('K', five_tone_k_digits_byte, text, start);
        case 'M':
            return within_limit('M', five_tone_m_digits_byte, text, start);
        case 'Q':
            // The text does not yet contain the new key, so with four Q's present a fifth is
            // accepted and a sixth refused.
            return start || count_of(text, 'Q') <= most_q_before_another;
        default:
            return false;
    }
}

} // namespace signalling
