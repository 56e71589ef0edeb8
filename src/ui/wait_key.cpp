#include "ui/wait_key.hpp"

#include "model/radio.hpp"
#include "platform/keyboard.hpp"
#include "ui/clock.hpp"
#include "ui/command.hpp"
#include "ui/menu_key_hint.hpp"

namespace ui {
namespace {

// Shift flags that end wait_key at once while the multi-group option is on:
// NumLock with Alt, NumLock with Left Shift.
constexpr std::uint8_t numlock_alt = platform::shift_bit::num_lock | platform::shift_bit::alt;
constexpr std::uint8_t numlock_left_shift =
    platform::shift_bit::num_lock | platform::shift_bit::left_shift;

void wait_for_key_or_shift(bool multi_group_escape) {
    const std::uint8_t remembered = platform::shift_flags();
    bool changed = false;
    for (;;) {
        refresh_menu_key_hint();
        const std::uint8_t flags = platform::shift_flags();
        if (multi_group_escape && model::radio.multi_group_option &&
            (flags == numlock_alt || flags == numlock_left_shift))
            return;
        if (flags != remembered)
            changed = true;
        else if (changed)
            return;
        if (platform::key_waiting()) {
            platform::read_key(); // discarded; service 10h never skips a key
            keyboard.key_char = 0;
            // The modifier that moved during the wait must not reach the next
            // read_command as a press or release of its own.
            if (changed) keyboard.modifier_state = modifier::ignore_until_released;
            return;
        }
    }
}

} // namespace

bool key_waiting() {
    return platform::key_waiting();
}

void wait_key() {
    draw_clock(clock_form::always);
    wait_for_key_or_shift(true);
}

void wait_key_quiet() {
    wait_for_key_or_shift(false);
}

} // namespace ui
