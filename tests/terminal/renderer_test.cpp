// The renderer: code page 437, attributes, and frames that carry only what
// changed.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/terminal/attribute_sgr.hpp"
#include "platform/terminal/code_page_437.hpp"
#include "platform/terminal/renderer.hpp"

namespace {

using namespace platform::terminal;

// The page holds 80 x 25 cells of two bytes, character then attribute, so 4000 of the 4096 bytes
// are in use. The frame only points at it, so a put() shows in the next render_frame call without
// further setup. The state carries what was last drawn; a test of a difference renders once first
// for its baseline.
struct page_fixture : ::testing::Test {
    std::array<std::uint8_t, 4096> page{};
    platform::video_frame frame;
    renderer_state state;

    // Tests that loop over cases also call this by hand to blank the page again. It leaves the
    // renderer state alone, so such a loop must reset that too, or the next frame is compared with
    // the previous case.
    void SetUp() override {
        for (int i = 0; i < 2000; ++i) {
            page[i * 2] = ' ';
            page[i * 2 + 1] = 0x07;
        }
        frame.page = page.data();
        frame.cursor_start = 0x20; // hidden
    }
    // Coordinates count from 0 and are not checked: x must stay below 80 and y below 25. Cell (10,
    // 5) is number 410, bytes 820 and 821; terminal positions count from 1, so the expected output
    // names it "6;11".
    void put(int x, int y, std::uint8_t ch, std::uint8_t attribute) {
        page[(y * 80 + x) * 2] = ch;
        page[(y * 80 + x) * 2 + 1] = attribute;
    }
};

TEST(code_page_437, maps_every_byte_to_its_pc_glyph) {
    struct row {
        std::uint8_t byte;
        const char* utf8;
    };
    const row rows[] = {
        {0x00, " "},      {0x01, "\u263A"}, {0x0D, "\u266A"}, {0x1B, "\u2190"}, {0x41, "A"},
        {0x7F, "\u2302"}, {0x80, "\u00C7"}, {0x82, "\u00E9"}, {0xB0, "\u2591"}, {0xC9, "\u2554"},
        {0xCD, "\u2550"}, {0xDB, "\u2588"}, {0xE1, "\u00DF"}, {0xFE, "\u25A0"}, {0xFF, "\u00A0"},
    };
    for (const row& r : rows) {
        std::string out;
        append_cp437_utf8(out, r.byte);
        EXPECT_EQ(out, r.utf8) << int(r.byte);
    }
    // Every byte gives one printable character (no control character leaks out).
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t cp = cp437_to_unicode(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) << byte;
    }
}

