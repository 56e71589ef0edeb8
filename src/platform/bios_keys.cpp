/*
 * Turns a key and the current shift flags into the scan code and character the BIOS would buffer,
 * working from one constant table indexed by the key's enum value. enhanced_bios_key picks a
 * column of the key's row, and basic_bios_key narrows that result to what the older service
 * returns. Lookups by character or by name go the other way and search the same table from the
 * top, so the first matching row wins. No state is kept between calls: the caller owns the shift
 * flags, passes them in and applies the bits that modifier_bit and toggle_bit return.
 */
#include "platform/bios_keys.hpp"

#include <array>
#include <cctype>

namespace platform {
namespace {

// How a key's column is chosen beyond Alt > Ctrl > Shift.
enum class key_kind : std::uint8_t {
    // neither lock matters: Alt, Ctrl and Shift alone choose
    plain,
    letter,   // CapsLock inverts Shift
    keypad,   // NumLock xor Shift gives the digit character instead
    modifier, // held keys and locks: never buffered
};

// One row per pc_key, in enum order. Codes are scan << 8 | character as
// service 10h returns them; 0 means the combination gives no key.
struct key_row {
    // Repeats the row's own index, which lets rows_in_enum_order check the table and lets a search
    // over the rows return the key directly.
    pc_key key;
    // The canonical spelling: key_name returns it, and key_from_name tries it before the aliases.
    std::string_view name;
    key_kind kind;
    // Keypad rows hold the cursor function in both normal and shifted; the digit form is not
    // stored but built from the scan code during the lookup.
    std::uint16_t normal, shifted, ctrl, alt;
    char keypad_character; // for key_kind::keypad
};

// Row A reads: scan 1Eh with 'a' (61h), 'A' (41h), Ctrl+A (01h), and Alt+A as 1E00h. That last
// code has character 0 but is not 0, so it still counts as a key. Two uses of E0h matter to
// basic_bios_key: as the character it marks the grey cursor keys, as the scan code it marks keypad
// Enter and keypad slash.
constexpr key_row rows[] = {
    {pc_key::none, "", key_kind::modifier, 0, 0, 0, 0, 0},
    {pc_key::escape, "Esc", key_kind::plain, 0x011B, 0x011B, 0x011B, 0x0100, 0},
    {pc_key::f1, "F1", key_kind::plain, 0x3B00, 0x5400, 0x5E00, 0x6800, 0},
    {pc_key::f2, "F2", key_kind::plain, 0x3C00, 0x5500, 0x5F00, 0x6900, 0},
    {pc_key::f3, "F3", key_kind::plain, 0x3D00, 0x5600, 0x6000, 0x6A00, 0},
    {pc_key::f4, "F4", key_kind::plain, 0x3E00, 0x5700, 0x6100, 0x6B00, 0},
    {pc_key::f5, "F5", key_kind::plain, 0x3F00, 0x5800, 0x6200, 0x6C00, 0},
    {pc_key::f6, "F6", key_kind::plain, 0x4000, 0x5900, 0x6300, 0x6D00, 0},
    {pc_key::f7, "F7", key_kind::plain, 0x4100, 0x5A00, 0x6400, 0x6E00, 0},
    {pc_key::f8, "F8", key_kind::plain, 0x4200, 0x5B00, 0x6500, 0x6F00, 0},
    {pc_key::f9, "F9", key_kind::plain, 0x4300, 0x5C00, 0x6600, 0x7000, 0},
    {pc_key::f10, "F10", key_kind::plain, 0x4400, 0x5D00, 0x6700, 0x7100, 0},
    {pc_key::f11, "F11", key_kind::plain, 0x8500, 0x8700, 0x8900, 0x8B00, 0},
    {pc_key::f12, "F12", key_kind::plain, 0x8600, 0x8800, 0x8A00, 0x8C00, 0},
    {pc_key::digit_1, "1", key_kind::plain, 0x0231, 0x0221, 0, 0x7800, 0},
    {pc_key::digit_2, "2", key_kind::plain, 0x0332, 0x0340, 0x0300, 0x7900, 0},
    {pc_key::digit_3, "3", key_kind::plain, 0x0433, 0x0423, 0, 0x7A00, 0},
    {pc_key::digit_4, "4", key_kind::plain, 0x0534, 0x0524, 0, 0x7B00, 0},
    {pc_key::digit_5, "5", key_kind::plain, 0x0635, 0x0625, 0, 0x7C00, 0},
    {pc_key::digit_6, "6", key_kind::plain, 0x0736, 0x075E, 0x071E, 0x7D00, 0},
    {pc_key::digit_7, "7", key_kind::plain, 0x0837, 0x0826, 0, 0x7E00, 0},
    {pc_key::digit_8, "8", key_kind::plain, 0x0938, 0x092A, 0, 0x7F00, 0},
    {pc_key::digit_9, "9", key_kind::plain, 0x0A39, 0x0A28, 0, 0x8000, 0},
    {pc_key::digit_0, "0", key_kind::plain, 0x0B30, 0x0B29, 0, 0x8100, 0},
    {pc_key::minus, "Minus", key_kind::plain, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200, 0},
    {pc_key::equals, "Equals", key_kind::plain, 0x0D3D, 0x0D2B, 0, 0x8300, 0},
    {pc_key::backspace, "Backspace", key_kind::plain, 0x0E08, 0x0E08, 0x0E7F, 0x0E00, 0},
    {pc_key::tab, "Tab", key_kind::plain, 0x0F09, 0x0F00, 0x9400, 0xA500, 0},
    {pc_key::letter_q, "Q", key_kind::letter, 0x1071, 0x1051, 0x1011, 0x1000, 0},
    {pc_key::letter_w, "W", key_kind::letter, 0x1177, 0x1157, 0x1117, 0x1100, 0},
    {pc_key::letter_e, "E", key_kind::letter, 0x1265, 0x1245, 0x1205, 0x1200, 0},
    {pc_key::letter_r, "R", key_kind::letter, 0x1372, 0x1352, 0x1312, 0x1300, 0},
    {pc_key::letter_t, "T", key_kind::letter, 0x1474, 0x1454, 0x1414, 0x1400, 0},
    {pc_key::letter_y, "Y", key_kind::letter, 0x1579, 0x1559, 0x1519, 0x1500, 0},
    {pc_key::letter_u, "U", key_kind::letter, 0x1675, 0x1655, 0x1615, 0x1600, 0},
    {pc_key::letter_i, "I", key_kind::letter, 0x1769, 0x1749, 0x1709, 0x1700, 0},
    {pc_key::letter_o, "O", key_kind::letter, 0x186F, 0x184F, 0x180F, 0x1800, 0},
    {pc_key::letter_p, "P", key_kind::letter, 0x1970, 0x1950, 0x1910, 0x1900, 0},
    {pc_key::left_bracket, "LBracket", key_kind::plain, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00, 0},
    {pc_key::right_bracket, "RBracket", key_kind::plain, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00, 0},
    {pc_key::enter, "Enter", key_kind::plain, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, 0},
    {pc_key::letter_a, "A", key_kind::letter, 0x1E61, 0x1E41, 0x1E01, 0x1E00, 0},
    {pc_key::letter_s, "S", key_kind::letter, 0x1F73, 0x1F53, 0x1F13, 0x1F00, 0},
    {pc_key::letter_d, "D", key_kind::letter, 0x2064, 0x2044, 0x2004, 0x2000, 0},
    {pc_key::letter_f, "F", key_kind::letter, 0x2166, 0x2146, 0x2106, 0x2100, 0},
    {pc_key::letter_g, "G", key_kind::letter, 0x2267, 0x2247, 0x2207, 0x2200, 0},
    {pc_key::letter_h, "H", key_kind::letter, 0x2368, 0x2348, 0x2308, 0x2300, 0},
    {pc_key::letter_j, "J", key_kind::letter, 0x246A, 0x244A, 0x240A, 0x2400, 0},
    {pc_key::letter_k, "K", key_kind::letter, 0x256B, 0x254B, 0x250B, 0x2500, 0},
    {pc_key::letter_l, "L", key_kind::letter, 0x266C, 0x264C, 0x260C, 0x2600, 0},
    {pc_key::semicolon, "Semicolon", key_kind::plain, 0x273B, 0x273A, 0, 0x2700, 0},
    {pc_key::apostrophe, "Quote", key_kind::plain, 0x2827, 0x2822, 0, 0x2800, 0},
    {pc_key::grave, "Grave", key_kind::plain, 0x2960, 0x297E, 0, 0x2900, 0},
    {pc_key::backslash, "Backslash", key_kind::plain, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00, 0},
    {pc_key::letter_z, "Z", key_kind::letter, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00, 0},
    {pc_key::letter_x, "X", key_kind::letter, 0x2D78, 0x2D58, 0x2D18, 0x2D00, 0},
    {pc_key::letter_c, "C", key_kind::letter, 0x2E63, 0x2E43, 0x2E03, 0x2E00, 0},
    {pc_key::letter_v, "V", key_kind::letter, 0x2F76, 0x2F56, 0x2F16, 0x2F00, 0},
    {pc_key::letter_b, "B", key_kind::letter, 0x3062, 0x3042, 0x3002, 0x3000, 0},
    {pc_key::letter_n, "N", key_kind::letter, 0x316E, 0x314E, 0x310E, 0x3100, 0},
    {pc_key::letter_m, "M", key_kind::letter, 0x326D, 0x324D, 0x320D, 0x3200, 0},
    {pc_key::comma, "Comma", key_kind::plain, 0x332C, 0x333C, 0, 0x3300, 0},
    {pc_key::full_stop, "Period", key_kind::plain, 0x342E, 0x343E, 0, 0x3400, 0},
    {pc_key::slash, "Slash", key_kind::plain, 0x352F, 0x353F, 0, 0x3500, 0},
    {pc_key::space, "Space", key_kind::plain, 0x3920, 0x3920, 0x3920, 0x3920, 0},
    {pc_key::keypad_multiply, "KP*", key_kind::plain, 0x372A, 0x372A, 0x9600, 0x3700, 0},
    {pc_key::keypad_minus, "KP-", key_kind::plain, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00, 0},
    {pc_key::keypad_plus, "KP+", key_kind::plain, 0x4E2B, 0x4E2B, 0x9000, 0x4E00, 0},
    {pc_key::keypad_divide, "KP/", key_kind::plain, 0xE02F, 0xE02F, 0x9500, 0xA400, 0},
    {pc_key::keypad_enter, "KPEnter", key_kind::plain, 0xE00D, 0xE00D, 0xE00A, 0xA600, 0},
    {pc_key::keypad_7, "KP7", key_kind::keypad, 0x4700, 0x4700, 0x7700, 0, '7'},
    {pc_key::keypad_8, "KP8", key_kind::keypad, 0x4800, 0x4800, 0x8D00, 0, '8'},
    {pc_key::keypad_9, "KP9", key_kind::keypad, 0x4900, 0x4900, 0x8400, 0, '9'},
    {pc_key::keypad_4, "KP4", key_kind::keypad, 0x4B00, 0x4B00, 0x7300, 0, '4'},
    {pc_key::keypad_5, "KP5", key_kind::keypad, 0x4C00, 0x4C00, 0x8F00, 0, '5'},
    {pc_key::keypad_6, "KP6", key_kind::keypad, 0x4D00, 0x4D00, 0x7400, 0, '6'},
    {pc_key::keypad_1, "KP1", key_kind::keypad, 0x4F00, 0x4F00, 0x7500, 0, '1'},
    {pc_key::keypad_2, "KP2", key_kind::keypad, 0x5000, 0x5000, 0x9100, 0, '2'},
    {pc_key::keypad_3, "KP3", key_kind::keypad, 0x5100, 0x5100, 0x7600, 0, '3'},
    {pc_key::keypad_0, "KP0", key_kind::keypad, 0x5200, 0x5200, 0x9200, 0, '0'},
    {pc_key::keypad_full_stop, "KP.", key_kind::keypad, 0x5300, 0x5300, 0x9300, 0, '.'},
    {pc_key::grey_home, "Home", key_kind::plain, 0x47E0, 0x47E0, 0x77E0, 0x9700, 0},
    {pc_key::grey_up, "Up", key_kind::plain, 0x48E0, 0x48E0, 0x8DE0, 0x9800, 0},
    {pc_key::grey_page_up, "PgUp", key_kind::plain, 0x49E0, 0x49E0, 0x84E0, 0x9900, 0},
    {pc_key::grey_left, "Left", key_kind::plain, 0x4BE0, 0x4BE0, 0x73E0, 0x9B00, 0},
    {pc_key::grey_right, "Right", key_kind::plain, 0x4DE0, 0x4DE0, 0x74E0, 0x9D00, 0},
    {pc_key::grey_end, "End", key_kind::plain, 0x4FE0, 0x4FE0, 0x75E0, 0x9F00, 0},
    {pc_key::grey_down, "Down", key_kind::plain, 0x50E0, 0x50E0, 0x91E0, 0xA000, 0},
    {pc_key::grey_page_down, "PgDn", key_kind::plain, 0x51E0, 0x51E0, 0x76E0, 0xA100, 0},
    {pc_key::grey_insert, "Ins", key_kind::plain, 0x52E0, 0x52E0, 0x92E0, 0xA200, 0},
    {pc_key::grey_delete, "Del", key_kind::plain, 0x53E0, 0x53E0, 0x93E0, 0xA300, 0},
    {pc_key::left_shift, "Shift", key_kind::modifier, 0, 0, 0, 0, 0},
    {pc_key::right_shift, "RShift", key_kind::modifier, 0, 0, 0, 0, 0},
    {pc_key::left_ctrl, "Ctrl", key_kind::modifier, 0, 0, 0, 0, 0},
    {pc_key::right_ctrl, "RCtrl", key_kind::modifier, 0, 0, 0, 0, 0},
    {pc_key::left_alt, "Alt", key_kind::modifier, 0, 0, 0, 0, 0},
    {pc_key::right_alt, "RAlt", key_kind::modifier, 0, 0, 0, 0, 0},
    {pc_key::caps_lock, "CapsLock", key_kind::modifier, 0, 0, 0, 0, 0},
    {pc_key::num_lock, "NumLock", key_kind::modifier, 0, 0, 0, 0, 0},
    {pc_key::scroll_lock, "ScrollLock", key_kind::modifier, 0, 0, 0, 0, 0},
};

// Evaluated at compile time. Comparing the size with pc_key::count stops the build when a key is
// added without a row, and the loop catches rows that are swapped. row_of depends on both.
constexpr bool rows_in_enum_order() {
    if (std::size(rows) != static_cast<std::size_t>(pc_key::count)) return false;
    for (std::size_t i = 0; i < std::size(rows); ++i)
        if (static_cast<std::size_t>(rows[i].key) != i) return false;
    return true;
}
static_assert(rows_in_enum_order(), "key rows must follow the pc_key order");

// Further accepted spellings of key names.
struct key_alias {
    std::string_view name;
    pc_key key;
};
// Searched only after the table, so a spelling that is also a row name would have no effect here.
// key_name does not return these.
constexpr key_alias aliases[] = {
    {"Escape", pc_key::escape},       {"LShift", pc_key::left_shift},
    {"LCtrl", pc_key::left_ctrl},     {"LAlt", pc_key::left_alt},
    {"Insert", pc_key::grey_insert},  {"Delete", pc_key::grey_delete},
    {"PageUp", pc_key::grey_page_up}, {"PageDown", pc_key::grey_page_down},
    {"BS", pc_key::backspace},        {"Return", pc_key::enter},
    {"FullStop", pc_key::full_stop},  {"KPDel", pc_key::keypad_full_stop},
};

// Alt+punctuation and the other Alt keys the 84-key BIOS did not deliver.
constexpr std::uint8_t alt_scans_unknown_to_basic_bios[] = {
    0x01, 0x0E, 0x1A, 0x1B, 0x1C, 0x27, 0x28, 0x29, 0x2B, 0x33, 0x34, 0x35, 0x37, 0x4A, 0x4C, 0x4E,
};

// Direct indexing works because the static_assert ties row order to the enum. A value outside the
// table, such as pc_key::count, gets the row for none, which produces no code and has an empty
// name.
const key_row& row_of(pc_key key) {
    auto index = static_cast<std::size_t>(key);
    return index < std::size(rows) ? rows[index] : rows[0];
}

// Comparing the sizes first also keeps b[i] in range. The casts are needed because tolower is
// undefined for negative values other than EOF, which a signed char could supply.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The high byte is the scan code: 3B00h (F1) becomes scan 3Bh, character 0.
bios_key split(std::uint16_t code) {
    return {static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF)};
}

} // namespace

