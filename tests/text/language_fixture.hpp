// A generated language file: message n reads "M<n>" (cut to its width),
// each as NUL, text, CR LF, so the loader sees the syntax of a real file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/text/message_widths.hpp"

namespace fixture {

inline std::string generated_text(int n) {
    return ("M" + std::to_string(n)).substr(0, static_cast<std::size_t>(core::message_width(n)));
}

struct language_file {
    std::vector<std::string> texts;

    language_file() {
        for (int n = 0; n < core::message_count; ++n) texts.push_back(generated_text(n));
    }

    std::vector<std::uint8_t> bytes(const std::string& line_end = "\r\n") const {
        std::vector<std::uint8_t> out;
        for (const std::string& text : texts) {
            out.push_back(0);
            out.insert(out.end(), text.begin(), text.end());
            out.insert(out.end(), line_end.begin(), line_end.end());
        }
        return out;
    }
};

} // namespace fixture