TEST(attribute_sgr, maps_cga_colours_bright_and_blink) {
    struct row {
        std::uint8_t attribute;
        attribute_style style;
        const char* sgr;
    };
    // The second member selects monochrome; the third makes attribute bit 7 mean blinking instead
    // of a bright background.
    const attribute_style ansi{colour_depth::ansi16, false, true};
    const attribute_style no_blink{colour_depth::ansi16, false, false};
    const attribute_style rgb{colour_depth::truecolor, false, true};
    const attribute_style mono{colour_depth::ansi16, true, true};
    // CGA numbers its colours in another order than ANSI: in 0x4E, foreground 14 (yellow) becomes
    // 93 and background 4 (red) becomes 41. 0x9E shows bit 7 both ways: with blinking, background
    // 1 gives 44 plus a 5; without it, background 9 gives 104.
    const row rows[] = {
        {0x07, ansi, "\x1b[0;37;40m"},
        {0x1F, ansi, "\x1b[0;97;44m"},   // bright white on blue
        {0x4E, ansi, "\x1b[0;93;41m"},   // yellow on red
        {0x36, ansi, "\x1b[0;33;46m"},   // brown on cyan
        {0x9E, ansi, "\x1b[0;93;44;5m"}, // blinking
        {0x9E, no_blink, "\x1b[0;93;104m"},
        {0x1E, rgb, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
        {0x06, rgb, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
        {0x07, mono, "\x1b[0m"},
        {0x0F, mono, "\x1b[0;1m"},
        {0x70, mono, "\x1b[0;7m"},
        {0x01, mono, "\x1b[0;4m"},
        {0x87, mono, "\x1b[0;5m"},
    };
    for (const row& r : rows) {
        std::string out;
        append_attribute_sgr(out, r.attribute, r.style);
        EXPECT_EQ(out, r.sgr) << int(r.attribute);
    }
    EXPECT_TRUE(attribute_invisible(0x00, mono));
    EXPECT_TRUE(attribute_invisible(0x88, mono));
    EXPECT_FALSE(attribute_invisible(0x00, ansi));
}

TEST(attribute_sgr, a_change_sends_only_what_differs_or_a_shorter_reset) {
    struct row {
        std::uint8_t from, to;
        attribute_style style;
        const char* sgr;
    };
    const attribute_style ansi{colour_depth::ansi16, false, true};
    const attribute_style rgb{colour_depth::truecolor, false, true};
    const attribute_style mono{colour_depth::ansi16, true, true};
    // From 0x1F to 0x4E both foregrounds are bright, so no 22 is needed and 93 and 41 suffice.
    // From 0x8F to 0x07 in monochrome, switching off bold and blinking would take eight bytes, the
    // reset four.
    const row rows[] = {
        {0x07, 0x07, ansi, ""},
        {0x07, 0x0F, ansi, "\x1b[97m"},
        {0x0F, 0x07, ansi, "\x1b[22;37m"}, // the console's bold of 97 ends
        {0x1F, 0x1E, ansi, "\x1b[93m"},
        {0x07, 0x17, ansi, "\x1b[44m"},
        {0x1F, 0x4E, ansi, "\x1b[93;41m"},
        {0x07, 0x87, ansi, "\x1b[5m"},
        {0x87, 0x07, ansi, "\x1b[25m"},
        {0x07, 0x17, rgb, "\x1b[48;2;0;0;170m"},
        {0x78, 0x70, mono, "\x1b[22m"},
        {0x07, 0x70, mono, "\x1b[7m"},
        {0x8F, 0x07, mono, "\x1b[0m"},   // a reset is shorter than "\x1b[22;25m"
        {0x70, 0x01, mono, "\x1b[0;4m"}, // and than "\x1b[27;4m"
    };
    for (const row& r : rows) {
        std::string out;
        const rendition from = rendition_for(r.from, r.style);
        append_rendition_change(out, &from, rendition_for(r.to, r.style));
        EXPECT_EQ(out, r.sgr) << int(r.from) << " -> " << int(r.to);
    }
    std::string unknown;
    // A null pointer stands for a pen of unknown state: nothing can be left out, so the full
    // sequence with its leading reset is sent.
    append_rendition_change(unknown, nullptr, rendition_for(0x07, ansi));
    EXPECT_EQ(unknown, "\x1b[0;37;40m");
}

TEST(attribute_sgr, attributes_that_look_alike_have_one_rendition) {
    const attribute_style mono{colour_depth::ansi16, true, false};
    EXPECT_EQ(rendition_for(0x07, mono), rendition_for(0x17, mono)); // background ignored
    const attribute_style no_blink{colour_depth::ansi16, false, false};
    EXPECT_NE(rendition_for(0x17, no_blink), rendition_for(0x97, no_blink)); // bright background
}

TEST(attribute_sgr, colour_depth_follows_colorterm_then_term_then_terminfo) {
    struct depth_case {
        const char *colorterm, *term;
        int terminfo_colours;
        const char* xterm_version;
        colour_depth expected;
    };
    // COLORTERM counts for its two truecolor words; "256color" there changes nothing. The
    // -256color ending of TERM needs a name before it and outweighs a terminfo count of 8. Even a
    // count of 16777216 gives 256 colours, not truecolor. The xterm version helps when TERM is
    // xterm and the value is not empty; under screen it is ignored.
    const depth_case cases[] = {
        {"truecolor", "xterm", 8, nullptr, colour_depth::truecolor},
        {"24bit", nullptr, -1, nullptr, colour_depth::truecolor},
        {"256color", "xterm", 8, nullptr, colour_depth::ansi16},
        {nullptr, "xterm-256color", -1, nullptr, colour_depth::palette256},
        {nullptr, "tmux-256color", 8, nullptr, colour_depth::palette256},
        {nullptr, "xterm-kitty", 256, nullptr, colour_depth::palette256},
        {nullptr, "xterm-direct", 16777216, nullptr, colour_depth::palette256},
        {nullptr, "-256color", -1, nullptr, colour_depth::ansi16},
        {nullptr, "xterm", 8, nullptr, colour_depth::ansi16},
        {nullptr, "xterm", 8, "XTerm(379)", colour_depth::palette256},
        {nullptr, "xterm", 8, "", colour_depth::ansi16},
        {nullptr, "screen", 8, "XTerm(379)", colour_depth::ansi16},
        {nullptr, "linux", 8, nullptr, colour_depth::ansi16},
        {nullptr, nullptr, -1, nullptr, colour_depth::ansi16},
    };
    for (const depth_case& c : cases)
        EXPECT_EQ(choose_colour_depth(c.colorterm, c.term, c.terminfo_colours, c.xterm_version),
                  c.expected)
            << (c.term ? c.term : "(no TERM)") << " " << c.terminfo_colours;
}

// The VGA palette on a 256-colour terminal: the nearest fixed colours, never
// the first 16 that the user may have changed.
TEST(attribute_sgr, vga_colours_take_the_nearest_fixed_colour_of_256) {
    // Entries 16 to 231 form a cube, 16 + 36r + 6g + b, with levels 0, 95, 135, 175, 215 and 255;
    // greys follow from 232. Brown (170, 85, 0) takes steps 3, 1 and 0, so 16 + 108 + 6 = 130.
    // Light grey (170 each) is nearer to grey 248, which is 168, than to the cube's 175.
    const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                              240, 63, 83, 87, 203, 207, 227, 231};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(nearest_fixed_colour(vga_rgb(c)), expected[c]) << c;
    const attribute_style indexed{colour_depth::palette256, false, true};
    std::string out;
    append_attribute_sgr(out, 0x1F, indexed);
    EXPECT_EQ(out, "\x1b[0;38;5;231;48;5;19m");
    std::string change;
    const rendition white_on_blue = rendition_for(0x1F, indexed);
    append_rendition_change(change, &white_on_blue, rendition_for(0x1E, indexed));
    EXPECT_EQ(change, "\x1b[38;5;227m");
}

TEST_F(page_fixture, first_frame_clears_and_draws_everything_in_one_update) {
    const std::string out = render_frame(state, frame);
    EXPECT_EQ(out.rfind("\x1b[?2026h", 0), 0u);
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 8), "\x1b[?2026l");
    // One SGR for the whole screen of one attribute.
    EXPECT_EQ(out.find("\x1b[0;37;40m"), out.rfind("\x1b[0;37;40m"));
}

