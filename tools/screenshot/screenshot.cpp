// vortan-screenshot 'KEYS' OUT.svg
//
// Runs the program on the headless backend with the key script (the syntax of
// the headless backend: "Enter Alt Down F10 ..."), and when the script has
// run out writes the screen as it stands as an SVG image: the program's own
// cells, in the VGA palette, drawn with a monospace font.
#include <cstdio>
#include <fstream>
#include <string>

#include "core/start_up.hpp"
#include "platform/configuration.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/terminal/code_page_437.hpp"

namespace {

// A VGA text cell; the font size and baseline make box-drawing glyphs of a
// DejaVu-like monospace font reach the cell edges, so frames join up.
constexpr int cell_width = 9, cell_height = 18;
constexpr const char* font_size = "15.5";
constexpr double baseline = 14.4;
constexpr const char* vga_palette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

bool is_blank(std::uint8_t character) {
    return character == 0 || character == ' ' || character == 0xFF;
}

void append_glyph(std::string& out, std::uint8_t character) {
    switch (character) {
        case '<':
            out += "&lt;";
            return;
        case '>':
            out += "&gt;";
            return;
        case '&':
            out += "&amp;";
            return;
        default:
            platform::terminal::append_cp437_utf8(out, character);
    }
}

// Background (bits 4-6; bit 7 is blink) and foreground of an attribute.
int background_of(std::uint8_t attribute) {
    return (attribute >> 4) & 0x07;
}
int foreground_of(std::uint8_t attribute) {
    return attribute & 0x0F;
}

struct cursor_shape {
    int column = -1, row = -1;
    int top = 0, height = 0; // pixels within the cell
    bool covers_glyph = false;
};

// The BIOS cursor as the program left it: its scan lines of the cell (8 per
// cell for a CGA-style shape, 16 when the shape goes beyond line 7).
cursor_shape cursor_of(const platform::headless_backend& screen) {
    cursor_shape cursor;
    if (!screen.cursor_visible()) return cursor;
    const int lines = screen.cursor_end() > 7 ? 16 : 8;
    cursor.column = screen.cursor_column();
    cursor.row = screen.cursor_row();
    cursor.top = screen.cursor_start() * cell_height / lines;
    cursor.height = (screen.cursor_end() + 1) * cell_height / lines - cursor.top;
    // A block shows the character under it in reverse, as terminals do.
    cursor.covers_glyph = cursor.height * 2 >= cell_height;
    return cursor;
}

std::string rect(int x, int y, int width, int height, int colour) {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" +
           vga_palette[colour] + "\"/>\n";
}

// One row: background runs as rectangles, the cursor, then the visible
// characters of each run of one colour.
void append_row(std::string& svg, const platform::headless_backend& screen, int row,
                const cursor_shape& cursor) {
    const int y = row * cell_height;
    for (int x = 0; x < 80;) {
        const int bg = background_of(screen.attribute(x, row));
        int end = x;
        while (end < 80 && background_of(screen.attribute(end, row)) == bg) ++end;
        if (bg != 0) svg += rect(x * cell_width, y, (end - x) * cell_width, cell_height, bg);
        x = end;
    }
    const bool cursor_here = cursor.row == row && cursor.column >= 0 && cursor.column < 80;
    if (cursor_here)
        svg += rect(cursor.column * cell_width, y + cursor.top, cell_width, cursor.height,
                    foreground_of(screen.attribute(cursor.column, row)));
    // One text element per glyph: renderers differ in how they space a run
    // of text, but all of them put a single glyph where they are told.
    char baseline_text[16];
    std::snprintf(baseline_text, sizeof baseline_text, "%.1f", y + baseline);
    const auto colour_at = [&](int x) {
        const std::uint8_t attribute = screen.attribute(x, row);
        return cursor_here && cursor.covers_glyph && x == cursor.column ? background_of(attribute)
                                                                        : foreground_of(attribute);
    };
    for (int x = 0; x < 80;) {
        const int fg = colour_at(x);
        std::string glyphs;
        for (; x < 80 && colour_at(x) == fg; ++x) {
            const std::uint8_t character = screen.character(x, row);
            if (is_blank(character)) continue;
            glyphs +=
                "<text x=\"" + std::to_string(x * cell_width) + "\" y=\"" + baseline_text + "\">";
            append_glyph(glyphs, character);
            glyphs += "</text>";
        }
        if (glyphs.empty()) continue;
        svg += std::string("<g fill=\"") + vga_palette[fg] + "\">" + glyphs + "</g>\n";
    }
}

std::string svg_of(const platform::headless_backend& screen) {
    const std::string width = std::to_string(80 * cell_width);
    const std::string height = std::to_string(25 * cell_height);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width +
                      "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                      "\" font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" "
                      "font-size=\"" +
                      font_size + "\">\n<rect width=\"" + width + "\" height=\"" + height +
                      "\" fill=\"" + vga_palette[0] + "\"/>\n";
    const cursor_shape cursor = cursor_of(screen);
    for (int row = 0; row < 25; ++row) append_row(svg, screen, row, cursor);
    return svg + "</svg>\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: vortan-screenshot 'KEYS' OUT.svg\n", stderr);
        return 2;
    }
    platform::configure_from_environment();
    platform::headless_backend screen;
    screen.type(argv[1]);
    const char* program_argv[] = {"vortan"};
    try {
        core::run_program(1, program_argv);
        std::fputs("vortan-screenshot: the program ended before the script did\n", stderr);
        return 1;
    } catch (const platform::script_exhausted&) {
        // The screen now shows what the script led to.
    }
    std::ofstream out(argv[2]);
    out << svg_of(screen);
    return out ? 0 : 1;
}
