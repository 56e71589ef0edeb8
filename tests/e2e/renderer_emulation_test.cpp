// The renderer's bytes fed to a real terminal emulator show every frame: a
// long run of frames that change boxes, text, blank runs, the last column and
// colours, in each colour mode. This is what proves the cursor moves, the
// partial SGR changes, the erases and the rewritten gaps right together.
#include <gtest/gtest.h>
#include <vterm.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "platform/terminal/code_page_437.hpp"
#include "platform/terminal/code_page_ascii.hpp"
#include "platform/terminal/renderer.hpp"

namespace {

using namespace platform::terminal;

// Each mode pairs a fresh libvterm screen with a fresh renderer state and runs 400 frames through
// them. page_painter alters a text page in place, render_frame turns that page into bytes,
// emulated_screen takes the bytes in, and compare_cell then holds all 2000 cells against the page.
// The expected look comes from rendition_for and the code page functions, so what is tested is
// that the byte stream carries it to the screen. Emulator and renderer state both live across the
// frames of a mode, and every rendered frame must be fed, in order.
class emulated_screen {
  public:
    // vterm_new takes rows before columns. The screen is obtained from vt_, so vt_ must stay
    // declared before screen_: members are initialised in declaration order.
    emulated_screen() : vt_(vterm_new(25, 80)), screen_(vterm_obtain_screen(vt_)) {
        vterm_set_utf8(vt_, 1);
        vterm_screen_reset(screen_, 1);
    }
    // The screen layer belongs to the VTerm and goes with it, so there is one free, and copying is
    // deleted to keep it one.
    ~emulated_screen() { vterm_free(vt_); }
    emulated_screen(const emulated_screen&) = delete;
    emulated_screen& operator=(const emulated_screen&) = delete;

    void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
    VTermScreenCell cell(int column, int row) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
        return c;
    }

  private:
    VTerm* vt_;
    VTermScreen* screen_;
};

// A colour as the emulator reports it, in the renderer's rendition terms.
std::int32_t colour_of(const VTermColor& c, bool foreground) {
    // This test comes first because libvterm marks a default colour with a flag beside its RGB or
    // indexed type; the tests below would take it for an ordinary colour.
    if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c))
        return rendition::default_colour;
    if (VTERM_COLOR_IS_RGB(&c))
        return rendition::rgb_colour | (c.rgb.red << 16) | (c.rgb.green << 8) | c.rgb.blue;
    const int i = c.indexed.idx;
    if (i >= 16) return rendition::indexed_colour | i;
    // Gives the SGR number: foreground 4 becomes 34, and bright foreground 12 becomes 12 - 8 + 60
    // + 30 = 94, or 104 as a background.
    return (i < 8 ? i : i - 8 + 60) + (foreground ? 30 : 40);
}

// What the emulator shows for a byte in the glyph set.
char32_t shown_glyph(std::uint8_t ch, glyph_set glyphs) {
    if (glyphs == glyph_set::utf8) return cp437_to_unicode(ch);
    // The DEC special graphics as libvterm draws them.
    switch (cp437_line_drawing(ch)) {
        case 'a':
            return U'\u2592';
        case 'j':
            return U'\u2518';
        case 'k':
            return U'\u2510';
        case 'l':
            return U'\u250C';
        case 'm':
            return U'\u2514';
        case 'n':
            return U'\u253C';
        case 'q':
            return U'\u2500';
        case 't':
            return U'\u251C';
        case 'u':
            return U'\u2524';
        case 'v':
            return U'\u2534';
        case 'w':
            return U'\u252C';
        case 'x':
            return U'\u2502';
        default:
            return static_cast<char32_t>(cp437_ascii(ch));
    }
}

// Empty when the cell shows the page's cell, else what differs.
std::string compare_cell(const emulated_screen& screen, const std::uint8_t* page, int column,
                         int row, const attribute_style& style, glyph_set glyphs) {
    // Two bytes a cell, character then attribute: column 79 of row 24 is at (24 * 80 + 79) * 2 =
    // 3998, its attribute at 3999.
    const std::uint8_t ch = page[(row * 80 + column) * 2];
    const std::uint8_t attribute = page[(row * 80 + column) * 2 + 1];
    const VTermScreenCell c = screen.cell(column, row);
    const char32_t want = attribute_invisible(attribute, style) ? U' ' : shown_glyph(ch, glyphs);
    // An erased cell holds no character in libvterm, so it counts as a blank, and the renderer may
    // erase or write spaces as it likes.
    const char32_t have = c.chars[0] == 0 ? U' ' : c.chars[0];
    const rendition r = rendition_for(attribute, style);
    std::string problem;
    if (have != want) problem += " glyph";
    if (colour_of(c.bg, false) != r.background) problem += " background";
    if (c.attrs.reverse != r.reverse) problem += " reverse";
    if ((c.attrs.underline != 0) != r.underline) problem += " underline";
    if (want != U' ') { // a blank shows only its background
        if (colour_of(c.fg, true) != r.foreground) problem += " foreground";
        if (c.attrs.bold != r.bold) problem += " bold";
        if (c.attrs.blink != r.blink) problem += " blink";
    }
    if (problem.empty()) return {};
    return "cell " + std::to_string(column) + "," + std::to_string(row) + ":" + problem;
}

// Screen-like changes: filled boxes, text in one attribute, blank runs, the
// last column, single cells, and now and then a whole new screen.
class page_painter {
  public:
    explicit page_painter(unsigned seed) : random_(seed) {}
    std::array<std::uint8_t, 4096> page{};

