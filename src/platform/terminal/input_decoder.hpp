// Terminal input bytes → key events. Understands the legacy xterm / VT / Linux
// console sequences (with their modifier parameters), the kitty keyboard
// protocol (CSI u with event types and the modifier keys' own events), UTF-8
// text, and the terminal's replies to our queries. Anything else is dropped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bios_keys.hpp"

namespace platform::terminal {

// Modifier bits of an event (the bit order of the terminal protocols).
namespace key_modifier {
constexpr std::uint8_t shift = 0x01;
constexpr std::uint8_t alt = 0x02;
constexpr std::uint8_t ctrl = 0x04;
constexpr std::uint8_t caps_lock = 0x40; // lock states, valid with locks_known
constexpr std::uint8_t num_lock = 0x80;
} // namespace key_modifier

enum class key_action : std::uint8_t { press = 1, repeat = 2, release = 3 };

struct terminal_event {
    enum class kind : std::uint8_t {
        key,          // a physical key (function, cursor, keypad, modifier, control)
        text,         // a typed character; the key is the one that types it
        lone_alt,     // the gesture that stands for Alt pressed and released alone
        kitty_flags,  // reply to CSI ? u: the terminal speaks the kitty protocol
        device_attrs, // reply to DA1 (CSI c)
    };
    kind what = kind::key;
    pc_key key = pc_key::none;
    char32_t text = 0; // kind::text: the character (kitty: the unshifted key's when
                       // Ctrl or Alt is held, so Ctrl+W stays W)
    std::uint8_t modifiers = 0;
    bool locks_known = false; // the modifiers carry caps/num lock (kitty)
    bool exact_text = false;  // kind::text: the character as typed, Shift and
                              // CapsLock already applied (else the key's base)
    key_action action = key_action::press;
    // Keypad keys whose code says which way NumLock stands (kitty KP_8 versus
    // KP_UP, the application keypad's digits): +1 digit, -1 cursor, 0 unknown.
    std::int8_t keypad_digit = 0;
    int value = 0; // kind::kitty_flags: the flags reported

    bool operator==(const terminal_event&) const = default;
};

struct input_decoder {
    std::string pending;     // an incomplete sequence or UTF-8 character
    bool alt_prefix = false; // ESC ESC ...: the sequence after it has Alt

    void reset() {
        pending.clear();
        alt_prefix = false;
    }
};

// Decodes what it can; an incomplete sequence at the end stays pending.
void decode_bytes(input_decoder& decoder, const std::uint8_t* data, std::size_t size,
                  std::vector<terminal_event>& out);
// True while bytes are pending that the timeout decides (a lone Esc ...).
bool decoder_pending(const input_decoder& decoder);
// No more bytes came within the timeout: a lone ESC is the Esc key, ESC plus
// one character is Alt with that key, anything else pending is dropped.
void decode_timeout(input_decoder& decoder, std::vector<terminal_event>& out);

// Milliseconds to wait for the rest of a sequence before decode_timeout.
constexpr int escape_timeout_ms = 50;

} // namespace platform::terminal
