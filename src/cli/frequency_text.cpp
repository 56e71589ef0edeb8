/*
 * Converts between MHz texts and whole hertz in integer arithmetic alone, so nothing is rounded on
 * the way in or out.
 */
#include "cli/frequency_text.hpp"

#include <cctype>
#include <cstdio>

namespace cli {

std::optional<std::uint64_t> hertz_of_mhz_text(const std::string& text) {
    constexpr std::size_t places = 6;
    std::uint64_t whole = 0, fraction = 0;
    std::size_t i = 0, digits = 0, decimals = 0;
    const auto digit_at = [&](std::size_t k) {
        return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    for (; digit_at(i); ++i, ++digits) {
        // Leading zeros count towards the six digits too.
        if (digits >= places) return std::nullopt;
        whole = whole * 10 + static_cast<unsigned>(text[i] - '0');
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; digit_at(i); ++i) {
            // Zeros past the sixth place are skipped without scaling: "146.5200000" still has the
            // fraction 520000.
            if (++decimals > places) {
                if (text[i] != '0') return std::nullopt;
                continue;
            }
            fraction = fraction * 10 + static_cast<unsigned>(text[i] - '0');
        }
    }
    // Refuses leftover characters, an empty text and a lone full stop, but takes "146." and ".5".
    if (i != text.size() || (digits == 0 && decimals == 0)) return std::nullopt;
    // "146.52" leaves 52 after two places, and four more factors of ten make it 520000.
    for (; decimals < places; ++decimals) fraction *= 10;
    return whole * 1000000 + fraction;
}

std::string mhz_text(std::uint64_t hertz) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%06llu",
                  static_cast<unsigned long long>(hertz / 1000000),
                  static_cast<unsigned long long>(hertz % 1000000));
    return text;
}

} // namespace cli