    void change() {
        switch (pick(8)) {
            case 0:
                fill(pick(80), pick(25), 1 + pick(40), 1 + pick(10), ' ', attribute());
                break;
            case 1:
                text();
                break;
            case 2:
                // Always 80 wide, so it reaches the right margin from whatever column it starts
                // in: from column 30, put keeps 30 to 79 and drops the rest.
                fill(pick(80), pick(25), 80, 1, pick(2) ? ' ' : 0x00, attribute());
                break;
            case 3:
                put(79, pick(25), glyph(), attribute());
                break;
            case 4:
                // The limit is drawn anew on each pass; at least one cell and at most six are
                // written.
                for (int i = 0; i < 1 + pick(6); ++i) put(pick(80), pick(25), glyph(), attribute());
                break;
            case 5:
                fill(0, 0, 80, 25, ' ', attribute());
                break;
            case 6:
                fill(pick(80), pick(25), 1 + pick(80), 1 + pick(3), 0xC4, attribute());
                break;
            default:
                // A short gap of 2 to 7 blanks in the attribute of the top left cell, which after
                // a full-screen fill is often that of its surroundings.
                fill(pick(70), pick(25), 2 + pick(6), 1, ' ', page[1]);
                break;
        }
    }

  private:
    // Takes the generator's raw output, whose sequence for a seed the standard fixes, unlike that
    // of the library's distributions. n must be above zero.
    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    std::uint8_t attribute() {
        // Mostly the few attributes a screen uses, sometimes any at all.
        static constexpr std::uint8_t common[] = {0x07, 0x17, 0x1F, 0x70, 0x1E, 0x4F, 0x0F, 0x9E};
        // Three times in four a common attribute; the 8 must match the length of the table.
        return pick(4) ? common[pick(8)] : static_cast<std::uint8_t>(pick(256));
    }
    std::uint8_t glyph() { return static_cast<std::uint8_t>(pick(256)); }
    void put(int x, int y, std::uint8_t ch, std::uint8_t a) {
        // Clipping happens here alone, so fill and text may run past an edge: what sticks out is
        // dropped, not wrapped into the next row.
        if (x < 0 || x >= 80 || y < 0 || y >= 25) return;
        page[(y * 80 + x) * 2] = ch;
        page[(y * 80 + x) * 2 + 1] = a;
    }
    void fill(int x, int y, int w, int h, std::uint8_t ch, std::uint8_t a) {
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column) put(column, row, ch, a);
    }
    void text() {
        const int x = pick(80), y = pick(25);
        const std::uint8_t a = attribute();
        const int length = 1 + pick(30);
        for (int i = 0; i < length; ++i)
            put(x + i, y, pick(5) ? static_cast<std::uint8_t>('A' + pick(26)) : ' ', a);
    }
    std::mt19937 random_;
};

TEST(renderer_emulation, every_frame_shows_on_a_real_terminal_emulator) {
    struct mode {
        const char* name;
        colour_depth depth;
        bool monochrome, blink;
        glyph_set glyphs = glyph_set::utf8;
        bool repeat_char = false;
    };
    const mode modes[] = {
        {"16 colours, blinking", colour_depth::ansi16, false, true},
        {"16 colours, bright backgrounds", colour_depth::ansi16, false, false},
        {"256 colours", colour_depth::palette256, false, true},
        {"24-bit colour", colour_depth::truecolor, false, true},
        {"monochrome", colour_depth::ansi16, true, true},
        {"ASCII with line graphics", colour_depth::ansi16, false, true, glyph_set::ascii_graphics},
        {"16 colours with REP", colour_depth::ansi16, false, true, glyph_set::utf8, true},
        {"line graphics with REP", colour_depth::ansi16, false, false, glyph_set::ascii_graphics,
         true},
    };
    for (const mode& m : modes) {
        emulated_screen screen;
        renderer_state state;
        state.depth = m.depth;
        state.glyphs = m.glyphs;
        state.repeat_char = m.repeat_char;
        if (m.glyphs == glyph_set::ascii_graphics) screen.feed("\x1b)0"); // as the session enters
        // The same seed for each mode, so all modes are put through the same pages.
        page_painter painter(7);
        platform::video_frame frame;
        // The frame points at the painter's live page, so later changes show in it without being
        // set again; the painter must outlive its use.
        frame.page = painter.page.data();
        frame.monochrome = m.monochrome;
        frame.blink = m.blink;
        const attribute_style style{m.depth, m.monochrome, m.blink};
        for (int n = 0; n < 400; ++n) {
            for (int changes = 0; changes < 1 + n % 4; ++changes) painter.change();
            // 400 is the least common multiple of 80 and 25, so no cursor position repeats within
            // a mode, and the last frame has it at column 79, row 24. The position is not
            // compared, but the next frame's output starts from it.
            frame.cursor_column = n % 80;
            frame.cursor_row = n % 25;
            frame.cursor_start = n % 3 == 0 ? 0x20 : 6;
            frame.cursor_end = 7;
            screen.feed(render_frame(state, frame));
            // The whole page is checked, not just what changed, so a stray write elsewhere shows
            // too.
            for (int row = 0; row < 25; ++row)
                for (int column = 0; column < 80; ++column) {
                    const std::string problem =
                        compare_cell(screen, painter.page.data(), column, row, style, m.glyphs);
                    // Stops at the first differing cell, which names the frame that brought it in;
                    // later frames could merely carry the same damage on.
                    ASSERT_EQ(problem, "") << m.name << ", frame " << n;
                }
        }
    }
}

} // namespace
