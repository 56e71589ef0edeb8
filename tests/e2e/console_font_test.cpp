// The console shot's font reader and drawing: PSF 1 and 2 fonts with their
// Unicode tables, fonts that are damaged or cut short (an error, never a read
// past the bytes), and the cells drawn in the kernel's palette.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/console_picture.hpp"
#include "console/psf_font.hpp"

namespace {

using bytes = std::vector<std::uint8_t>;

void add_word(bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// PSF 2, 10 x 2 pixels, three glyphs: glyph 0 has its top row set, glyph 1
// its last pixel, glyph 2 nothing. Table: glyph 0 "?", glyph 1 "═" and "=",
// then a sequence "e" + U+0301 that must not count; glyph 2 U+FFFD.
bytes psf2_font(std::uint32_t flags = 1) {
    bytes font = {0x72, 0xB5, 0x4A, 0x86};
    for (const std::uint32_t word : {0u, 32u, flags, 3u, 4u, 2u, 10u}) add_word(font, word);
    font.insert(font.end(), {0xFF, 0xC0, 0x00, 0x00});
    font.insert(font.end(), {0x00, 0x00, 0x00, 0x40});
    font.insert(font.end(), {0x00, 0x00, 0x00, 0x00});
    if (flags & 1) {
        font.insert(font.end(), {'?', 0xFF});
        font.insert(font.end(), {0xE2, 0x95, 0x90, '=', 0xFE, 'e', 0xCC, 0x81, 0xFF});
        font.insert(font.end(), {0xEF, 0xBF, 0xBD, 0xFF});
    }
    return font;
}

// PSF 1, 256 glyphs of 8 x 1: glyph n is the bits of n. Table: glyph 65
// 'A' and U+0391, with a sequence after FFFE; every other glyph nothing.
bytes psf1_font() {
    bytes font = {0x36, 0x04, 0x02, 0x01};
    for (int n = 0; n < 256; ++n) font.push_back(static_cast<std::uint8_t>(n));
    for (int n = 0; n < 256; ++n) {
        if (n == 65) font.insert(font.end(), {0x41, 0x00, 0x91, 0x03, 0xFE, 0xFF, 0x42, 0x00});
        font.insert(font.end(), {0xFF, 0xFF});
    }
    return font;
}

TEST(psf_font, reads_both_formats_and_their_unicode_tables) {
    std::string error;
    const auto two = console::read_psf(psf2_font(), error);
    ASSERT_TRUE(two) << error;
    EXPECT_EQ(two->width, 10);
    EXPECT_EQ(two->height, 2);
    EXPECT_EQ(two->glyph_for(U'?'), 0);
    EXPECT_EQ(two->glyph_for(U'\u2550'), 1);
    EXPECT_EQ(two->glyph_for(U'='), 1);
    EXPECT_EQ(two->glyph_for(U'\uFFFD'), 2);
    EXPECT_FALSE(two->glyph_for(U'e')); // only in a sequence
    EXPECT_FALSE(two->glyph_for(U'A'));
    EXPECT_TRUE(two->pixel(0, 0, 0));
    EXPECT_TRUE(two->pixel(0, 9, 0)); // the second byte of a row
    EXPECT_FALSE(two->pixel(0, 0, 1));
    EXPECT_TRUE(two->pixel(1, 9, 1));
    EXPECT_FALSE(two->pixel(1, 8, 1));

    const auto one = console::read_psf(psf1_font(), error);
    ASSERT_TRUE(one) << error;
    EXPECT_EQ(one->width, 8);
    EXPECT_EQ(one->glyph_count, 256);
    EXPECT_EQ(one->glyph_for(U'A'), 65);
    EXPECT_EQ(one->glyph_for(U'\u0391'), 65);
    EXPECT_FALSE(one->glyph_for(U'B'));
    EXPECT_TRUE(one->pixel(65, 1, 0)); // 0x41: 01000001
    EXPECT_FALSE(one->pixel(65, 0, 0));

    // Without a table a character is the glyph of its number.
    const auto plain = console::read_psf(psf2_font(0), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->glyph_for(U'\2'), 2);
    EXPECT_FALSE(plain->glyph_for(U'\3'));
}

TEST(psf_font, refuses_a_damaged_font_with_its_reason) {
    struct row {
        const char* what;
        bytes font;
        const char* reason;
    };
    const auto patched = [](bytes font, std::size_t at, std::uint32_t word) {
        for (int i = 0; i < 4; ++i) font[at + i] = static_cast<std::uint8_t>(word >> (8 * i));
        return font;
    };
    bytes bad_utf8 = psf2_font();
    bad_utf8[32 + 12] = 0xC0; // '?' becomes an overlong lead byte
    const bytes whole = psf2_font();
    bytes surrogate = psf2_font();
    surrogate.insert(surrogate.begin() + 32 + 12, {0xED, 0xA0, 0x80});
    const row rows[] = {
        {"no magic", {'P', 'S', 'F', '2', 0, 0}, "not a PSF font"},
        {"empty", {}, "not a PSF font"},
        {"PSF 1 header cut", {0x36, 0x04, 0x00}, "header is cut short"},
        {"PSF 1 without height", {0x36, 0x04, 0x00, 0x00}, "no height"},
        {"PSF 2 header cut", bytes(whole.begin(), whole.begin() + 20), "header is cut short"},
        {"header past the end", patched(psf2_font(), 8, 4000), "header size"},
        {"header too small", patched(psf2_font(), 8, 8), "header size"},
        {"no width", patched(psf2_font(), 28, 0), "glyph size"},
        {"too wide", patched(psf2_font(), 28, 1000), "glyph size"},
        {"no glyphs", patched(psf2_font(), 16, 0), "glyph count"},
        {"huge count", patched(psf2_font(), 16, 0xFFFFFFFF), "glyph count"},
        {"glyph size not its pixels", patched(psf2_font(), 20, 0xFFFFFFFF), "bytes is not"},
        {"more glyphs than bytes", patched(psf2_font(), 16, 60000), "glyphs are cut short"},
        {"malformed UTF-8", bad_utf8, "malformed character"},
        {"UTF-16 surrogate", surrogate, "malformed character"},
    };
    for (const row& r : rows) {
        std::string error;
        EXPECT_FALSE(console::read_psf(r.font, error)) << r.what;
        EXPECT_NE(error.find(r.reason), std::string::npos) << r.what << ": " << error;
    }
}

// Each font cut at every length is refused (or, whole, read): no read goes
// past the bytes there are.
TEST(psf_font, refuses_every_cut_of_a_font) {
    for (const bytes& whole : {psf1_font(), psf2_font()}) {
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            std::string error;
            EXPECT_FALSE(console::read_psf(cut, error)) << length;
            EXPECT_FALSE(error.empty()) << length;
        }
        std::string error;
        EXPECT_TRUE(console::read_psf(whole, error)) << error;
    }
}

TEST(psf_font, reports_a_file_that_is_not_there) {
    std::string error;
    EXPECT_FALSE(console::load_psf("/nonexistent/font.psf", error));
    EXPECT_NE(error.find("/nonexistent/font.psf"), std::string::npos) << error;
}

TEST(console_picture, draws_cells_in_the_kernel_palette) {
    EXPECT_EQ(console::palette_rgb(0), 0x000000u);
    EXPECT_EQ(console::palette_rgb(1), 0x0000AAu); // VGA blue
    EXPECT_EQ(console::palette_rgb(6), 0xAA5500u); // brown
    EXPECT_EQ(console::palette_rgb(7), 0xAAAAAAu);
    EXPECT_EQ(console::palette_rgb(8), 0x555555u);
    EXPECT_EQ(console::palette_rgb(12), 0xFF5555u);
    EXPECT_EQ(console::palette_rgb(14), 0xFFFF55u);

    std::string error;
    const auto font = console::read_psf(psf2_font(), error);
    ASSERT_TRUE(font) << error;
    // "?" white on blue, "A" (not in the font) as U+FFFD (blank glyph 2).
    const std::vector<console::console_cell> cells = {{U'?', 15, 1}, {U'A', 14, 4}};
    const console::picture image = console::draw_cells(cells, 2, *font);
    ASSERT_EQ(image.width, 20);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(image.at(0, 1), 0x0000AAu);
    EXPECT_EQ(image.at(10, 0), 0xAA0000u);
    EXPECT_EQ(image.at(19, 1), 0xAA0000u);
    const std::string ppm = console::ppm_bytes(image);
    EXPECT_EQ(ppm.substr(0, 13), "P6\n20 2\n255\n\xFF");
    EXPECT_EQ(ppm.size(), 12 + 20 * 2 * 3u);
}

// A font without U+FFFD shows a character it lacks as '?' in reversed
// colours.
TEST(console_picture, shows_a_missing_character_as_a_reversed_question_mark) {
    bytes without_replacement = psf2_font();
    without_replacement.resize(without_replacement.size() - 4);
    without_replacement.insert(without_replacement.end(), {'x', 0xFF});
    std::string error;
    const auto font = console::read_psf(without_replacement, error);
    ASSERT_TRUE(font) << error;
    const console::picture image = console::draw_cells({{U'A', 14, 4}}, 1, *font);
    EXPECT_EQ(image.at(0, 0), 0xAA0000u); // the glyph's set pixel in the background colour
    EXPECT_EQ(image.at(0, 1), 0xFFFF55u);
}

} // namespace
