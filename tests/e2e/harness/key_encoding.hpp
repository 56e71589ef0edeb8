// Keys by name, encoded as a terminal sends them: the legacy encoding comes
// from libvterm itself; the kitty keyboard protocol (which libvterm does not
// speak) is written here.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace e2e {

// Modifier bits as both encodings use them.
namespace mod {
constexpr int none = 0;
constexpr int shift = 1;
constexpr int alt = 2;
constexpr int ctrl = 4;
} // namespace mod

enum class key_event { press = 1, repeat = 2, release = 3 };

// A key by name: "F1".."F12", "Up", "Down", "Left", "Right", "Home", "End",
// "PgUp", "PgDn", "Ins", "Del", "Enter", "Tab", "Backspace", "Esc", "Space",
// "KP0".."KP9", "KP.", "KP+", "KP-", "KP*", "KP/", "KPEnter", the modifier keys
// "LShift", "RShift", "LCtrl", "RCtrl", "LAlt", "RAlt" (kitty only), or one
// character ("a", "A", "1", "é").
struct named_key {
    int vterm_key = 0;           // VTermKey, 0 for a character
    std::uint32_t character = 0; // for a character key
    // kitty: CSI number ; mods final, with number 1 dropped when nothing follows.
    int kitty_number = 0;
    char kitty_final = 'u';
    bool is_modifier = false;
    int modifier_bit = 0; // mod::... for a modifier key
};
std::optional<named_key> find_key(std::string_view name);

// One word of a key script: a key name with "Ctrl+", "Alt+" or "Shift+" before
// it as needed ("Enter", "Ctrl+Space"), split into the name and the modifiers.
struct key_word {
    std::string name;
    int modifiers = mod::none;
};
key_word split_key_word(std::string word);

// The legacy encoding of a key, as libvterm sends it (a modifier key alone
// sends nothing).
std::string legacy_sequence(const named_key& key, int modifiers);

// The kitty encoding of one event (flags 1|2|4|8|16 assumed: every key as an
// escape code, with its shifted key and text).
std::string kitty_sequence(const named_key& key, int modifiers, key_event event);

} // namespace e2e
