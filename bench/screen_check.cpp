/*
 * Interprets terminal output on an emulated 80 by 25 screen and compares its cells with a recorded
 * page. The screen keeps its state between feeds, so output that redraws only changes must be fed
 * from the first frame on, in order. Each comparison belongs after its own frame's bytes and
 * before the next; cursor position and shape are not compared.
 */
#include "screen_check.hpp"

#include <vterm.h>

#include "platform/terminal/code_page_437.hpp"

namespace bench {
namespace {

// CGA has blue in bit 0 and red in bit 2, ANSI the reverse: 1 becomes 4, 6 becomes 3.
constexpr int cga_to_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A colour not given by index yields -1, which equals no expected colour.
int palette_index(const VTermColor& colour) {
    return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

} // namespace

screen_check::screen_check() : vt_(vterm_new(25, 80)), screen_(vterm_obtain_screen(vt_)) {
    vterm_set_utf8(vt_, 1);
    vterm_screen_reset(screen_, 1);
}

screen_check::~screen_check() {
    // Also frees the screen, which belongs to the terminal.
    vterm_free(vt_);
}

void screen_check::feed(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
}

std::string screen_check::mismatch(const recorded_frame& frame) const {
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            const std::uint8_t ch = frame.page[row * 160 + column * 2];
            const std::uint8_t attribute = frame.page[row * 160 + column * 2 + 1];
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
            const char32_t want = platform::terminal::cp437_to_unicode(ch);
            const char32_t have = cell.chars[0] == 0 ? U' ' : cell.chars[0];
            // A space shows no foreground or blink, so only its background must match.
            const bool blank = want == U' ';
            // Attribute 0x9E gives foreground 3 + 8 = 11, background 4 and blink.
            const int foreground = cga_to_ansi[attribute & 7] + (attribute & 8);
            const int background = cga_to_ansi[(attribute >> 4) & 7];
            const bool blink = (attribute & 0x80) != 0;
            if (have != want || palette_index(cell.bg) != background ||
                (!blank && palette_index(cell.fg) != foreground) ||
                (!blank && (cell.attrs.blink != 0) != blink)) {
                return "cell " + std::to_string(column) + "," + std::to_string(row) +
                       ": wanted U+" + std::to_string(static_cast<unsigned>(want)) + " fg " +
                       std::to_string(foreground) + " bg " + std::to_string(background) +
                       ", shows U+" + std::to_string(static_cast<unsigned>(have)) + " fg " +
                       std::to_string(palette_index(cell.fg)) + " bg " +
                       std::to_string(palette_index(cell.bg));
            }
        }
    return {};
}

} // namespace bench
