// Code page 437 for terminals whose locale is not UTF-8: the line-drawing
// characters as the terminal's DEC special graphics (the alternate character
// set), every other character outside ASCII as its closest ASCII character,
// so that each cell stays one byte and one column.
#pragma once
#include <cstdint>

namespace platform::terminal {

// The DEC special graphics character (j k l m n q t u v w x, a for the shades)
// that draws the byte's line or shade; 0 when it is no line-drawing character.
char cp437_line_drawing(std::uint8_t byte);

// The closest printable ASCII character to the byte's glyph (lines as + - |,
// letters without their accents, arrows as < > ^ v; 00h as a space).
char cp437_ascii(std::uint8_t byte);

} // namespace platform::terminal
