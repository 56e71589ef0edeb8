/*
 * Checks the translation of a PC key and its shift flags into the scan code and character that
 * BIOS keyboard services return. enhanced_bios_key makes the full code, and basic_bios_key then
 * reduces it to what the older service would deliver or drops it. The other tests cover the flag
 * bits that keys set or toggle and the lookups from a character or name to a key. An empty
 * optional means no keystroke, which differs from a keystroke whose character is 0.
 */
#include "platform/bios_keys.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr std::uint8_t none = 0;
// The left key stands for shift in general; the F10 row with the right one shows that both bits
// have the same effect.
constexpr std::uint8_t shift = shift_bit::left_shift;
constexpr std::uint8_t rshift = shift_bit::right_shift;
constexpr std::uint8_t ctrl = shift_bit::ctrl;
constexpr std::uint8_t alt = shift_bit::alt;
constexpr std::uint8_t num = shift_bit::num_lock;
constexpr std::uint8_t caps = shift_bit::caps_lock;

// One key press: expected packs the scan code in the high byte, so 0x1E61 is scan 1E with
// character 61h, 'a'.
struct enhanced_case {
    pc_key key;
    std::uint8_t flags;
    std::uint16_t expected; // scan << 8 | character; 0 = no key
};

// Codes of BIOS service 10h for the keys the program tells apart.
constexpr enhanced_case enhanced_cases[] = {
    {pc_key::f1, none, 0x3B00},
    {pc_key::f1, shift, 0x5400},
    {pc_key::f1, ctrl, 0x5E00},
    {pc_key::f1, alt, 0x6800},
    {pc_key::f10, rshift, 0x5D00},
    {pc_key::f10, alt, 0x7100},
    {pc_key::f11, none, 0x8500},
    {pc_key::f11, shift, 0x8700},
    {pc_key::f12, ctrl, 0x8A00},
    {pc_key::f12, alt, 0x8C00},
    {pc_key::grey_up, none, 0x48E0},
    {pc_key::grey_up, num, 0x48E0},
    {pc_key::grey_up, ctrl, 0x8DE0},
    {pc_key::grey_up, alt, 0x9800},
    {pc_key::grey_delete, shift, 0x53E0},
    {pc_key::grey_page_down, ctrl, 0x76E0},
    {pc_key::keypad_8, none, 0x4800},
    {pc_key::keypad_8, num, 0x4838},
    {pc_key::keypad_8, num | shift, 0x4800},
    {pc_key::keypad_8, shift, 0x4838},
    {pc_key::keypad_8, alt, 0},
    {pc_key::keypad_5, none, 0x4C00},
    {pc_key::keypad_full_stop, none, 0x5300},
    {pc_key::keypad_full_stop, num, 0x532E},
    {pc_key::keypad_enter, none, 0xE00D},
    {pc_key::keypad_enter, ctrl, 0xE00A},
    {pc_key::keypad_divide, none, 0xE02F},
    {pc_key::keypad_plus, num, 0x4E2B},
    {pc_key::tab, none, 0x0F09},
    {pc_key::tab, shift, 0x0F00},
    {pc_key::backspace, none, 0x0E08},
    {pc_key::escape, none, 0x011B},
    {pc_key::enter, none, 0x1C0D},
    {pc_key::enter, ctrl, 0x1C0A},
    {pc_key::space, shift, 0x3920},
    {pc_key::letter_a, none, 0x1E61},
    {pc_key::letter_a, shift, 0x1E41},
    {pc_key::letter_a, caps, 0x1E41},
    {pc_key::letter_a, caps | shift, 0x1E61},
    {pc_key::letter_a, ctrl, 0x1E01},
    {pc_key::letter_w, ctrl, 0x1117},
    {pc_key::letter_w, alt, 0x1100},
    {pc_key::letter_w, ctrl | alt, 0x1100},
    {pc_key::letter_s, ctrl, 0x1F13},
    {pc_key::letter_r, ctrl | shift, 0x1312},
    {pc_key::digit_1, none, 0x0231},
    {pc_key::digit_1, shift, 0x0221},
    {pc_key::digit_1, ctrl, 0},
    {pc_key::digit_1, alt, 0x7800},
    {pc_key::digit_2, ctrl, 0x0300},
    {pc_key::full_stop, none, 0x342E},
    {pc_key::semicolon, caps, 0x273B},
    {pc_key::left_shift, none, 0},
    {pc_key::left_alt, alt, 0},
    {pc_key::none, none, 0},
};

TEST(BiosKeys, EnhancedCodesFollowTheBios) {
    for (const enhanced_case& c : enhanced_cases) {
        const auto key = enhanced_bios_key(c.key, c.flags);
        SCOPED_TRACE(std::string(key_name(c.key)) + " flags " + std::to_string(c.flags));
        // The optional must not be read when it is empty, so rows without a keystroke end here.
        if (c.expected == 0) {
            EXPECT_FALSE(key.has_value());
            continue;
        }
        // ASSERT leaves the whole test, which keeps the reads below from touching an empty
        // optional.
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->scan, c.expected >> 8);
        EXPECT_EQ(key->character, c.expected & 0xFF);
    }
}

