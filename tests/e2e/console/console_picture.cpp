/*
 * Turns a grid of console cells into a pixel image, using a PSF font for the shapes and the
 * kernel's default palette for the colours. draw_cells stores each pixel as three bytes, red,
 * green, blue, row by row from the top left, and picture::at and ppm_bytes rely on that layout.
 * palette_rgb and picture::at both pack a colour as 0xRRGGBB, so a pixel read back compares
 * directly with a palette entry.
 */
#include "console/console_picture.hpp"

#include <array>
#include <utility>

namespace console {
namespace {

// default_red, default_grn and default_blu of the kernel's vt.c, in ANSI
// colour order; the console loads entry i of them for the VGA index
// vga_of_ansi[i] (0 4 2 6 1 5 3 7, the same again for 8-15).
constexpr std::array<std::uint8_t, 16> default_red = {
    0x00, 0xaa, 0x00, 0xaa, 0x00, 0xaa, 0x00, 0xaa, 0x55, 0xff, 0x55, 0xff, 0x55, 0xff, 0x55, 0xff};
constexpr std::array<std::uint8_t, 16> default_grn = {
    0x00, 0x00, 0xaa, 0x55, 0x00, 0x00, 0xaa, 0xaa, 0x55, 0x55, 0xff, 0xff, 0x55, 0x55, 0xff, 0xff};
constexpr std::array<std::uint8_t, 16> default_blu = {
    0x00, 0x00, 0x00, 0x00, 0xaa, 0xaa, 0xaa, 0xaa, 0x55, 0x55, 0x55, 0x55, 0xff, 0xff, 0xff, 0xff};
constexpr std::array<int, 8> ansi_of_vga = {0, 4, 2, 6, 1, 5, 3, 7};

} // namespace

std::uint32_t palette_rgb(int vga_colour) {
    // The low three bits are reordered and the bright bit 3 is kept: VGA 6 becomes entry 3,
    // 0xAA5500, and VGA 14 becomes entry 11, 0xFFFF55.
    const int ansi = ansi_of_vga[vga_colour & 7] | (vga_colour & 8);
    return (std::uint32_t{default_red[ansi]} << 16) | (std::uint32_t{default_grn[ansi]} << 8) |
           default_blu[ansi];
}

std::uint32_t picture::at(int x, int y) const {
    // No bounds check: x and y must lie inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

picture draw_cells(const std::vector<console_cell>& cells, int columns, const psf_font& font) {
    // Rounds up, so a partly filled last row still gets its full height: 81 cells in 80 columns
    // make 2 rows.
    const int rows = columns > 0
                         ? static_cast<int>((cells.size() + static_cast<std::size_t>(columns) - 1) /
                                            static_cast<std::size_t>(columns))
                         : 0;
    picture image;
    image.width = columns * font.width;
    image.height = rows * font.height;
    // Zero fill leaves black whatever no cell covers, such as the rest of a short last row.
    image.rgb.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3, 0);
    const auto replacement = font.glyph_for(U'\uFFFD');
    const auto question_mark = font.glyph_for(U'?');
    for (std::size_t n = 0; n < cells.size(); ++n) {
        const console_cell& cell = cells[n];
        int foreground = cell.foreground, background = cell.background;
        auto glyph = font.glyph_for(cell.character);
        if (!glyph) glyph = replacement;
        // The question mark is drawn in swapped colours, which tells it from a real one. If the
        // font lacks that too, the cell becomes a solid block of its foreground colour.
        if (!glyph) {
            glyph = question_mark;
            std::swap(foreground, background);
        }
        const std::uint32_t colours[2] = {palette_rgb(background), palette_rgb(foreground)};
        const int left = static_cast<int>(n % static_cast<std::size_t>(columns)) * font.width;
        const int top = static_cast<int>(n / static_cast<std::size_t>(columns)) * font.height;
        for (int y = 0; y < font.height; ++y)
            for (int x = 0; x < font.width; ++x) {
                const bool set = glyph && font.pixel(*glyph, x, y);
                const std::uint32_t colour = colours[set ? 1 : 0];
                const std::size_t i =
                    (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(image.width) +
                     static_cast<std::size_t>(left + x)) *
                    3;
                image.rgb[i] = static_cast<std::uint8_t>(colour >> 16);
                image.rgb[i + 1] = static_cast<std::uint8_t>(colour >> 8);
                image.rgb[i + 2] = static_cast<std::uint8_t>(colour);
            }
    }
    return image;
}

std::string ppm_bytes(const picture& image) {
    std::string out =
        "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    // Binary PPM wants the samples raw straight after the header's last newline, in the order rgb
    // already holds.
    out.append(reinterpret_cast<const char*>(image.rgb.data()), image.rgb.size());
    return out;
}

} // namespace console
