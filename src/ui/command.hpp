// Command codes: screens never read the keyboard themselves. read_command waits
// for one key event, turns it into a signed command code and the key's
// character, follows presses and releases of Shift, Ctrl and Alt, and runs the
// global function keys from wherever the user is.
#pragma once
#include <cstdint>

namespace ui {

// Modifier state of the key reader.
namespace modifier {
constexpr std::uint8_t idle = 0;
constexpr std::uint8_t alt_held = 1;
constexpr std::uint8_t ctrl_held = 2;
constexpr std::uint8_t shift_held = 3;
constexpr std::uint8_t ignore_until_released = 10;
} // namespace modifier

// Alt-used flag values.
namespace alt_use {
constexpr std::uint8_t none = 0;
constexpr std::uint8_t alone = 1;    // Alt held, no other key yet
constexpr std::uint8_t with_key = 2; // a key was pressed during the hold
} // namespace alt_use

struct keyboard_state {
    std::int16_t command_code = 1000;
    std::uint16_t key_char = 0; // character byte of the last key, upper-cased
    std::uint8_t modifier_state = modifier::idle;
    std::uint8_t alt_used = alt_use::none;

    void reset() { *this = keyboard_state{}; }
};

inline keyboard_state keyboard;

// The command codes.
namespace command {
constexpr std::int16_t escape = 0;
constexpr std::int16_t f1 = 1;
constexpr std::int16_t f2 = 2; // also Space: next value
constexpr std::int16_t f3 = 3;
constexpr std::int16_t f4 = 4;
constexpr std::int16_t f5 = 5;
constexpr std::int16_t f6 = 6;
constexpr std::int16_t f7 = 7;
constexpr std::int16_t f8 = 8;
constexpr std::int16_t f9 = 9;
constexpr std::int16_t f10 = 10;
constexpr std::int16_t f11 = 11;
constexpr std::int16_t f12 = 12;
constexpr std::int16_t enter = 20;
constexpr std::int16_t up = 41;
constexpr std::int16_t down = 42;
constexpr std::int16_t left = 43;
constexpr std::int16_t right = 44;
constexpr std::int16_t page_up = 45;
constexpr std::int16_t page_down = 46;
constexpr std::int16_t home = 47;
constexpr std::int16_t end = 48;
constexpr std::int16_t full_stop = 50;
constexpr std::int16_t key_y = 60;
constexpr std::int16_t key_n = 61;
constexpr std::int16_t key_h = 62;
constexpr std::int16_t key_l = 63;
constexpr std::int16_t key_r = 64;
constexpr std::int16_t key_a = 65;
constexpr std::int16_t key_b = 66;
constexpr std::int16_t key_c = 67;
constexpr std::int16_t key_d = 68;
constexpr std::int16_t key_o = 69;
constexpr std::int16_t key_w = 70;
constexpr std::int16_t digit = 98;
constexpr std::int16_t letter = 99;
constexpr std::int16_t insert = -1;
constexpr std::int16_t del = -2;
constexpr std::int16_t alt_alone = -3;
constexpr std::int16_t ctrl_released = -5;
constexpr std::int16_t tab = -6;
constexpr std::int16_t shift_tab = -7;
constexpr std::int16_t shift_changed = -10;
constexpr std::int16_t previous_value = -12; // Shift+Space, Shift+F2
constexpr std::int16_t ctrl_y = -60;
constexpr std::int16_t ctrl_r = -64;
constexpr std::int16_t ctrl_w = -70;
constexpr std::int16_t ctrl_s = -71;
constexpr std::int16_t ctrl_t = -72;
constexpr std::int16_t ctrl_e = -73;
constexpr std::int16_t ctrl_m = -74;
constexpr std::int16_t undo = -80; // Alt+U, Alt+Backspace
constexpr std::int16_t redo = -81; // Alt+E
constexpr std::int16_t global_function_ran = -99;
constexpr std::int16_t other = -100;
constexpr std::int16_t none = 1000;

constexpr std::int16_t shift_f(int n) {
    return static_cast<std::int16_t>(-10 - n);
} // n 1-10
constexpr std::int16_t ctrl_f(int n) {
    return static_cast<std::int16_t>(-20 - n);
}
constexpr std::int16_t alt_f(int n) {
    return static_cast<std::int16_t>(-30 - n);
}
} // namespace command

// Help topics of the screens that take lower-case text.
constexpr std::int16_t lower_case_topic_1 = 265;
constexpr std::int16_t lower_case_topic_2 = 191;

// Waits for and decodes one key event, runs the global functions, sets
// keyboard.command_code and keyboard.key_char and returns the command code.
int read_command();

// The command code of one key for a modifier state (the decoding table alone:
// no upper-casing, digits, or global functions). key_char may be rewritten
// (F2 and Shift+F2 set their own characters).
std::int16_t decode_key(std::uint8_t scan, std::uint16_t& key_char, std::uint8_t state);

} // namespace ui