// The order of the branches is the order of precedence: with Ctrl and Alt both held, A takes the
// Alt column and gives 1E00h, not 1E01h.
std::optional<bios_key> enhanced_bios_key(pc_key key, std::uint8_t shift_flags) {
    const key_row& row = row_of(key);
    // This also stops none and out-of-range keys, which row_of maps to a row of this kind.
    if (row.kind == key_kind::modifier) return std::nullopt;
    const bool shift = shift_flags & (shift_bit::left_shift | shift_bit::right_shift);
    std::uint16_t code;
    if (shift_flags & shift_bit::alt) {
        code = row.alt;
    } else if (shift_flags & shift_bit::ctrl) {
        code = row.ctrl;
    } else if (row.kind == key_kind::keypad &&
               shift != static_cast<bool>(shift_flags & shift_bit::num_lock)) {
        // Keeps the scan code and puts the digit in the low byte: keypad 7 with NumLock on and
        // Shift up turns 4700h into 4737h. With both on or both off the condition fails and the
        // key keeps its cursor code. The cast to bool in the condition matters, because a masked
        // flag above bit 0 would never compare equal to shift.
        code = static_cast<std::uint16_t>((row.normal & 0xFF00) |
                                          static_cast<std::uint8_t>(row.keypad_character));
    } else if (row.kind == key_kind::letter && (shift_flags & shift_bit::caps_lock)) {
        // CapsLock swaps the two columns, so Shift with CapsLock gives the small letter again.
        // Digits and punctuation are of the plain kind and do not come here.
        code = shift ? row.normal : row.shifted;
    } else {
        code = shift ? row.shifted : row.normal;
    }
    // Catches empty table entries such as Ctrl+1 or Alt+keypad 7. The whole code is tested, not
    // the character, or the function keys would be lost too.
    if (code == 0) return std::nullopt;
    return split(code);
}

