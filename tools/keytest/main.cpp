// vortan-keytest: run it in a terminal to see what the program receives for each
// key — the BIOS scan code, character and shift flags — and which colours the
// terminal shows. It uses the same terminal backend as the program.
#include <cstdio>
#include <string>

#include "key_test_screen.hpp"
#include "platform/equipment.hpp"
#include "platform/keyboard.hpp"
#include "platform/terminal/terminal_backend.hpp"
#include "platform/video.hpp"

namespace {

std::string describe_mode() {
    std::string mode = "Input: ";
    if (platform::terminal::kitty_protocol_active())
        mode += "kitty keyboard protocol (modifier keys reported on their own)";
    else if (platform::terminal::linux_console())
        mode += "Linux console (shift state read from the console)";
    else
        mode += "legacy (modifiers played around keys; Ctrl+Space = lone Alt)";
    return mode;
}

void note_flags(std::uint8_t flags) {
    using namespace keytest;
    if (flags == screen.flags) return;
    const bool alt_was = screen.flags & platform::shift_bit::alt;
    const bool alt_now = flags & platform::shift_bit::alt;
    log_line(describe_flags_change(screen.flags, flags), 0x03);
    if (!alt_was && alt_now) screen.alt_alone = true;
    if (alt_was && !alt_now && screen.alt_alone) log_line("lone Alt", 0x0E);
    if (!alt_now) screen.alt_alone = false;
    screen.flags = flags;
    draw_shift_flags(flags);
}

// True when the key ends the test.
bool note_key(platform::bios_key key) {
    using namespace keytest;
    screen.alt_alone = false;
    log_line(describe_key(key, screen.flags), 0x0F);
    screen.escapes_in_a_row = key.scan == 0x01 ? screen.escapes_in_a_row + 1 : 0;
    return screen.escapes_in_a_row >= 3;
}

} // namespace

int main() {
    platform::configure_equipment_from_environment(); // NO_COLOR: monochrome
    if (!platform::terminal::open_terminal()) {
        std::fprintf(stderr, "vortan-keytest: standard input and output must be a terminal\n");
        return 1;
    }
    keytest::screen.mode = describe_mode();
    keytest::screen.flags = platform::shift_flags();
    keytest::draw_static_parts();
    keytest::draw_shift_flags(keytest::screen.flags);
    for (;;) {
        if (describe_mode() != keytest::screen.mode) {
            keytest::screen.mode = describe_mode();
            keytest::draw_mode();
        }
        note_flags(platform::shift_flags());
        if (!platform::key_waiting()) continue;
        note_flags(platform::shift_flags());
        if (note_key(platform::read_key())) break;
    }
    platform::terminal::close_terminal();
    return 0;
}
