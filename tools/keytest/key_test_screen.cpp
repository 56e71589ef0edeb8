// Drawing of the key-test screen, straight into the PC's video page.
#include "key_test_screen.hpp"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/bios_keys.hpp"
#include "platform/video.hpp"

namespace keytest {
namespace {

// Both rows belong to the log, so it holds 15 lines. The heading sits just above in row 7 and the
// frame's bottom edge is row 24.
constexpr int log_top = 8, log_bottom = 22; // rows of the key log
constexpr std::uint8_t text_attribute = 0x07, title_attribute = 0x1F;

struct flag_name {
    std::uint8_t bit;
    const char* name;
};
// The order here is the order of the names on the flags row and in the log's change lines, since
// both walk this table.
constexpr std::array<flag_name, 8> flag_names = {{
    {platform::shift_bit::right_shift, "RShift"},
    {platform::shift_bit::left_shift, "LShift"},
    {platform::shift_bit::ctrl, "Ctrl"},
    {platform::shift_bit::alt, "Alt"},
    {platform::shift_bit::scroll_lock, "Scroll"},
    {platform::shift_bit::num_lock, "Num"},
    {platform::shift_bit::caps_lock, "Caps"},
    {platform::shift_bit::insert, "Ins"},
}};

// A cell is two bytes, character then attribute, and a row is 160 bytes: column 2 of row 3 starts
// at 3 * 160 + 2 * 2 = 484. Positions outside 80 by 25 are dropped, so long text is cut at the
// right edge and doesn't wrap into the next row.
void put(int x, int y, std::uint8_t ch, std::uint8_t attribute) {
    if (x < 0 || x >= 80 || y < 0 || y >= 25) return;
    std::uint8_t* cell = platform::video_memory() + y * 160 + x * 2;
    cell[0] = ch;
    cell[1] = attribute;
}

void put_text(int x, int y, const std::string& text, std::uint8_t attribute) {
    for (unsigned char ch : text) put(x++, y, ch, attribute);
}

void clear_row(int y, int from, int to, std::uint8_t attribute) {
    for (int x = from; x <= to; ++x) put(x, y, ' ', attribute);
}

// The double frame around the screen, its sides cycling through the 16
// colours on black, so every foreground colour is on screen at once.
void draw_frame() {
    for (int x = 0; x < 80; ++x) {
        // Colour 0 would be black on black, so every sixteenth cell takes dark grey, 8, instead.
        const auto colour = static_cast<std::uint8_t>(x % 16 == 0 ? 8 : x % 16);
        put(x, 0, 0xCD, colour);
        put(x, 24, 0xCD, colour);
    }
    for (int y = 1; y < 24; ++y) {
        put(0, y, 0xBA, static_cast<std::uint8_t>(y % 16 == 0 ? 8 : y % 16));
        put(79, y, 0xBA, static_cast<std::uint8_t>(y % 16 == 0 ? 8 : y % 16));
    }
    // The corners come last because the loop over the columns has already put a horizontal bar in
    // all four.
    put(0, 0, 0xC9, 0x0F);
    put(79, 0, 0xBB, 0x0F);
    put(0, 24, 0xC8, 0x0F);
    put(79, 24, 0xBC, 0x0F);
}

// Two rows of samples: each foreground on black, each background with a
// contrasting foreground, and one blinking sample.
void draw_palette() {
    put_text(2, 3, "Foreground:", text_attribute);
    put_text(2, 4, "Background:", text_attribute);
    for (int colour = 0; colour < 16; ++colour) {
        const char digit = "0123456789ABCDEF"[colour];
        const int x = 14 + colour * 3;
        // Black gets a grey background, 0x70, or its sample would vanish.
        const auto on_black = static_cast<std::uint8_t>(colour == 0 ? 0x70 : colour);
        put(x, 3, 0xDB, on_black);
        put(x + 1, 3, static_cast<std::uint8_t>(digit), on_black);
        // Bit 7 of an attribute means blink, which leaves three bits for the background. Colours 8
        // to 15 therefore repeat the first eight backgrounds with a black foreground: 1 gives 0x1F
        // and 9 gives 0x10.
        const auto background =
            static_cast<std::uint8_t>((colour & 7) << 4 | (colour < 8 ? 0x0F : 0x00));
        put(x, 4, ' ', background);
        put(x + 1, 4, static_cast<std::uint8_t>(digit), background);
    }
    put_text(63, 4, "Blink", 0x8E);
}

} // namespace

void draw_mode() {
    // The new mode text may be shorter than the old one, whose tail would otherwise stay on the
    // row.
    clear_row(2, 2, 77, text_attribute);
    put_text(2, 2, screen.mode, 0x0B);
}

void draw_static_parts() {
    std::memset(platform::video_memory(), 0, 4000);
    for (int y = 0; y < 25; ++y) clear_row(y, 0, 79, text_attribute);
    // The frame needs the cleared page, and the title must follow it because it overwrites part of
    // the top edge.
    draw_frame();
    put_text(2, 0, " VORTAN key test ", title_attribute);
    put_text(2, 1, "Keys as the program receives them. Esc three times in a row quits.",
             text_attribute);
    draw_mode();
    put_text(2, 6, "Shift flags:", text_attribute);
    put_text(2, 7, "Key log (newest at the bottom):", text_attribute);
    draw_palette();
    // Bit 5 set in the start line is the BIOS way to turn the cursor off.
    platform::set_cursor_shape(0x20, 0x00);
}

void draw_shift_flags(std::uint8_t flags) {
    clear_row(6, 15, 78, text_attribute);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", flags);
    put_text(15, 6, hex, 0x0F);
    int x = 19;
    // Names that are off are drawn in dark grey, not left out, so each keeps its column whatever
    // the flags are.
    for (const flag_name& f : flag_names) {
        const bool on = flags & f.bit;
        put_text(x, 6, f.name, on ? 0x70 : 0x08);
        x += static_cast<int>(std::strlen(f.name)) + 1;
    }
}

void log_line(const std::string& text, std::uint8_t attribute) {
    std::uint8_t* page = platform::video_memory();
    // Rows move up from the top down, so each one is copied before it is overwritten. The offset 4
    // is column 2 and 75 cells reach column 76, the same span that is cleared and filled below,
    // which keeps the frame out of the scroll.
    for (int y = log_top; y < log_bottom; ++y)
        std::memcpy(page + y * 160 + 4, page + (y + 1) * 160 + 4, 75 * 2);
    clear_row(log_bottom, 2, 76, text_attribute);
    put_text(2, log_bottom, text.substr(0, 75), attribute);
}

std::string describe_key(platform::bios_key key, std::uint8_t flags) {
    char line[96];
    // Control codes and 0xE0, the BIOS marker for extended keys, appear as a space, so the quotes
    // always hold one character.
    const unsigned char shown =
        key.character >= 0x20 && key.character != 0xE0 ? key.character : ' ';
    std::snprintf(line, sizeof line, "scan=%02X char=%02X '%c' flags=%02X", key.scan, key.character,
                  shown, flags);
    std::string text = line;
    // Name the key: the first PC key that gives this code with these flags.
    for (int k = 1; k < static_cast<int>(platform::pc_key::count); ++k) {
        const auto pc = static_cast<platform::pc_key>(k);
        // This runs the key mapping backwards by trying each key under the current flags, so the
        // flags must be those in force when the key arrived. If two keys give the same code, the
        // lower enum value wins.
        const auto code = platform::enhanced_bios_key(pc, flags);
        if (code && *code == key) {
            std::string name;
            if (flags & platform::shift_bit::alt) name += "Alt+";
            if (flags & platform::shift_bit::ctrl) name += "Ctrl+";
            if (flags & (platform::shift_bit::left_shift | platform::shift_bit::right_shift))
                name += "Shift+";
            text += "  ";
            text += name;
            text += platform::key_name(pc);
            break;
        }
    }
    // An unchanged length means the loop found no name. The key is then looked up by its character
    // alone and named without a modifier prefix.
    if (text.size() == std::strlen(line) && key.character > 0x20 && key.character < 0x7F) {
        // A character the terminal typed with Shift it did not report.
        if (const auto typed = platform::key_for_character(static_cast<char>(key.character))) {
            text += "  ";
            text += platform::key_name(typed->key);
        }
    }
    return text;
}

std::string describe_flags_change(std::uint8_t old_flags, std::uint8_t new_flags) {
    char line[32];
    std::snprintf(line, sizeof line, "flags=%02X ", new_flags);
    std::string text = line;
    for (const flag_name& f : flag_names) {
        // The exclusive or leaves just the bits that differ: 28 to 20 gives 08, logged as -Alt.
        if ((old_flags ^ new_flags) & f.bit) {
            text += (new_flags & f.bit) ? " +" : " -";
            text += f.name;
        }
    }
    return text;
}

} // namespace keytest