// Dropping takes precedence over replacing E0h: 0x48E0 becomes 0x4800, but 0x8DE0 vanishes. A zero
// character doesn't decide it either, since Shift+Tab (0x0F00) passes and Alt+Backspace (0x0E00)
// does not.
TEST(BiosKeys, BasicServiceTranslatesOrDropsExtendedKeys) {
    struct basic_case {
        std::uint16_t enhanced, expected;
    };
    constexpr basic_case cases[] = {
        {0x48E0, 0x4800}, // grey Up: E0h becomes 00h
        {0xE00D, 0x1C0D}, // keypad Enter
        {0xE00A, 0x1C0A}, // Ctrl+keypad Enter
        {0xE02F, 0x352F}, // keypad slash
        {0x3B00, 0x3B00}, // F1 unchanged
        {0x1E61, 0x1E61}, // a
        {0x1100, 0x1100}, // Alt+W was known
        {0x7300, 0x7300}, // Ctrl+keypad Left was known
        {0x8500, 0},      // F11
        {0x8DE0, 0},      // Ctrl+Up
        {0x9800, 0},      // Alt+grey Up
        {0x0100, 0},      // Alt+Esc
        {0x0E00, 0},      // Alt+Backspace
        {0x4C00, 0},      // keypad 5 without NumLock
        {0x0F00, 0x0F00}, // Shift+Tab
    };
    for (const basic_case& c : cases) {
        // Splits the packed value into its scan and character bytes, 0x48E0 into 48h and E0h.
        const bios_key in{static_cast<std::uint8_t>(c.enhanced >> 8),
                          static_cast<std::uint8_t>(c.enhanced & 0xFF)};
        const auto out = basic_bios_key(in);
        SCOPED_TRACE(c.enhanced);
        if (c.expected == 0) {
            EXPECT_FALSE(out.has_value());
        } else {
            ASSERT_TRUE(out.has_value());
            EXPECT_EQ(out->scan, c.expected >> 8);
            EXPECT_EQ(out->character, c.expected & 0xFF);
        }
    }
}

TEST(BiosKeys, ModifierAndLockBits) {
    // The two shift keys have separate bits, and keys that are no modifiers give 0.
    EXPECT_EQ(modifier_bit(pc_key::left_shift), shift_bit::left_shift);
    EXPECT_EQ(modifier_bit(pc_key::right_shift), shift_bit::right_shift);
    EXPECT_EQ(modifier_bit(pc_key::right_ctrl), shift_bit::ctrl);
    EXPECT_EQ(modifier_bit(pc_key::left_alt), shift_bit::alt);
    EXPECT_EQ(modifier_bit(pc_key::letter_a), 0);
    // The second argument is the current flags; they matter for keypad 0, whose meaning depends on
    // NumLock and shift.
    EXPECT_EQ(toggle_bit(pc_key::num_lock, 0), shift_bit::num_lock);
    EXPECT_EQ(toggle_bit(pc_key::caps_lock, 0), shift_bit::caps_lock);
    EXPECT_EQ(toggle_bit(pc_key::grey_insert, 0), shift_bit::insert);
    // Keypad 0 toggles insert only while it acts as Ins.
    EXPECT_EQ(toggle_bit(pc_key::keypad_0, 0), shift_bit::insert);
    EXPECT_EQ(toggle_bit(pc_key::keypad_0, num), 0);
    // Shift undoes NumLock, so the key is Ins again and toggles insert.
    EXPECT_EQ(toggle_bit(pc_key::keypad_0, num | shift), shift_bit::insert);
}

// Goes from a character to a key and back through enhanced_bios_key, so both tables must agree on
// the US layout from space to '~'. 'A', for example, needs letter_a with shift to return 41h.
TEST(BiosKeys, EveryPrintableCharacterHasTheKeyThatTypesIt) {
    for (int ch = 0x20; ch <= 0x7E; ++ch) {
        const auto typed = key_for_character(static_cast<char>(ch));
        ASSERT_TRUE(typed.has_value()) << ch;
        const auto code = enhanced_bios_key(typed->key, typed->shift ? shift : none);
        ASSERT_TRUE(code.has_value()) << ch;
        EXPECT_EQ(code->character, ch);
    }
    EXPECT_FALSE(key_for_character('\n').has_value());
    EXPECT_FALSE(key_for_character('\x81').has_value());
    // Reading the optional without a check is allowed here because the loop has already asserted a
    // key for '*'.
    EXPECT_EQ(key_for_character('*')->key, pc_key::digit_8); // main block, not keypad
}

TEST(BiosKeys, NamesRoundTripAndIgnoreCase) {
    // Starts at 1 to leave out the value 0, and count serves as the end marker. The round trip
    // also demands that no two keys share a name, even when case is ignored.
    for (int i = 1; i < static_cast<int>(pc_key::count); ++i) {
        const auto key = static_cast<pc_key>(i);
        EXPECT_EQ(key_from_name(key_name(key)), key) << key_name(key);
    }
    EXPECT_EQ(key_from_name("pgdn"), pc_key::grey_page_down);
    EXPECT_EQ(key_from_name("KPENTER"), pc_key::keypad_enter);
    EXPECT_EQ(key_from_name("kp."), pc_key::keypad_full_stop);
    EXPECT_EQ(key_from_name("Escape"), pc_key::escape);
    EXPECT_EQ(key_from_name("x"), pc_key::letter_x);
    // A name stands for a single key, so a combination is unknown and gives none, as empty text
    // does.
    EXPECT_EQ(key_from_name("Shift+F3"), pc_key::none);
    EXPECT_EQ(key_from_name(""), pc_key::none);
}

} // namespace
} // namespace platform