// Expects a pair made by enhanced_bios_key. The tests depend on their order, as each one assumes
// that the cases above it are gone.
std::optional<bios_key> basic_bios_key(bios_key key) {
    // Has to precede the range test below, which would reject E0h. Only the scan code is replaced,
    // so Ctrl+keypad Enter, E00Ah, becomes 1C0Ah like Ctrl+Enter.
    if (key.scan == 0xE0) { // keypad Enter and slash
        key.scan = key.character == 0x2F ? 0x35 : 0x1C;
        return key;
    }
    // F11 starts at 85h and Ctrl+Up is 8Dh, so both are dropped; Ctrl+PgUp at 84h is the highest
    // that passes.
    if (key.scan > 0x84) return std::nullopt;
    if (key.character == 0xE0) {
        // Grey Home, 47E0h, becomes 4700h and can no longer be told from the keypad's Home.
        key.character = 0;
        return key;
    }
    // The list applies to character 0 only, because its scan codes belong to ordinary keys as
    // well: Alt+Enter, 1C00h, is dropped while Enter, 1C0Dh, passes. Keypad 5 in its cursor form,
    // 4C00h, is dropped here too.
    if (key.character == 0)
        for (std::uint8_t scan : alt_scans_unknown_to_basic_bios)
            if (key.scan == scan) return std::nullopt;
    return key;
}

