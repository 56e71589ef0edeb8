// The one table of PC keys. Every backend turns what it receives (terminal
// bytes, a test script) into a pc_key plus the shift flags, and asks this table
// for the (scan code, character) pair the PC/AT enhanced-keyboard BIOS would
// have put into its buffer, so a key means the same thing everywhere.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keyboard.hpp"

namespace platform {

// The physical keys of the 101/102-key keyboard that the program tells apart.
// "grey_" keys are the separate cursor block (E0h prefix); the keypad keys
// give digits or cursor functions depending on NumLock and Shift.
// clang-format off
enum class pc_key : std::uint8_t {
    none,
    escape,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    digit_1, digit_2, digit_3, digit_4, digit_5, digit_6, digit_7, digit_8, digit_9, digit_0,
    minus, equals, backspace, tab,
    letter_q, letter_w, letter_e, letter_r, letter_t, letter_y, letter_u, letter_i, letter_o,
    letter_p, left_bracket, right_bracket, enter,
    letter_a, letter_s, letter_d, letter_f, letter_g, letter_h, letter_j, letter_k, letter_l,
    semicolon, apostrophe, grave,
    backslash, letter_z, letter_x, letter_c, letter_v, letter_b, letter_n, letter_m,
    comma, full_stop, slash,
    space,
    keypad_multiply, keypad_minus, keypad_plus, keypad_divide, keypad_enter,
    keypad_7, keypad_8, keypad_9, keypad_4, keypad_5, keypad_6, keypad_1, keypad_2, keypad_3,
    keypad_0, keypad_full_stop,
    grey_home, grey_up, grey_page_up, grey_left, grey_right, grey_end, grey_down,
    grey_page_down, grey_insert, grey_delete,
    left_shift, right_shift, left_ctrl, right_ctrl, left_alt, right_alt,
    caps_lock, num_lock, scroll_lock,
    count
};
// clang-format on

// The key's (scan, character) from BIOS service 10h for the given shift flags
// (byte 0040:0017: Shift, Ctrl, Alt held; NumLock and CapsLock state). Alt
// takes precedence over Ctrl, Ctrl over Shift, as in the BIOS. Nothing when
// the combination puts no key into the buffer (a modifier key itself, Ctrl+1,
// Alt+keypad digits, which the BIOS collects into a character code instead).
std::optional<bios_key> enhanced_bios_key(pc_key key, std::uint8_t shift_flags);

// The same key as service 00h returns it: what the original 84-key BIOS knew.
// E0h characters of the grey keys become 00h, keypad Enter and keypad slash
// get the codes of Enter and slash; keys it did not know (F11, F12, Ctrl and
// Alt forms of the grey keys, Alt with punctuation ...) give nothing.
std::optional<bios_key> basic_bios_key(bios_key enhanced);

// The shift-flag bit a modifier key holds down while pressed (shift_bit::...),
// 0 for other keys.
std::uint8_t modifier_bit(pc_key key);
// The shift-flag bit a key toggles when pressed (NumLock, CapsLock, ScrollLock
// and Insert, which the BIOS toggles on its insert key), 0 for other keys.
std::uint8_t toggle_bit(pc_key key, std::uint8_t shift_flags);

// The key that types a character on a US keyboard, and whether Shift is needed
// ('A' is Shift+letter_a, '!' is Shift+digit_1, ' ' is space). Control
// characters and bytes above 7Eh have no key.
struct typed_key {
    pc_key key = pc_key::none;
    bool shift = false;
};
std::optional<typed_key> key_for_character(char ch);

// Key names as the test scripts write them, matched without regard to case:
// "F1".."F12", "Esc", "Tab", "Backspace", "Enter", "Space", "A".."Z", "0".."9",
// "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del"
// (grey block), "KP0".."KP9", "KP.", "KPEnter", "KP+", "KP-", "KP*", "KP/",
// "Shift" (= "LShift"), "RShift", "Ctrl", "RCtrl", "Alt", "RAlt", "CapsLock",
// "NumLock", "ScrollLock", and punctuation by its name ("Minus", "Equals",
// "Comma", "Period", "Slash", "Backslash", "Semicolon", "Quote", "Grave",
// "LBracket", "RBracket"). pc_key::none for an unknown name.
pc_key key_from_name(std::string_view name);
std::string_view key_name(pc_key key); // the canonical name above

} // namespace platform
