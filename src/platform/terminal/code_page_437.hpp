// Code page 437, the PC's character set, as Unicode for the terminal.
#pragma once
#include <cstdint>
#include <string>

namespace platform::terminal {

// The Unicode character a PC shows for the byte (00h shows as a space, the
// control range as the PC's graphic symbols).
char32_t cp437_to_unicode(std::uint8_t byte);

// Appends the UTF-8 form of the byte's character.
void append_cp437_utf8(std::string& out, std::uint8_t byte);

// Appends the UTF-8 encoding of a code point (invalid ones become U+FFFD).
void append_utf8(std::string& out, char32_t code_point);

} // namespace platform::terminal