// The two Shift keys are reported separately, but both Ctrl keys share one bit and so do both Alt
// keys. From the bit alone a caller cannot tell which of the pair is down.
std::uint8_t modifier_bit(pc_key key) {
    switch (key) {
        case pc_key::left_shift:
            return shift_bit::left_shift;
        case pc_key::right_shift:
            return shift_bit::right_shift;
        case pc_key::left_ctrl:
        case pc_key::right_ctrl:
            return shift_bit::ctrl;
        case pc_key::left_alt:
        case pc_key::right_alt:
            return shift_bit::alt;
        default:
            return 0;
    }
}

// Only names the bit to flip; the caller does the flipping. The flags passed in matter just for
// the two insert keys, whose meaning depends on what else is held.
std::uint8_t toggle_bit(pc_key key, std::uint8_t shift_flags) {
    switch (key) {
        case pc_key::caps_lock:
            return shift_bit::caps_lock;
        case pc_key::num_lock:
            return shift_bit::num_lock;
        case pc_key::scroll_lock:
            return shift_bit::scroll_lock;
        case pc_key::grey_insert:
            return (shift_flags & shift_bit::alt) ? 0 : shift_bit::insert;
        case pc_key::keypad_0: {
            // Only while the key acts as Ins, not while it types a zero.
            const bool shift = shift_flags & (shift_bit::left_shift | shift_bit::right_shift);
            // The same exclusive-or as in enhanced_bios_key, and the two must change together.
            // NumLock alone or Shift alone makes a digit; both or neither make it Ins.
            const bool digit = shift != static_cast<bool>(shift_flags & shift_bit::num_lock);
            // Alt is checked as well because Alt+keypad 0 has no code in the table and so does not
            // act as Ins.
            return (digit || (shift_flags & shift_bit::alt)) ? 0 : shift_bit::insert;
        }
        default:
            return 0;
    }
}

