// Named keys and the kitty keyboard protocol encoding.
#include "harness/key_encoding.hpp"

#include <cctype>
#include <vterm.h>

namespace e2e {
namespace {

// One row ties a key name to both encodings. find_key copies a row into a named_key, after which
// legacy_sequence reads vterm_key and kitty_sequence reads the number and the final byte.
struct key_row {
    std::string_view name;
    int vterm_key;
    // The number alone does not identify a key: F3 and Enter both have 13 and differ in the final
    // byte, '~' against 'u'. The keys with a letter as final share number 1.
    int kitty_number;
    char kitty_final;
    // Nonzero marks a modifier key. Those rows have vterm_key 0, because libvterm has no key for a
    // modifier pressed alone.
    int modifier_bit;
};

// clang-format off
constexpr key_row key_rows[] = {
    {"F1", VTERM_KEY_FUNCTION_0 + 1, 1, 'P', 0},
    {"F2", VTERM_KEY_FUNCTION_0 + 2, 1, 'Q', 0},
    {"F3", VTERM_KEY_FUNCTION_0 + 3, 13, '~', 0},
    {"F4", VTERM_KEY_FUNCTION_0 + 4, 1, 'S', 0},
    {"F5", VTERM_KEY_FUNCTION_0 + 5, 15, '~', 0},
    {"F6", VTERM_KEY_FUNCTION_0 + 6, 17, '~', 0},
    {"F7", VTERM_KEY_FUNCTION_0 + 7, 18, '~', 0},
    {"F8", VTERM_KEY_FUNCTION_0 + 8, 19, '~', 0},
    {"F9", VTERM_KEY_FUNCTION_0 + 9, 20, '~', 0},
    {"F10", VTERM_KEY_FUNCTION_0 + 10, 21, '~', 0},
    {"F11", VTERM_KEY_FUNCTION_0 + 11, 23, '~', 0},
    {"F12", VTERM_KEY_FUNCTION_0 + 12, 24, '~', 0},
    {"Up", VTERM_KEY_UP, 1, 'A', 0},
    {"Down", VTERM_KEY_DOWN, 1, 'B', 0},
    {"Right", VTERM_KEY_RIGHT, 1, 'C', 0},
    {"Left", VTERM_KEY_LEFT, 1, 'D', 0},
    {"Home", VTERM_KEY_HOME, 1, 'H', 0},
    {"End", VTERM_KEY_END, 1, 'F', 0},
    {"Ins", VTERM_KEY_INS, 2, '~', 0},
    {"Del", VTERM_KEY_DEL, 3, '~', 0},
    {"PgUp", VTERM_KEY_PAGEUP, 5, '~', 0},
    {"PgDn", VTERM_KEY_PAGEDOWN, 6, '~', 0},
    {"Enter", VTERM_KEY_ENTER, 13, 'u', 0},
    {"Tab", VTERM_KEY_TAB, 9, 'u', 0},
    {"Backspace", VTERM_KEY_BACKSPACE, 127, 'u', 0},
    {"Esc", VTERM_KEY_ESCAPE, 27, 'u', 0},
    {"KP0", VTERM_KEY_KP_0, 57399, 'u', 0},
    {"KP1", VTERM_KEY_KP_1, 57400, 'u', 0},
    {"KP2", VTERM_KEY_KP_2, 57401, 'u', 0},
    {"KP3", VTERM_KEY_KP_3, 57402, 'u', 0},
    {"KP4", VTERM_KEY_KP_4, 57403, 'u', 0},
    {"KP5", VTERM_KEY_KP_5, 57404, 'u', 0},
    {"KP6", VTERM_KEY_KP_6, 57405, 'u', 0},
    {"KP7", VTERM_KEY_KP_7, 57406, 'u', 0},
    {"KP8", VTERM_KEY_KP_8, 57407, 'u', 0},
    {"KP9", VTERM_KEY_KP_9, 57408, 'u', 0},
    {"KP.", VTERM_KEY_KP_PERIOD, 57409, 'u', 0},
    {"KP/", VTERM_KEY_KP_DIVIDE, 57410, 'u', 0},
    {"KP*", VTERM_KEY_KP_MULT, 57411, 'u', 0},
    {"KP-", VTERM_KEY_KP_MINUS, 57412, 'u', 0},
    {"KP+", VTERM_KEY_KP_PLUS, 57413, 'u', 0},
    {"KPEnter", VTERM_KEY_KP_ENTER, 57414, 'u', 0},
    {"LShift", 0, 57441, 'u', mod::shift},
    {"LCtrl", 0, 57442, 'u', mod::ctrl},
    {"LAlt", 0, 57443, 'u', mod::alt},
    {"RShift", 0, 57447, 'u', mod::shift},
    {"RCtrl", 0, 57448, 'u', mod::ctrl},
    {"RAlt", 0, 57449, 'u', mod::alt},
};
// clang-format on

bool same_name(std::string_view a, std::string_view b) {
    // ASCII case is ignored, so "enter" finds "Enter". The lengths must match first, as the loop
    // indexes both names by the length of a.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The code point of a name that is one UTF-8 character, or 0.
std::uint32_t single_character(std::string_view name) {
    // The lead byte gives the length, and the name must be exactly that long. "é" is C3 A9: 0x03
    // shifted left by 6, or 0x29, gives 0xE9. A longer word such as "Foo" gives 0.
    if (name.empty()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    std::uint32_t cp;
    std::size_t length;
    if (p[0] < 0x80)
        cp = p[0], length = 1;
    else if ((p[0] & 0xE0) == 0xC0)
        cp = p[0] & 0x1F, length = 2;
    else if ((p[0] & 0xF0) == 0xE0)
        cp = p[0] & 0x0F, length = 3;
    else
        cp = p[0] & 0x07, length = 4;
    if (name.size() != length) return 0;
    for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (p[i] & 0x3F);
    return cp;
}

} // namespace

std::optional<named_key> find_key(std::string_view name) {
    // The table has no row for the space bar, so its name becomes the character itself and falls
    // through to single_character.
    if (same_name(name, "Space")) name = " ";
    for (const key_row& row : key_rows) {
        if (!same_name(row.name, name)) continue;
        named_key key;
        key.vterm_key = row.vterm_key;
        key.kitty_number = row.kitty_number;
        key.kitty_final = row.kitty_final;
        key.is_modifier = row.modifier_bit != 0;
        key.modifier_bit = row.modifier_bit;
        return key;
    }
    // Table names are all longer than one character, so a single letter gets here with its case
    // kept: "a" and "A" are different keys.
    const std::uint32_t cp = single_character(name);
    if (cp == 0) return std::nullopt;
    named_key key;
    key.character = cp;
    return key;
}

std::string kitty_sequence(const named_key& key, int modifiers, key_event event) {
    int number = key.kitty_number;
    std::string shifted, text;
    if (key.character != 0) {
        // The key's unshifted code; the typed character goes along as text.
        std::uint32_t base = key.character;
        // The range test comes first because isupper is defined just for unsigned char values and
        // EOF, and a code point can be far larger.
        if (base < 0x80 && std::isupper(static_cast<int>(base))) {
            base = static_cast<std::uint32_t>(std::tolower(static_cast<int>(base)));
            modifiers |= mod::shift;
        }
        number = static_cast<int>(base);
        if (base != key.character) shifted = ":" + std::to_string(key.character);
        // Ctrl and Alt combinations and releases type nothing, so they carry no text.
        if (!(modifiers & (mod::ctrl | mod::alt)) && event != key_event::release)
            text = std::to_string(key.character);
    }
    // The protocol sends the modifier bits plus one. "A" without modifiers becomes base 97 with
    // shift added, so its press is ESC [ 97:65;2;65 u.
    const int mods_value = 1 + modifiers;
    const bool need_mods = mods_value != 1 || event != key_event::press || !text.empty();
    std::string out = "\x1b[";
    // Number 1 can be dropped when no parameter follows: Up pressed is ESC [ A, but its release is
    // ESC [ 1;1:3 A. With final 'u' the number is the key's identity and stays.
    if (number != 1 || need_mods || key.kitty_final == 'u') out += std::to_string(number) + shifted;
    if (need_mods) {
        out += ";" + std::to_string(mods_value);
        if (event != key_event::press) out += ":" + std::to_string(static_cast<int>(event));
    }
    if (!text.empty()) out += ";" + text;
    out += key.kitty_final;
    return out;
}

key_word split_key_word(std::string word) {
    key_word split;
    // Prefixes are taken in this order, each at most once and with exact case. The size test
    // leaves at least one character as the name, so "Ctrl++" gives Ctrl and "+", while "Ctrl+"
    // alone remains a name.
    for (const auto& [prefix, bit] : {std::pair<std::string_view, int>{"Ctrl+", mod::ctrl},
                                      {"Alt+", mod::alt},
                                      {"Shift+", mod::shift}})
        if (word.size() > prefix.size() && word.compare(0, prefix.size(), prefix) == 0) {
            split.modifiers |= bit;
            word.erase(0, prefix.size());
        }
    split.name = std::move(word);
    return split;
}

std::string legacy_sequence(const named_key& key, int modifiers) {
    if (key.is_modifier) return "";
    std::string bytes;
    // A fresh emulator for each call means the default keyboard modes, whatever a running program
    // has set in its own terminal.
    VTerm* vt = vterm_new(25, 80);
    vterm_obtain_state(vt); // the keyboard's modes live there
    vterm_output_set_callback(
        vt,
        [](const char* s, std::size_t length, void* user) {
            static_cast<std::string*>(user)->append(s, length);
        },
        &bytes);
    // The cast works because the bits in mod have the values of libvterm's modifier flags.
    const auto vmod = static_cast<VTermModifier>(modifiers);
    if (key.character != 0)
        vterm_keyboard_unichar(vt, key.character, vmod);
    else
        vterm_keyboard_key(vt, static_cast<VTermKey>(key.vterm_key), vmod);
    vterm_free(vt);
    return bytes;
}

} // namespace e2e
