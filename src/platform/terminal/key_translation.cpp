// From terminal events to BIOS keys and shift flags.
#include "platform/terminal/key_translation.hpp"

#include <array>

#include "platform/bios_keys.hpp"
#include "platform/terminal/code_page_437.hpp"

namespace platform::terminal {
namespace {

using action = keyboard_action;
constexpr std::uint8_t shift_bits = shift_bit::left_shift | shift_bit::right_shift;
constexpr std::uint8_t modifier_bits = shift_bits | shift_bit::ctrl | shift_bit::alt;

// The six modifier keys the kitty protocol reports, one bit each.
constexpr std::array<pc_key, 6> modifier_keys = {
    pc_key::left_shift, pc_key::right_shift, pc_key::left_ctrl,
    pc_key::right_ctrl, pc_key::left_alt,    pc_key::right_alt,
};

int modifier_key_index(pc_key key) {
    for (std::size_t i = 0; i < modifier_keys.size(); ++i)
        if (modifier_keys[i] == key) return static_cast<int>(i);
    return -1;
}

std::uint8_t flags_of_held(std::uint8_t held_keys) {
    std::uint8_t flags = 0;
    for (std::size_t i = 0; i < modifier_keys.size(); ++i)
        if (held_keys & (1u << i)) flags |= modifier_bit(modifier_keys[i]);
    return flags;
}

// Event modifier bits → BIOS shift-flag bits (a Shift already down keeps its side).
std::uint8_t bios_modifiers(std::uint8_t event_modifiers, std::uint8_t flags) {
    std::uint8_t bits = 0;
    if (event_modifiers & key_modifier::shift)
        bits |= (flags & shift_bits) ? (flags & shift_bits) : shift_bit::left_shift;
    if (event_modifiers & key_modifier::ctrl) bits |= shift_bit::ctrl;
    if (event_modifiers & key_modifier::alt) bits |= shift_bit::alt;
    return bits;
}

void set_flags(std::deque<action>& out, std::uint8_t flags) {
    out.push_back({action::kind::set_flags, flags, {}});
}

void push_key(std::deque<action>& out, bios_key key) {
    out.push_back({action::kind::push_key, 0, key});
}

// Pushes the key with the modifiers the event carries. Those the program does
// not see down already are played around it.
void push_with_modifiers(key_translator& t, std::uint8_t wanted, bios_key key,
                         std::deque<action>& out) {
    const std::uint8_t missing = wanted & ~t.flags;
    if (missing == 0) {
        push_key(out, key);
        return;
    }
    set_flags(out, t.flags | missing);
    push_key(out, key);
    set_flags(out, t.flags);
}

// kitty: a key event's modifiers are reliable; put the tracked state right if a
// modifier's own event went missing (a release while another window had focus).
void sync_with_event(key_translator& t, const terminal_event& e, std::deque<action>& out) {
    std::uint8_t flags = t.flags;
    // CapsLock follows the terminal's report. NumLock only when reported on:
    // not every terminal reports it at all (the keypad's own codes say how it
    // stands for the keypad keys), so its absence proves nothing.
    if (e.locks_known) {
        flags &= static_cast<std::uint8_t>(~shift_bit::caps_lock);
        if (e.modifiers & key_modifier::caps_lock) flags |= shift_bit::caps_lock;
        if (e.modifiers & key_modifier::num_lock) flags |= shift_bit::num_lock;
    }
    const std::uint8_t wanted = bios_modifiers(e.modifiers, flags);
    const std::uint8_t tracked = flags & modifier_bits;
    if ((tracked & shift_bits) && !(wanted & shift_bits)) t.held_keys &= ~0b000011u;
    if ((tracked & shift_bit::ctrl) && !(wanted & shift_bit::ctrl)) t.held_keys &= ~0b001100u;
    if ((tracked & shift_bit::alt) && !(wanted & shift_bit::alt)) t.held_keys &= ~0b110000u;
    if ((wanted & shift_bits) && !(tracked & shift_bits)) t.held_keys |= 0b000001u;
    if ((wanted & shift_bit::ctrl) && !(tracked & shift_bit::ctrl)) t.held_keys |= 0b000100u;
    if ((wanted & shift_bit::alt) && !(tracked & shift_bit::alt)) t.held_keys |= 0b010000u;
    flags = static_cast<std::uint8_t>((flags & ~modifier_bits) | flags_of_held(t.held_keys));
    if (flags != t.flags) {
        t.flags = flags;
        set_flags(out, flags);
    }
}

void translate_modifier_key(key_translator& t, const terminal_event& e, int index,
                            std::deque<action>& out) {
    if (e.action == key_action::release)
        t.held_keys &= static_cast<std::uint8_t>(~(1u << index));
    else
        t.held_keys |= static_cast<std::uint8_t>(1u << index);
    const auto flags =
        static_cast<std::uint8_t>((t.flags & ~modifier_bits) | flags_of_held(t.held_keys));
    if (flags != t.flags) {
        t.flags = flags;
        set_flags(out, flags);
    }
}

void translate_key(key_translator& t, const terminal_event& e, std::deque<action>& out) {
    if (t.exact_modifiers) {
        const int index = modifier_key_index(e.key);
        if (index >= 0) {
            translate_modifier_key(t, e, index, out);
            return;
        }
    }
    if (e.action == key_action::release) return;
    if (t.exact_modifiers) sync_with_event(t, e, out);
    const std::uint8_t wanted = bios_modifiers(e.modifiers, t.flags);
    std::uint8_t flags = t.flags | wanted;
    if (e.keypad_digit > 0) flags = (flags | shift_bit::num_lock) & ~shift_bits;
    if (e.keypad_digit < 0) flags &= ~shift_bit::num_lock;
    const std::uint8_t toggle = e.action == key_action::press ? toggle_bit(e.key, flags) : 0;
    if (const auto key = enhanced_bios_key(e.key, flags)) push_with_modifiers(t, wanted, *key, out);
    // With kitty, CapsLock follows the report on the next key instead.
    if (toggle != 0 && !(e.locks_known && t.exact_modifiers && toggle == shift_bit::caps_lock)) {
        t.flags ^= toggle;
        set_flags(out, t.flags);
    }
}

void translate_text(key_translator& t, const terminal_event& e, std::deque<action>& out) {
    if (e.action == key_action::release) return;
    if (t.exact_modifiers) sync_with_event(t, e, out);
    const std::uint8_t wanted = bios_modifiers(e.modifiers, t.flags);
    if (e.text >= 0x80) {
        // Characters beyond ASCII arrive as on a PC typing them with Alt+keypad:
        // scan code 0, the code page 437 character.
        if (const auto byte = unicode_to_cp437(e.text)) push_key(out, {0, *byte});
        return;
    }
    const auto typed = key_for_character(static_cast<char>(e.text));
    if (!typed) return;
    std::uint8_t flags = t.flags | wanted;
    if (e.exact_text || typed->shift) {
        // The character is what counts: choose Shift (and ignore CapsLock) so
        // the US key gives exactly it.
        flags &= static_cast<std::uint8_t>(~(shift_bits | shift_bit::caps_lock));
        if (typed->shift)
            flags |= (t.flags & shift_bits) ? (t.flags & shift_bits) : shift_bit::left_shift;
    }
    const auto key = enhanced_bios_key(typed->key, flags);
    if (!key) return;
    // Shift is part of the character; only Ctrl and Alt are played around it.
    push_with_modifiers(t, wanted & (shift_bit::ctrl | shift_bit::alt), *key, out);
}

void translate_lone_alt(key_translator& t, std::deque<action>& out) {
    if (t.flags & shift_bit::alt) return;
    set_flags(out, t.flags | shift_bit::alt);
    set_flags(out, t.flags);
}

} // namespace

void translate_event(key_translator& translator, const terminal_event& event,
                     std::deque<keyboard_action>& out) {
    switch (event.what) {
        case terminal_event::kind::key:
            translate_key(translator, event, out);
            break;
        case terminal_event::kind::text:
            translate_text(translator, event, out);
            break;
        case terminal_event::kind::lone_alt:
            translate_lone_alt(translator, out);
            break;
        case terminal_event::kind::kitty_flags:
        case terminal_event::kind::device_attrs:
            break;
    }
}

void set_console_modifiers(key_translator& translator, std::uint8_t modifier_flags,
                           std::deque<keyboard_action>& out) {
    const auto flags = static_cast<std::uint8_t>((translator.flags & ~modifier_bits) |
                                                 (modifier_flags & modifier_bits));
    if (flags == translator.flags) return;
    translator.flags = flags;
    set_flags(out, flags);
}

bool apply_next_round(std::deque<keyboard_action>& queue) {
    if (queue.empty()) return false;
    bool first = true;
    int keys = 0;
    constexpr int keys_per_round = 8; // well inside the BIOS buffer's 15
    while (!queue.empty() && keys < keys_per_round) {
        const keyboard_action& next = queue.front();
        if (next.what == action::kind::set_flags) {
            if (!first) break;
            platform::set_shift_flags(next.flags);
        } else {
            platform::push_key(next.key);
            ++keys;
        }
        first = false;
        queue.pop_front();
    }
    return true;
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
    if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
    for (int byte = 0x80; byte < 0x100; ++byte)
        if (cp437_to_unicode(static_cast<std::uint8_t>(byte)) == code_point)
            return static_cast<std::uint8_t>(byte);
    return std::nullopt;
}

} // namespace platform::terminal