TEST_F(page_fixture, a_frame_change_emits_only_the_changed_cells) {
    render_frame(state, frame);
    put(10, 5, 'A', 0x12);
    put(11, 5, 'B', 0x12);
    put(79, 24, 0xC9, 0x07);
    const std::string out = render_frame(state, frame);
    // Only the colours change back: the SGR carries no reset. Two rows
    // change: a synchronized update keeps them together.
    EXPECT_EQ(out, "\x1b[?2026h"
                   "\x1b[6;11H\x1b[32;44mAB"
                   "\x1b[25;80H\x1b[37;40m\u2554"
                   "\x1b[?2026l");
    EXPECT_EQ(render_frame(state, frame), ""); // nothing changed: nothing written
    // A change within one row needs no synchronized update.
    put(3, 7, 'C', 0x07);
    // The pen is still grey on black from the last glyph two frames earlier. The state keeps it
    // between frames, so no SGR is sent.
    EXPECT_EQ(render_frame(state, frame), "\x1b[8;4HC");
}

// REP where the terminal has it and where it is shorter than the copies;
// never so that it leaves the cursor on the last column (libvterm wraps then),
// and never after a UTF-8 glyph, which tmux does not repeat.
TEST_F(page_fixture, runs_of_one_character_are_repeated_where_the_terminal_can) {
    struct run_case {
        const char* name;
        std::uint8_t character;
        int from, to; // columns of the run
        bool repeat_char;
        std::string expected;
    };
    const std::string line = "\u2500";
    std::string sixty_lines;
    for (int i = 0; i < 60; ++i) sixty_lines += line;
    // REP prints the preceding character again, so 60 columns are one '-' and 59 repeats: six
    // bytes instead of 60. For three columns it would be five bytes against three. Over columns 0
    // to 78, 78 repeats would leave the cursor on column 79, so 77 are sent and the final '-' is
    // written out.
    const run_case cases[] = {
        {"a long run", '-', 10, 69, true, "\x1b[6;11H-\x1b[59b"},
        {"without REP in terminfo", '-', 10, 69, false, "\x1b[6;11H" + std::string(60, '-')},
        {"a run too short to pay", '-', 10, 12, true, "\x1b[6;11H---"},
        {"a run up to the last column", '-', 0, 79, true, "\x1b[6H-\x1b[79b"},
        {"a run to the column before it", '-', 0, 78, true, "\x1b[6H-\x1b[77b-"},
        {"a run of a UTF-8 glyph", 0xC4, 10, 69, true, "\x1b[6;11H" + sixty_lines},
    };
    for (const run_case& c : cases) {
        SetUp();
        state.reset();
        state.repeat_char = c.repeat_char;
        render_frame(state, frame);
        for (int x = c.from; x <= c.to; ++x) put(x, 5, c.character, 0x07);
        EXPECT_EQ(render_frame(state, frame), c.expected) << c.name;
    }
}

