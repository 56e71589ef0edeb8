// Small string helpers the text form shares: case-blind comparison, trimming
// and the program's texts filled in like printf.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "core/text/program_texts.hpp"

namespace cli {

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

inline std::string_view trim_spaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

inline std::string trim_trailing(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

inline std::string text_of(core::program_text id) {
    return core::program_text_of(id);
}

// A program text with its printf fields filled in.
template <typename... values>
std::string text_of(core::program_text id, values... filled) {
    char out[512];
    std::snprintf(out, sizeof out, core::program_text_of(id), filled...);
    return out;
}

} // namespace cli