std::optional<typed_key> key_for_character(char ch) {
    const auto byte = static_cast<std::uint8_t>(ch);
    // The range also keeps 0 and E0h out, which would otherwise match the low bytes of function
    // keys and grey keys.
    if (byte < 0x20 || byte > 0x7E) return std::nullopt;
    for (const key_row& row : rows) {
        // Keypad and modifier rows have no printable character in the two columns compared below.
        if (row.kind != key_kind::plain && row.kind != key_kind::letter) continue;
        // The last comparison relies on the order of pc_key: space is the final main-block key and
        // keypad_multiply the first one after it. A main-block key added further down would not be
        // found.
        if (row.key == pc_key::tab || row.key == pc_key::backspace || row.key == pc_key::enter ||
            row.key == pc_key::escape || row.key >= pc_key::keypad_multiply)
            continue; // main block only, so '*' and '+' come from the digit row
        // The unshifted column goes first, so a space, which is 3920h in both, is reported without
        // Shift. '?' (3Fh) misses slash's normal 352Fh and matches its shifted 353Fh.
        if ((row.normal & 0xFF) == byte) return typed_key{row.key, false};
        if ((row.shifted & 0xFF) == byte) return typed_key{row.key, true};
    }
    // Not reached with the present rows, which cover every character from 20h to 7Eh.
    return std::nullopt;
}

// An empty name and an unknown one both give none, so a caller cannot tell them apart.
pc_key key_from_name(std::string_view name) {
    if (name.empty()) return pc_key::none;
    for (const key_row& row : rows)
        if (row.key != pc_key::none && same_name(row.name, name)) return row.key;
    for (const key_alias& alias : aliases)
        if (same_name(alias.name, name)) return alias.key;
    return pc_key::none;
}

// Gives an empty view for none and for values outside the table. The views refer to string
// literals and stay valid for the whole run.
std::string_view key_name(pc_key key) {
    return row_of(key).name;
}

} // namespace platform
