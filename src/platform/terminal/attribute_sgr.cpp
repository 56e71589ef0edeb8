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

// Indexed by CGA number, bit 3 being brightness. Number 6 is brown (AA5500), not the dark yellow
// AAAA00 that the pattern of the other entries would give.
constexpr std::array<std::uint32_t, 16> vga_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void append_number(std::string& out, int n) {
    out += std::to_string(n);
}

// For selector 38 and 0xAA5500 this appends ";38;2;170;85;0".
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

// Must not be given default_colour: -1 has every bit set and would pass as an indexed colour. Both
// callers sort it out first. A value with neither flag is already a complete SGR number such as 93
// or 44, so the selector is not used for it.
void append_colour(std::string& out, int selector, std::int32_t colour) {
    if (colour & rendition::indexed_colour) {
        out += ';';
        append_number(out, selector);
        out += ";5;";
        append_number(out, colour & 0xFF);
        return;
    }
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

// Appends nothing when the state stays the same, which is what keeps a change shorter than a full
// reset.
void append_switch(std::string& out, bool from, bool to, const char* on, const char* off) {
    if (from == to) return;
    out += ';';
    out += to ? on : off;
}

void append_colour_change(std::string& out, int selector, std::int32_t from, std::int32_t to) {
    if (from == to) return;
    if (to == rendition::default_colour) {
        out += ';';
        // 39 and 49, the SGR numbers for the default foreground and background, each follow their
        // selector 38 or 48.
        append_number(out, selector + 1);
    } else {
        append_colour(out, selector, to);
    }
}

bool bright_ansi(std::int32_t colour) {
    return colour >= 90 && colour <= 97;
}

// The parameters that change one rendition into another, each preceded by ';'.
// The Linux console takes 90-97 as bold with the colour, and its bold stays
// until 22 or 0: a bright foreground that becomes a dark one ends it there.
void append_differences(std::string& out, const rendition& from, const rendition& to) {
    // From 97 to 37 without bold this yields ";22;37". From one bright colour to another no 22 is
    // needed, as the new colour sets the console's bold again.
    const bool console_bold = bright_ansi(from.foreground) && !bright_ansi(to.foreground);
    append_switch(out, from.bold || console_bold, to.bold, "1", "22");
    append_switch(out, from.reverse, to.reverse, "7", "27");
    append_switch(out, from.underline, to.underline, "4", "24");
    append_colour_change(out, 38, from.foreground, to.foreground);
    append_colour_change(out, 48, from.background, to.background);
    append_switch(out, from.blink, to.blink, "5", "25");
}

} // namespace

std::uint32_t vga_rgb(int cga_colour) {
    // The mask keeps the index inside the table: 16 gives the same colour as 0.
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
        // Both colours stay at their default here. 07h gives plain text, 0Fh bold, 01h underline
        // and 70h reverse.
        r.bold = (attribute & 0x08) != 0;
        r.reverse = (foreground & 7) == 0 && background != 0;
        r.underline = (foreground & 7) == 1 && background == 0;
        return r;
    }
    // Bit 7 has one meaning at a time: with blink off, 9Eh gets background 9 instead of 1, which
    // the 16-colour branch turns into 104 instead of 44.
    if (!style.blink && (attribute & 0x80)) background |= 8;
    if (style.depth == colour_depth::palette256) {
        // The flag marks the number as a palette index, so that append_colour does not take it for
        // a plain SGR number.
        r.foreground = rendition::indexed_colour | nearest_fixed_colour(vga_palette[foreground]);
        r.background = rendition::indexed_colour | nearest_fixed_colour(vga_palette[background]);
    } else if (style.depth == colour_depth::truecolor) {
        r.foreground = rendition::rgb_colour | static_cast<std::int32_t>(vga_palette[foreground]);
        r.background = rendition::rgb_colour | static_cast<std::int32_t>(vga_palette[background]);
    } else {
        // For 1Eh the foreground 14 becomes 3 + 90 = 93 and the background 1 becomes 4 + 40 = 44.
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
    // The reset is built even when the old state is known, as its length is what the change has to
    // beat.
    std::string reset;
    append_rendition_sgr(reset, to);
    if (from != nullptr) {
        std::string change;
        append_differences(change, *from, to);
        // From 97 on 40 to 37 on 40 the change is ";22;37", 8 bytes once wrapped, against 10 for
        // ESC "[0;37;40m", so the change is sent. On a tie the reset goes out.
        if (change.size() + 2 < reset.size()) { // "\x1b[" + parameters without the first ';' + 'm'
            out += "\x1b[";
            // Skips the leading ';'. There is at least one parameter, because equal renditions
            // returned above.
            out.append(change, 1);
            out += 'm';
            return;
        }
    }
    out += reset;
}

int nearest_fixed_colour(std::uint32_t rgb) {
    // The six steps are uneven, so the nearest one is found by comparing rather than by dividing.
    static constexpr std::array<int, 6> cube_levels = {0, 95, 135, 175, 215, 255};
    const int red = static_cast<int>((rgb >> 16) & 0xFF),
              green = static_cast<int>((rgb >> 8) & 0xFF), blue = static_cast<int>(rgb & 0xFF);
    const auto distance = [&](int r, int g, int b) {
        return (r - red) * (r - red) + (g - green) * (g - green) + (b - blue) * (b - blue);
    };
    // -1 means nothing has been considered yet; the first candidate is then taken whatever its
    // distance.
    int best = 16, best_distance = -1;
    const auto consider = [&](int index, int r, int g, int b) {
        const int d = distance(r, g, b);
        // Strictly less, so on a tie the earlier candidate stays, and the cube goes before the
        // greys.
        if (best_distance < 0 || d < best_distance) best = index, best_distance = d;
    };
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                consider(16 + 36 * r + 6 * g + b, cube_levels[r], cube_levels[g], cube_levels[b]);
    // The greys run from 8 to 238 in steps of 10. For AAAAAAh (170 each) grey 248 with level 168
    // beats cube colour 145 with level 175.
    for (int i = 0; i < 24; ++i) consider(232 + i, 8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
    return best;
}

colour_depth choose_colour_depth(const char* colorterm, const char* term, int terminfo_colours,
                                 const char* xterm_version) {
    const std::string_view colours = colorterm != nullptr ? colorterm : "";
    // COLORTERM is compared whole and in lower case, and it wins over everything TERM or terminfo
    // says.
    if (colours == "truecolor" || colours == "24bit") return colour_depth::truecolor;
    // Null variables become empty strings, which match none of the tests below.
    const std::string_view name = term != nullptr ? term : "";
    constexpr std::string_view suffix = "-256color";
    const bool named_256 =
        name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    // xterm itself draws 256 colours whatever its TERM says; it often starts
    // with TERM=xterm, whose entry counts 8, and its own 16-colour palette
    // makes white on light grey unreadable.
    const bool xterm_itself =
        xterm_version != nullptr && *xterm_version != '\0' && name.substr(0, 5) == "xterm";
    // XTERM_VERSION is inherited by everything started inside xterm, so the test of TERM's first
    // letters keeps out a multiplexer running there with TERM=screen.
    if (named_256 || terminfo_colours >= 256 || xterm_itself) return colour_depth::palette256;
    return colour_depth::ansi16;
}

} // namespace platform::terminal
