#include "model/tone_codec.hpp"

#include <cstddef>

#include "model/feedback.hpp"

namespace model {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_octal(char c) {
    return c >= '0' && c <= '7';
}
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The leading decimal number of a text as the C library's atof reads it
// (blanks, sign, digits, fraction, exponent), 0.0 when no digit was read.
// Written out so that neither the locale's decimal point nor hexadecimal,
// "inf" or "nan" forms can change what a typed tone means.
double read_decimal(const char* text) {
    std::size_t i = 0;
    while (is_blank(text[i])) ++i;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';

    double mantissa = 0.0;
    int scale = 0; // power of ten the mantissa is to be multiplied by
    bool any_digit = false;
    for (; is_digit(text[i]); ++i, any_digit = true) mantissa = mantissa * 10.0 + (text[i] - '0');
    if (text[i] == '.') {
        for (++i; is_digit(text[i]); ++i, any_digit = true) {
            mantissa = mantissa * 10.0 + (text[i] - '0');
            --scale;
        }
    }
    if (!any_digit) return 0.0;

    if (text[i] == 'e' || text[i] == 'E') {
        std::size_t j = i + 1;
        bool exponent_negative = false;
        if (text[j] == '+' || text[j] == '-') exponent_negative = text[j++] == '-';
        if (is_digit(text[j])) {
            int exponent = 0;
            for (; is_digit(text[j]); ++j)
                if (exponent < 1000) exponent = exponent * 10 + (text[j] - '0');
            scale += exponent_negative ? -exponent : exponent;
        }
    }

    double power = 1.0;
    const int magnitude = scale < 0 ? -scale : scale;
    for (int k = 0; k < magnitude && k < 400; ++k) power *= 10.0;
    const double value = scale < 0 ? mantissa / power : mantissa * power;
    return negative ? -value : value;
}

int parse_mlv_code(char* text, std::uint16_t& word) {
    if (text[0] != 'D') return tone_parse::not_a_code;
    for (int k = 1; k <= 3; ++k)
        if (!is_octal(text[k])) return tone_parse::bad_digit;
    if (text[4] == '\0') {
        text[4] = 'N'; // normal polarity unless told otherwise
        text[5] = '\0';
    }
    if (text[4] != 'N' && text[4] != 'I') return tone_parse::bad_polarity;

    const std::uint16_t digits =
        static_cast<std::uint16_t>((text[1] - '0') * 64 + (text[2] - '0') * 8 + (text[3] - '0'));
    const std::uint16_t polarity = text[4] == 'I' ? mlv_inverted : 0;
    word = static_cast<std::uint16_t>(mlv_fixed_bit + digits + mlv_marker + polarity);
    return tone_parse::stored;
}

} // namespace

void format_tone_word(std::uint16_t word, char* out6) {
    if (word == no_tone_word || word == old_no_tone_word) {
        for (int k = 0; k < tone_text_length; ++k) out6[k] = ' ';
    } else if (word & mlv_marker) {
        out6[0] = 'D';
        out6[1] = static_cast<char>('0' + ((word >> 6) & 7));
        out6[2] = static_cast<char>('0' + ((word >> 3) & 7));
        out6[3] = static_cast<char>('0' + (word & 7));
        out6[4] = (word & mlv_inverted) ? 'I' : 'N';
    } else {
        // "%5.1f" of word / 10, kept to the five cells of the field: a word
        // of 10000 or more (only a hand-edited image holds one) loses its
        // last characters rather than running past the field.
        char digits[8];
        int n = 0;
        digits[n++] = static_cast<char>('0' + word % 10);
        digits[n++] = '.';
        unsigned whole = word / 10u;
        do {
            digits[n++] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        while (n < tone_text_length) digits[n++] = ' ';
        for (int k = 0; k < tone_text_length; ++k) out6[k] = digits[n - 1 - k];
    }
    out6[tone_text_length] = '\0';
}

int parse_tone_text(char* text, std::uint16_t& word) {
    if (text[0] == '\0') return tone_parse::stored;
    const double hertz = read_decimal(text);
    if (hertz == 0.0) return parse_mlv_code(text, word);

    double clamped = hertz;
    if (clamped < lowest_lv_tenths / 10.0) clamped = lowest_lv_tenths / 10.0;
    if (clamped > highest_lv_tenths / 10.0) clamped = highest_lv_tenths / 10.0;
    if (clamped != hertz) model::report_beep(1);
    word = static_cast<std::uint16_t>(clamped * 10.0 + 0.5);
    return tone_parse::stored;
}

} // namespace model
