// A console font in the PC Screen Font format (PSF 1 and 2), as the Linux
// console loads it: glyph bitmaps, one bit a pixel, rows padded to whole
// bytes, and the font's table of which Unicode characters each glyph shows.
// The file comes from outside: every size and offset is checked against the
// bytes there are before it is used.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace console {

struct psf_font {
    int width = 0, height = 0; // of a glyph, in pixels
    int glyph_count = 0;
    int row_bytes = 0; // bytes of one row of a glyph
    std::vector<std::uint8_t> bitmaps;
    std::unordered_map<char32_t, int> glyph_of; // from the Unicode table
    bool has_unicode_table = false;

    // The glyph that shows the character: by the Unicode table; in a font
    // without one, the glyph of the character's number.
    std::optional<int> glyph_for(char32_t character) const;
    // Whether the pixel (x, y) of a glyph is set; glyph, x and y in range.
    bool pixel(int glyph, int x, int y) const;
};

// The font in the bytes of a PSF file (not compressed), or nothing with the
// reason in error.
std::optional<psf_font> read_psf(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<psf_font> load_psf(const std::string& path, std::string& error);

} // namespace console