// The renderer's savings, each in a frame that changes one thing against the
// blank grey page: what the bytes must hold, and what they must not.
TEST_F(page_fixture, each_saving_applies_where_it_is_shorter) {
    struct scenario {
        const char* name;
        void (*change)(page_fixture&);
        const char* expected; // the cells part of the frame
        int rows = 1;         // rows changed: more than one go in a synchronized update
    };
    const scenario scenarios[] = {
        {"a short unchanged gap is written again instead of a move",
         [](page_fixture& f) {
             // Two blanks in the current pen cost two bytes, a move to column 14 five.
             f.put(10, 3, 'A', 0x07);
             f.put(13, 3, 'B', 0x07);
         },
         "\x1b[4;11HA  B"},
        {"a long gap is skipped with a move",
         [](page_fixture& f) {
             // Here 29 unchanged columns lie between the letters, and the column move still costs
             // five bytes.
             f.put(10, 3, 'A', 0x07);
             f.put(40, 3, 'B', 0x07);
         },
         "\x1b[4;11HA\x1b[41GB"},
        {"the next row is reached with a line feed",
         [](page_fixture& f) {
             // Writing 'A' leaves the cursor on column 11, right above the place of 'B', so one
             // line feed is the whole move. This needs a terminal line that does not add a
             // carriage return to it.
             f.put(10, 3, 'A', 0x07);
             f.put(11, 4, 'B', 0x07);
         },
         "\x1b[4;11HA\nB", 2},
        {"after the last column the move starts with a carriage return",
         [](page_fixture& f) {
             // A glyph in the last column leaves the cursor waiting to wrap. The carriage return
             // brings it to a known column before the line feed.
             f.put(79, 3, 'A', 0x07);
             f.put(0, 4, 'B', 0x07);
         },
         "\x1b[4;80HA\r\nB", 2},
        {"blanks to the end of the line are erased",
         [](page_fixture& f) {
             // Foreground 7 is unchanged, so 44 alone is sent. It must come before the erase,
             // which fills with the current background.
             for (int x = 20; x < 80; ++x) f.put(x, 6, ' ', 0x17);
         },
         "\x1b[7;21H\x1b[44m\x1b[K"},
        {"a long run of blanks inside a line is erased in place",
         [](page_fixture& f) {
             // Erasing characters does not move the cursor, so a move to column 61 has to follow
             // before 'X'. Both sequences take 10 bytes against 40 blanks.
             for (int x = 20; x < 60; ++x) f.put(x, 6, ' ', 0x17);
             f.put(60, 6, 'X', 0x17);
         },
         "\x1b[7;21H\x1b[44m\x1b[40X\x1b[61GX"},
        {"a blank takes any pen that paints its background",
         [](page_fixture& f) {
             // 0x1E and 0x1F share the blue background and a space shows no foreground, so the
             // yellow pen serves all three cells.
             f.put(10, 2, 'A', 0x1E);
             f.put(11, 2, ' ', 0x1F);
             f.put(12, 2, 'B', 0x1E);
         },
         "\x1b[3;11H\x1b[93;44mA B"},
        {"blinking and its end are switched alone",
         [](page_fixture& f) {
             f.put(10, 2, 'A', 0x87);
             f.put(11, 2, 'B', 0x07);
         },
         "\x1b[3;11H\x1b[5mA\x1b[25mB"},
    };
    for (const scenario& s : scenarios) {
        SetUp();
        state.reset();
        render_frame(state, frame);
        s.change(*this);
        const std::string cells = s.expected;
        EXPECT_EQ(render_frame(state, frame),
                  s.rows > 1 ? "\x1b[?2026h" + cells + "\x1b[?2026l" : cells)
            << s.name;
    }
}

