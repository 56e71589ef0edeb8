// A PC text attribute as a terminal SGR sequence.
#pragma once
#include <cstdint>
#include <string>

namespace platform::terminal {

enum class colour_depth {
    ansi16,    // the 16 ANSI colours (30-37, 90-97, 40-47, 100-107)
    truecolor, // the VGA palette as 24-bit colour (COLORTERM=truecolor/24bit)
};

struct attribute_style {
    colour_depth depth = colour_depth::ansi16;
    bool monochrome = false; // bold / underline / reverse instead of colour
    bool blink = true;       // bit 7 blinks; otherwise it brightens the background
};

// Appends a complete SGR sequence (starting from SGR 0) for the attribute.
void append_attribute_sgr(std::string& out, std::uint8_t attribute, const attribute_style& style);

// On a monochrome adapter some attributes show nothing at all (00h, 08h, 80h,
// 88h); the renderer writes a blank for them.
bool attribute_invisible(std::uint8_t attribute, const attribute_style& style);

// The VGA palette of a CGA colour number 0-15, as 0xRRGGBB.
std::uint32_t vga_rgb(int cga_colour);

// The colour depth the terminal announces in COLORTERM.
colour_depth depth_from_colorterm(const char* colorterm);

} // namespace platform::terminal
