#include "ui/command.hpp"

#include <optional>

#include "platform/keyboard.hpp"
#include "state/program_state.hpp"
#include "ui/clock.hpp"
#include "ui/global_functions.hpp"
#include "ui/history_keys.hpp"
#include "ui/key_line.hpp"

namespace ui {
namespace {

// How a key of the decoding table turns into its command code.
enum class key_rule : std::uint8_t {
    fixed,          // always code
    cursor,         // code for the grey keys and the keypad with NumLock off, else 99
    keypad_delete,  // code as cursor, but keypad full stop with NumLock on gives 50
    tab,            // -6 for Tab, -7 for Shift+Tab
    f2,             // code, 12 while Shift is held; key_char 60
    shift_f2,       // code; key_char 28
    space,          // code, -12 while Shift is held
    letter_or_ctrl, // code, other_code while Ctrl is held
    ctrl_only,      // other_code while Ctrl is held, else -100
    ctrl_s,         // other_code while Ctrl is held and the character is Ctrl+S, else -100
    keypad_enter,   // code for keypad Enter; keypad slash as an unlisted key
    unlisted,       // as a key missing from the table (only its Alt code is listed)
};

struct key_entry {
    std::uint8_t scan;
    key_rule rule;
    std::int16_t code;
    std::int16_t other_code = 0;
    std::int16_t alt_code = command::none; // while Alt alone is held, when not none
};

constexpr std::uint8_t ctrl_s_character = 0x13;
constexpr std::uint8_t enter_character = 0x0D;
constexpr std::uint8_t tab_character = 0x09;
constexpr std::uint16_t f2_key_char = 60;
constexpr std::uint16_t shift_f2_key_char = 28;

// Scan codes of the PC/AT enhanced keyboard BIOS (service 10h).
// clang-format off
constexpr key_entry key_table[] = {
    {0x01, key_rule::fixed, command::escape},
    {0x3B, key_rule::fixed, command::f1},
    {0x3C, key_rule::f2, command::f2},
    {0x3D, key_rule::fixed, command::f3},
    {0x3E, key_rule::fixed, command::f4},
    {0x3F, key_rule::fixed, command::f5},
    {0x40, key_rule::fixed, command::f6},
    {0x41, key_rule::fixed, command::f7},
    {0x42, key_rule::fixed, command::f8},
    {0x43, key_rule::fixed, command::f9},
    {0x44, key_rule::fixed, command::f10},
    {0x85, key_rule::fixed, command::f11},
    {0x86, key_rule::fixed, command::f12},
    {0x39, key_rule::space, command::f2},
    {0x1C, key_rule::fixed, command::enter},
    {0xE0, key_rule::keypad_enter, command::enter},
    {0x48, key_rule::cursor, command::up},
    {0x50, key_rule::cursor, command::down},
    {0x4B, key_rule::cursor, command::left},
    {0x4D, key_rule::cursor, command::right},
    {0x49, key_rule::cursor, command::page_up},
    {0x51, key_rule::cursor, command::page_down},
    {0x47, key_rule::cursor, command::home},
    {0x4F, key_rule::cursor, command::end},
    {0x52, key_rule::cursor, command::insert},
    {0x53, key_rule::keypad_delete, command::del},
    {0x34, key_rule::fixed, command::full_stop},
    {0x15, key_rule::letter_or_ctrl, command::key_y, command::ctrl_y},
    {0x31, key_rule::fixed, command::key_n},
    {0x23, key_rule::fixed, command::key_h},
    {0x26, key_rule::fixed, command::key_l},
    {0x13, key_rule::letter_or_ctrl, command::key_r, command::ctrl_r},
    {0x1E, key_rule::fixed, command::key_a},
    {0x30, key_rule::fixed, command::key_b},
    {0x2E, key_rule::fixed, command::key_c},
    {0x20, key_rule::fixed, command::key_d},
    {0x18, key_rule::fixed, command::key_o},
    {0x11, key_rule::letter_or_ctrl, command::key_w, command::ctrl_w},
    {0x12, key_rule::ctrl_only, command::other, command::ctrl_e, command::redo},
    {0x16, key_rule::unlisted, command::other, 0, command::undo},
    {0x0E, key_rule::unlisted, command::other, 0, command::undo},
    {0x14, key_rule::ctrl_only, command::other, command::ctrl_t},
    {0x32, key_rule::ctrl_only, command::other, command::ctrl_m},
    {0x1F, key_rule::ctrl_s, command::other, command::ctrl_s},
    {0x0F, key_rule::tab, command::tab, command::shift_tab},
    // Shift, Ctrl and Alt with F1-F10.
    {0x54, key_rule::fixed, command::shift_f(1)},
    {0x55, key_rule::shift_f2, command::shift_f(2)},
    {0x56, key_rule::fixed, command::shift_f(3)},
    {0x57, key_rule::fixed, command::shift_f(4)},
    {0x58, key_rule::fixed, command::shift_f(5)},
    {0x59, key_rule::fixed, command::shift_f(6)},
    {0x5A, key_rule::fixed, command::shift_f(7)},
    {0x5B, key_rule::fixed, command::shift_f(8)},
    {0x5C, key_rule::fixed, command::shift_f(9)},
    {0x5D, key_rule::fixed, command::shift_f(10)},
    {0x5E, key_rule::fixed, command::ctrl_f(1)},
    {0x5F, key_rule::fixed, command::ctrl_f(2)},
    {0x60, key_rule::fixed, command::ctrl_f(3)},
    {0x61, key_rule::fixed, command::ctrl_f(4)},
    {0x62, key_rule::fixed, command::ctrl_f(5)},
    {0x63, key_rule::fixed, command::ctrl_f(6)},
    {0x64, key_rule::fixed, command::ctrl_f(7)},
    {0x65, key_rule::fixed, command::ctrl_f(8)},
    {0x66, key_rule::fixed, command::ctrl_f(9)},
    {0x67, key_rule::fixed, command::ctrl_f(10)},
    {0x68, key_rule::fixed, command::alt_f(1)},
    {0x69, key_rule::fixed, command::alt_f(2)},
    {0x6A, key_rule::fixed, command::alt_f(3)},
    {0x6B, key_rule::fixed, command::alt_f(4)},
    {0x6C, key_rule::fixed, command::alt_f(5)},
    {0x6D, key_rule::fixed, command::alt_f(6)},
    {0x6E, key_rule::fixed, command::alt_f(7)},
    {0x6F, key_rule::fixed, command::alt_f(8)},
    {0x70, key_rule::fixed, command::alt_f(9)},
    {0x71, key_rule::fixed, command::alt_f(10)},
};
// clang-format on

bool is_letter(std::uint16_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
bool is_digit(std::uint16_t ch) {
    return ch >= '0' && ch <= '9';
}

const key_entry* find_key(std::uint8_t scan) {
    for (const key_entry& entry : key_table)
        if (entry.scan == scan) return &entry;
    return nullptr;
}

std::int16_t unlisted_key(std::uint16_t key_char) {
    return is_letter(key_char) ? command::letter : command::other;
}

// The grey cursor block gives 00h or E0h as its character; the keypad with
// NumLock on gives a digit or the full stop.
bool cursor_character(std::uint16_t key_char) {
    return key_char == 0 || key_char == 0xE0;
}

std::int16_t apply_rule(const key_entry& entry, std::uint16_t& key_char, std::uint8_t state) {
    const bool ctrl = state == modifier::ctrl_held;
    const bool shift = state == modifier::shift_held;
    switch (entry.rule) {
        case key_rule::fixed:
            return entry.code;
        case key_rule::cursor:
            return cursor_character(key_char) ? entry.code : command::letter;
        case key_rule::keypad_delete:
            return cursor_character(key_char) ? entry.code : command::full_stop;
        case key_rule::tab:
            return key_char == tab_character ? entry.code : entry.other_code;
        case key_rule::f2:
            key_char = f2_key_char;
            return shift ? command::f12 : entry.code;
        case key_rule::shift_f2:
            key_char = shift_f2_key_char;
            return entry.code;
        case key_rule::space:
            return shift ? command::previous_value : entry.code;
        case key_rule::letter_or_ctrl:
            return ctrl ? entry.other_code : entry.code;
        case key_rule::ctrl_only:
            return ctrl ? entry.other_code : command::other;
        case key_rule::ctrl_s:
            return ctrl && key_char == ctrl_s_character ? entry.other_code : command::other;
        case key_rule::keypad_enter:
            return key_char == enter_character ? entry.code : unlisted_key(key_char);
        case key_rule::unlisted:
            return unlisted_key(key_char);
    }
    return command::other;
}

// One step of the modifier state machine on the current shift flags; a
// command code when the step ends the read.
std::optional<std::int16_t> modifier_step(std::uint8_t flags) {
    const bool alt = flags & platform::shift_bit::alt;
    const bool ctrl = flags & platform::shift_bit::ctrl;
    const bool shift = flags & (platform::shift_bit::left_shift | platform::shift_bit::right_shift);
    std::uint8_t& state = keyboard.modifier_state;
    if (alt) {
        if (state == modifier::idle) {
            state = modifier::alt_held;
            keyboard.alt_used = alt_use::alone;
        }
        return std::nullopt;
    }
    if (ctrl) {
        if (state == modifier::idle) state = modifier::ctrl_held;
        return std::nullopt;
    }
    if (shift) {
        if (state != modifier::idle) return std::nullopt;
        state = modifier::shift_held;
        return command::shift_changed;
    }
    const std::uint8_t released = state;
    state = modifier::idle;
    switch (released) {
        case modifier::alt_held: {
            const bool used = keyboard.alt_used == alt_use::with_key;
            keyboard.alt_used = alt_use::none;
            return used ? command::other : command::alt_alone;
        }
        case modifier::ctrl_held:
            return command::ctrl_released;
        case modifier::shift_held:
            return command::shift_changed;
        default:
            return std::nullopt;
    }
}

bool lower_case_screen() {
    const std::int16_t topic = core::program.help_topic;
    return topic == lower_case_topic_1 || topic == lower_case_topic_2;
}

void decode_read_key(const platform::bios_key& key) {
    keyboard.key_char = key.character;
    keyboard.command_code = decode_key(key.scan, keyboard.key_char, keyboard.modifier_state);
    if (keyboard.alt_used == alt_use::alone) keyboard.alt_used = alt_use::with_key;
    if (!lower_case_screen() && keyboard.key_char >= 'a' && keyboard.key_char <= 'z')
        keyboard.key_char = static_cast<std::uint16_t>(keyboard.key_char - 'a' + 'A');
    if (is_digit(keyboard.key_char)) keyboard.command_code = command::digit;
}

} // namespace

std::int16_t decode_key(std::uint8_t scan, std::uint16_t& key_char, std::uint8_t state) {
    const key_entry* entry = find_key(scan);
    if (!entry) return unlisted_key(key_char);
    if (state == modifier::alt_held && entry->alt_code != command::none) return entry->alt_code;
    return apply_rule(*entry, key_char, state);
}

int read_command() {
    // Every command of the screen before has finished: its changes to the
    // image become one undo step.
    end_history_step();
    // An undo or redo ends the field being edited only on its own key. Its
    // request to reopen a menu item outlives the keys that closing screens
    // behind the menu bar may still read (a notice, a question), but not a
    // dialog of the main edit screen that took its lone Alt for itself.
    hotkeys.image_replaced = 0;
    if (core::program.main_mode == 0) hotkeys.reopen_menu_item = 0;
    keyboard.key_char = 0;
    draw_clock(clock_form::always);
    for (;;) {
        draw_clock(clock_form::on_new_second);
        if (const auto code = modifier_step(platform::shift_flags())) {
            end_key_line_notice();
            keyboard.command_code = *code;
            return keyboard.command_code;
        }
        if (!platform::key_waiting()) continue;
        // A terminal may hand over a modifier in the same wait as its key
        // (legacy Ctrl+W, Alt+X): take the new flags in first, as the PC saw
        // the modifier go down before the key.
        if (const auto code = modifier_step(platform::shift_flags())) {
            end_key_line_notice();
            keyboard.command_code = *code;
            return keyboard.command_code;
        }
        end_key_line_notice();
        decode_read_key(platform::read_key());
        keyboard.command_code =
            static_cast<std::int16_t>(run_global_functions(keyboard.command_code));
        return keyboard.command_code;
    }
}

} // namespace ui
