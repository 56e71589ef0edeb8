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

void append_colour(std::string& out, int selector, std::int32_t colour) {
    if (colour & rendition::rgb_colour) {
        append_rgb(out, selector, static_cast<std::uint32_t>(colour & 0xFFFFFF));
        return;
    }
    out += ';';
    append_number(out, colour);
}

// The parameters of a rendition after SGR 0, each preceded by ';'.
void append_parameters(std::string& out, const rendition& r) {
    if (r.bold) out += ";1";
    if (r.reverse) out += ";7";
    if (r.underline) out += ";4";
    if (r.foreground != rendition::default_colour) append_colour(out, 38, r.foreground);
    if (r.background != rendition::default_colour) append_colour(out, 48, r.background);
    if (r.blink) out += ";5";
}

void append_switch(std::string& out, bool from, bool to, const char* on, const char* off) {
    if (from == to) return;
    out += ';';
    out += to ? on : off;
}

void append_colour_change(std::string& out, int selector, std::int32_t from, std::int32_t to) {
    if (from == to) return;
    if (to == rendition::default_colour) {
        out += ';';
        append_number(out, selector + 1);
    } else {
        append_colour(out, selector, to);
    }
}

// The parameters that change one rendition into another, each preceded by ';'.
void append_differences(std::string& out, const rendition& from, const rendition& to) {
    append_switch(out, from.bold, to.bold, "1", "22");
    append_switch(out, from.reverse, to.reverse, "7", "27");
    append_switch(out, from.underline, to.underline, "4", "24");
    append_colour_change(out, 38, from.foreground, to.foreground);
    append_colour_change(out, 48, from.background, to.background);
    append_switch(out, from.blink, to.blink, "5", "25");
}

} // namespace

std::uint32_t vga_rgb(int cga_colour) {
    return vga_palette[cga_colour & 15];
}

bool attribute_invisible(std::uint8_t attribute, const attribute_style& style) {
    return style.monochrome && (attribute & 0x77) == 0;
}

rendition rendition_for(std::uint8_t attribute, const attribute_style& style) {
    rendition r;
    r.blink = style.blink && (attribute & 0x80);
    const int foreground = attribute & 15;
    int background = (attribute >> 4) & 7;
    if (style.monochrome) {
        r.bold = (attribute & 0x08) != 0;
        r.reverse = (foreground & 7) == 0 && background != 0;
        r.underline = (foreground & 7) == 1 && background == 0;
        return r;
    }
    if (!style.blink && (attribute & 0x80)) background |= 8;
    if (style.depth == colour_depth::truecolor) {
        r.foreground = rendition::rgb_colour | static_cast<std::int32_t>(vga_palette[foreground]);
        r.background = rendition::rgb_colour | static_cast<std::int32_t>(vga_palette[background]);
    } else {
        r.foreground = cga_to_ansi[foreground & 7] + ((foreground & 8) ? 90 : 30);
        r.background = cga_to_ansi[background & 7] + ((background & 8) ? 100 : 40);
    }
    return r;
}

void append_rendition_sgr(std::string& out, const rendition& to) {
    out += "\x1b[0";
    append_parameters(out, to);
    out += 'm';
}

void append_attribute_sgr(std::string& out, std::uint8_t attribute, const attribute_style& style) {
    append_rendition_sgr(out, rendition_for(attribute, style));
}

void append_rendition_change(std::string& out, const rendition* from, const rendition& to) {
    if (from != nullptr && *from == to) return;
    std::string reset;
    append_rendition_sgr(reset, to);
    if (from != nullptr) {
        std::string change;
        append_differences(change, *from, to);
        if (change.size() + 2 < reset.size()) { // "\x1b[" + parameters without the first ';' + 'm'
            out += "\x1b[";
            out.append(change, 1);
            out += 'm';
            return;
        }
    }
    out += reset;
}

colour_depth depth_from_colorterm(const char* colorterm) {
    if (colorterm == nullptr) return colour_depth::ansi16;
    const std::string_view value(colorterm);
    return (value == "truecolor" || value == "24bit") ? colour_depth::truecolor
                                                      : colour_depth::ansi16;
}

} // namespace platform::terminal
