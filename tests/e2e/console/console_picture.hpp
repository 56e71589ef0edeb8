// The console's screen as a picture: each cell's glyph from a console font,
// in the kernel's default palette, as the framebuffer console draws it (cells
// as wide as the font's glyphs, no ninth column of the VGA text mode).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "console/psf_font.hpp"

namespace console {

struct console_cell {
    char32_t character = U' ';
    int foreground = 7, background = 0; // VGA colour indexes 0-15
};

struct picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb; // 3 bytes a pixel, rows from the top
    std::uint32_t at(int x, int y) const;
};

// 0xRRGGBB of a VGA colour index in the kernel's default palette.
std::uint32_t palette_rgb(int vga_colour);

// The cells, `columns` to a row. A character the font lacks shows as U+FFFD,
// or where the font has none as '?' in reversed colours, as the console
// shows it.
picture draw_cells(const std::vector<console_cell>& cells, int columns, const psf_font& font);

// The picture as a binary PPM (P6) file's bytes.
std::string ppm_bytes(const picture& image);

} // namespace console
