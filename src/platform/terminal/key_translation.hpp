// Decoded terminal events → what the PC keyboard would have done: shift-flag
// changes and BIOS keys, in order. With the kitty protocol the flags follow the
// modifier keys' own presses and releases; where the terminal reports a
// modifier only together with a key, the modifier is played down before the
// key and up after it, so the program sees the same sequence as on a PC.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/keyboard.hpp"
#include "platform/terminal/input_decoder.hpp"

namespace platform::terminal {

struct keyboard_action {
    enum class kind : std::uint8_t { set_flags, push_key };
    kind what = kind::push_key;
    std::uint8_t flags = 0; // kind::set_flags
    bios_key key;           // kind::push_key
    bool operator==(const keyboard_action&) const = default;
};

struct key_translator {
    bool exact_modifiers = false; // kitty: the modifier keys report themselves
    // The shift flags as the program sees them between keys (NumLock starts on,
    // as after a PC's start).
    std::uint8_t flags = shift_bit::num_lock;
    // kitty: which modifier keys are down (bit per pc_key modifier), so that
    // releasing one Ctrl while the other is held keeps Ctrl.
    std::uint8_t held_keys = 0;

    void reset() { *this = key_translator{}; }
};

// Appends the actions of one event.
void translate_event(key_translator& translator, const terminal_event& event,
                     std::deque<keyboard_action>& out);

// Linux console: the Shift/Ctrl/Alt state read from the console itself
// (shift_bit::left_shift / ctrl / alt bits) replaces the tracked modifiers.
void set_console_modifiers(key_translator& translator, std::uint8_t modifier_flags,
                           std::deque<keyboard_action>& out);

// Applies the next round of queued actions to the BIOS keyboard: at most one
// change of the shift flags, first, then the keys that follow it up to the
// next change. Between two rounds the program gets to look at the flags, so a
// played modifier is seen down before its key and up after it. Returns false
// when the queue was empty.
bool apply_next_round(std::deque<keyboard_action>& queue);

// The code page 437 byte of a Unicode character, if it has one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

} // namespace platform::terminal
