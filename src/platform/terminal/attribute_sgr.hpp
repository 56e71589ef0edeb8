// A PC text attribute as a terminal SGR sequence.
#pragma once
#include <cstdint>
#include <string>

namespace platform::terminal {

enum class colour_depth {
    ansi16,     // the 16 ANSI colours (30-37, 90-97, 40-47, 100-107)
    palette256, // the VGA palette as the nearest fixed colours of 256 (16-255)
    truecolor,  // the VGA palette as 24-bit colour (COLORTERM=truecolor/24bit)
};

struct attribute_style {
    colour_depth depth = colour_depth::ansi16;
    bool monochrome = false; // bold / underline / reverse instead of colour
    bool blink = true;       // bit 7 blinks; otherwise it brightens the background
};

// What the terminal shows for an attribute: colours (an SGR colour number
// 30-37/90-97 and 40-47/100-107, 24-bit as rgb_colour | 0xRRGGBB, a 256-colour
// index as indexed_colour | n, or default_colour) and renditions. Attributes
// that look alike compare equal.
struct rendition {
    static constexpr std::int32_t default_colour = -1;
    static constexpr std::int32_t rgb_colour = 0x1000000;
    static constexpr std::int32_t indexed_colour = 0x2000000;
    std::int32_t foreground = default_colour, background = default_colour;
    bool bold = false, underline = false, reverse = false, blink = false;

    bool operator==(const rendition&) const = default;
    // Blanks erased in this rendition (ECH, EL, ED take the current colours)
    // look exactly like blanks written in it.
    bool erasable() const { return !bold && !underline && !reverse && !blink; }
};

rendition rendition_for(std::uint8_t attribute, const attribute_style& style);

// Appends a complete SGR sequence (starting from SGR 0) for the attribute.
void append_attribute_sgr(std::string& out, std::uint8_t attribute, const attribute_style& style);
void append_rendition_sgr(std::string& out, const rendition& to);

// Appends the shortest SGR sequence that takes the terminal from one rendition
// (nullptr: unknown) to another: only the parts that differ, or a reset with
// the new parts when that is shorter. Nothing when they are equal.
void append_rendition_change(std::string& out, const rendition* from, const rendition& to);

// On a monochrome adapter some attributes show nothing at all (00h, 08h, 80h,
// 88h); the renderer writes a blank for them.
bool attribute_invisible(std::uint8_t attribute, const attribute_style& style);

// The VGA palette of a CGA colour number 0-15, as 0xRRGGBB.
std::uint32_t vga_rgb(int cga_colour);

// The index among the 240 fixed colours of a 256-colour terminal (the
// 6 x 6 x 6 cube 16-231 and the grey ramp 232-255) nearest to 0xRRGGBB. The
// first 16 are left out: terminals let the user change them.
int nearest_fixed_colour(std::uint32_t rgb);

// The colour depth of the terminal: 24-bit when COLORTERM says "truecolor" or
// "24bit"; 256 colours when TERM ends in "-256color", its terminfo entry
// counts at least 256 (terminfo_colours, -1 unknown), or xterm itself runs
// the program (xterm_version: XTERM_VERSION, which xterm sets for its
// children, with a TERM of the xterm family); else 16.
colour_depth choose_colour_depth(const char* colorterm, const char* term, int terminfo_colours,
                                 const char* xterm_version);

} // namespace platform::terminal
