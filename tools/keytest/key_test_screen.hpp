// The key-test screen: a frame in all 16 colours, the live shift flags, and a
// log of every key as the BIOS delivers it (scan code, character, shift flags).
#pragma once
#include <cstdint>
#include <string>

#include "platform/keyboard.hpp"

namespace keytest {

struct screen_state {
    std::string mode; // how the terminal reports keys
    std::uint8_t flags = 0;
    bool alt_alone = false; // Alt is down and no key came since
    int escapes_in_a_row = 0;

    void reset() { *this = screen_state{}; }
};
inline screen_state screen;

void draw_static_parts();
// The input mode line, which changes when the terminal's answer switches it.
void draw_mode();
void draw_shift_flags(std::uint8_t flags);
void log_line(const std::string& text, std::uint8_t attribute);

// One line for a key: "scan=3B char=00 ' ' flags=20  F1".
std::string describe_key(platform::bios_key key, std::uint8_t flags);
// The shift-flag change from old to now: "flags=28  +Alt".
std::string describe_flags_change(std::uint8_t old_flags, std::uint8_t new_flags);

} // namespace keytest
