// CGA attribute → SGR: colours in CGA order mapped to ANSI order (or to the VGA
// palette in 24-bit colour), bright foreground, blink, and the monochrome
// adapter's underline / bright / reverse rendering.
#include "platform/terminal/attribute_sgr.hpp"

#include <array>
#include <string_view>

namespace platform::terminal {
namespace {

// CGA: black blue green cyan red magenta brown grey; ANSI: black red green
// yellow blue magenta cyan white.
constexpr std::array<int, 8> cga_to_ansi = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<std::uint32_t, 16> vga_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void append_number(std::string& out, int n) {
    out += std::to_string(n);
}

void append_rgb(std::string& out, int selector, std::uint32_t rgb) {
    out += ';';
    append_number(out, selector);
    out += ";2;";
    append_number(out, static_cast<int>((rgb >> 16) & 0xFF));
    out += ';';
    append_number(out, static_cast<int>((rgb >> 8) & 0xFF));
    out += ';';
    append_number(out, static_cast<int>(rgb & 0xFF));
}

void append_colours(std::string& out, int foreground, int background, colour_depth depth) {
    if (depth == colour_depth::truecolor) {
        append_rgb(out, 38, vga_palette[foreground]);
        append_rgb(out, 48, vga_palette[background]);
        return;
    }
    const int fg = cga_to_ansi[foreground & 7] + ((foreground & 8) ? 90 : 30);
    const int bg = cga_to_ansi[background & 7] + ((background & 8) ? 100 : 40);
    out += ';';
    append_number(out, fg);
    out += ';';
    append_number(out, bg);
}

void append_monochrome(std::string& out, std::uint8_t attribute) {
    const int fg = attribute & 7, bg = (attribute >> 4) & 7;
    if (attribute & 0x08) out += ";1";
    if (fg == 0 && bg != 0) out += ";7";
    if (fg == 1 && bg == 0) out += ";4";
}

} // namespace

std::uint32_t vga_rgb(int cga_colour) {
    return vga_palette[cga_colour & 15];
}

bool attribute_invisible(std::uint8_t attribute, const attribute_style& style) {
    return style.monochrome && (attribute & 0x77) == 0;
}

void append_attribute_sgr(std::string& out, std::uint8_t attribute, const attribute_style& style) {
    out += "\x1b[0";
    if (style.monochrome) {
        append_monochrome(out, attribute);
    } else {
        int background = (attribute >> 4) & 7;
        if (!style.blink && (attribute & 0x80)) background |= 8;
        append_colours(out, attribute & 15, background, style.depth);
    }
    if (style.blink && (attribute & 0x80)) out += ";5";
    out += 'm';
}

colour_depth depth_from_colorterm(const char* colorterm) {
    if (colorterm == nullptr) return colour_depth::ansi16;
    const std::string_view value(colorterm);
    return (value == "truecolor" || value == "24bit") ? colour_depth::truecolor
                                                      : colour_depth::ansi16;
}

} // namespace platform::terminal
