// The video page as the program left it. The headless screen shows it only
// when the program waits, and a screen that has closed does not wait again.
#pragma once
#include <cstdint>
#include <string>

#include "platform/video.hpp"

namespace support {

// n characters from (x, y); a NUL cell reads as a space.
inline std::string live_cells(int x, int y, int n) {
    const std::uint8_t* page = platform::video_memory();
    std::string out;
    for (int i = 0; i < n; ++i) {
        const char ch = static_cast<char>(page[y * 160 + 2 * (x + i)]);
        out += ch == '\0' ? ' ' : ch;
    }
    return out;
}

inline std::uint8_t live_attribute(int x, int y) {
    return platform::video_memory()[y * 160 + 2 * x + 1];
}

} // namespace support
