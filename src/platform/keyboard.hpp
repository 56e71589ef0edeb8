// The BIOS keyboard (interrupt 16h) as the program sees it.
#pragma once
#include <cstdint>

namespace platform {

// One key as BIOS service 10h returns it: AH = scan code, AL = character.
struct bios_key {
    std::uint8_t scan = 0;
    std::uint8_t character = 0;
    bool operator==(const bios_key&) const = default;
};

// Shift flags of BIOS service 02h (byte 0040:0017).
namespace shift_bit {
constexpr std::uint8_t right_shift = 0x01;
constexpr std::uint8_t left_shift = 0x02;
constexpr std::uint8_t ctrl = 0x04;
constexpr std::uint8_t alt = 0x08;
constexpr std::uint8_t scroll_lock = 0x10;
constexpr std::uint8_t num_lock = 0x20;
constexpr std::uint8_t caps_lock = 0x40;
constexpr std::uint8_t insert = 0x80;
} // namespace shift_bit

// Service 11h: is a key waiting? When none is, presents the screen and lets the
// backend block until input arrives (a key or a shift-flag change) or the
// screen must change by itself (see wake_for_screen_change_at), so that a
// polling loop costs nothing while the user does nothing.
bool key_waiting();
// The screen changes by itself at this moment of the monotonic clock (the
// clock line's next blink): the next idle wait of key_waiting returns by then.
// Holds for that one wait; a loop that draws such a change arms it each time.
void wake_for_screen_change_at(std::uint64_t monotonic_ms);
// Whether the buffer holds a key, without waiting or presenting.
bool key_buffered();
// Service 10h: waits for a key and removes it (enhanced keyboard codes: grey
// keys with E0h, F11/F12, keypad Enter E0h/0Dh ...).
bios_key read_key();
// Service 00h: as 10h but with the codes of the original keyboard (E0h
// characters become 00h, keys the old BIOS did not know are skipped).
bios_key read_key_basic();
// Service 02h.
std::uint8_t shift_flags();
// Whether Alt pressed and released alone reaches the program (else only the
// Ctrl+Space gesture stands for it); see backend::reports_lone_alt.
bool lone_alt_reported();

// Backend side: the decoded terminal input enters the BIOS buffer here.
void push_key(bios_key key);
void set_shift_flags(std::uint8_t flags);
void clear_keyboard();

} // namespace platform
