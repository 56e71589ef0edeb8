// The few facts the renderer takes from the terminal's compiled terminfo
// entry: how many colours it has and whether it repeats a character (REP).
// Read directly from the entry file, in the legacy and the 32-bit format.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::terminal {

struct terminfo_facts {
    int colours = -1;         // the "colors" number; -1 when absent
    bool repeat_char = false; // the "rep" string is present
};

// Parses a compiled entry; nullopt when the bytes are not a valid one.
std::optional<terminfo_facts> parse_terminfo(const std::uint8_t* data, std::size_t size);

// Finds the entry for the terminal name where ncurses looks ($TERMINFO,
// ~/.terminfo, $TERMINFO_DIRS, /etc/terminfo, /lib/terminfo,
// /usr/share/terminfo) and parses it; nullopt when there is none. Names that
// could leave the directory (a slash, a leading dot) are refused.
std::optional<terminfo_facts> read_terminfo(const std::string& terminal_name);

} // namespace platform::terminal