TEST_F(page_fixture, a_full_redraw_clears_in_the_commonest_blank) {
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) put(x, y, ' ', 0x1F);
    put(0, 0, 'A', 0x4E);
    const std::string out = render_frame(state, frame);
    // The pen is set before the clear, because the clear fills the screen with the current
    // background: 1999 of the 2000 cells then need no bytes of their own.
    EXPECT_EQ(out, "\x1b[?2026h\x1b[0;97;44m\x1b[2J\x1b[H\x1b[93;41mA\x1b[?25l\x1b[?2026l");
}

TEST_F(page_fixture, the_cursor_is_hidden_only_while_a_large_frame_is_drawn) {
    frame.cursor_start = 6;
    frame.cursor_end = 7;
    render_frame(state, frame);
    put(5, 5, 'A', 0x07);
    const std::string small = render_frame(state, frame);
    EXPECT_EQ(small.find("\x1b[?25l"), std::string::npos);
    // These are 800 changed cells whose neighbours differ, so neither repeats nor erasing can
    // shrink the frame.
    for (int x = 0; x < 80; ++x)
        for (int y = 10; y < 20; ++y)
            put(x, y, static_cast<std::uint8_t>('a' + (x + y) % 26), 0x07);
    const std::string large = render_frame(state, frame);
    EXPECT_EQ(large.find("\x1b[?25l"), 8u); // right after the start of the update
    EXPECT_NE(large.find("\x1b[?25h"), std::string::npos);
}

TEST_F(page_fixture, the_cursor_follows_the_bios_cursor) {
    render_frame(state, frame);
    frame.cursor_start = 6;
    frame.cursor_end = 7;
    frame.cursor_column = 3;
    frame.cursor_row = 2;
    EXPECT_EQ(render_frame(state, frame), "\x1b[3;4H\x1b[4 q\x1b[?25h");
    frame.cursor_start = 0; // block cursor while a field is edited
    EXPECT_EQ(render_frame(state, frame), "\x1b[2 q");
    frame.cursor_start = 20; // hidden: start line beyond the end line
    frame.cursor_end = 0;
    EXPECT_EQ(render_frame(state, frame), "\x1b[?25l");
}

TEST_F(page_fixture, switching_to_monochrome_redraws_everything) {
    render_frame(state, frame);
    frame.monochrome = true;
    // The page bytes are the same as before, but they now stand for other renditions, so comparing
    // bytes alone would wrongly give an empty frame.
    const std::string out = render_frame(state, frame);
    // Grey on black is the plain rendition: the clear leaves nothing to write.
    EXPECT_NE(out.find("\x1b[0m\x1b[2J"), std::string::npos);
}

TEST_F(page_fixture, the_size_notice_forces_a_full_redraw_afterwards) {
    render_frame(state, frame);
    // The notice takes over the screen, so the state must forget the cells it remembers. Otherwise
    // the unchanged page would give an empty frame and the notice would stay.
    const std::string notice = render_size_notice(state, 60, 20);
    EXPECT_NE(notice.find("60 x 20"), std::string::npos);
    EXPECT_NE(render_frame(state, frame).find("\x1b[2J"), std::string::npos);
}

} // namespace

TEST(size_notice, breaks_its_lines_between_words) {
    struct wrap_case {
        const char* text;
        int columns;
        std::vector<std::string> lines;
    };
    // Lines are filled as far as they go: in 8 columns "needs 80" fits exactly and "x" starts the
    // next. Surplus spaces vanish. A word wider than the line is cut, "wordtoolong" into 4, 4 and
    // 3 letters, and "here" does not join the last piece, as that would take 8 columns. An empty
    // text gives no lines, not one empty line.
    const wrap_case cases[] = {
        {"needs 80 x 25", 20, {"needs 80 x 25"}},
        {"needs 80 x 25", 8, {"needs 80", "x 25"}},
        {"exactly fits", 7, {"exactly", "fits"}},
        {"  spaces   between ", 10, {"spaces", "between"}},
        {"a wordtoolong here", 4, {"a", "word", "tool", "ong", "here"}},
        {"", 10, {}},
    };
    for (const wrap_case& c : cases)
        EXPECT_EQ(wrap_at_words(c.text, c.columns), c.lines) << c.text << " in " << c.columns;
}
