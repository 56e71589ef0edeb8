// Small string helpers the text form shares: case-blind comparison and trimming.
#pragma once
#include <string>
#include <string_view>

namespace cli {

// Folds case for A to Z only, independent of the locale, so bytes outside ASCII must match exactly
// when texts are compared.
inline char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lower_text(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower_ascii(c);
    return out;
}

inline bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    return true;
}

// The result is a view into the caller's characters and lives no longer than they do. Text made
// only of blanks gives an empty view.
inline std::string_view trim_spaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Only spaces at the end go; a trailing tab stops the loop and stays.
inline std::string trim_trailing(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

} // namespace cli
