// Code page 437 → ASCII and DEC special graphics.
#include "platform/terminal/code_page_ascii.hpp"

#include <string_view>

namespace platform::terminal {
namespace {

// 00h-1Fh: the PC's symbols for the control range.
constexpr std::string_view control_ascii = " oo*****#oomfdd*><|!PS_|^v><L-^v";

// 80h-FFh, sixteen a line.
constexpr std::string_view upper_ascii = "CueaaaaceeeiiiAA"  // 80h
                                         "EaAooouuyOUcLYPf"  // 90h
                                         "aiounNao?--//!<>"  // A0h
                                         "###|++++++|+++++"  // B0h
                                         "++++-++++++++=++"  // C0h
                                         "+++++++++++#_||-"  // D0h
                                         "aBGpSsutFOOd8fen"  // E0h
                                         "=+><()/~o..vn2# "; // F0h
static_assert(control_ascii.size() == 32 && upper_ascii.size() == 128);

// B0h-DAh as DEC special graphics: the shades, then each line by its arms.
constexpr std::string_view line_graphics = "aaa"              // B0h-B2h
                                           "xuuukkuxkjjjk"    // B3h-BFh
                                           "mvwtqnttmlvwtqnv" // C0h-CFh
                                           "vwwmmllnnjl";     // D0h-DAh
static_assert(line_graphics.size() == 0xDA - 0xB0 + 1);

} // namespace

char cp437_line_drawing(std::uint8_t byte) {
    if (byte < 0xB0 || byte > 0xDA) return 0;
    return line_graphics[byte - 0xB0];
}

char cp437_ascii(std::uint8_t byte) {
    if (byte < 0x20) return control_ascii[byte];
    if (byte == 0x7F) return '^'; // the house symbol
    if (byte < 0x80) return static_cast<char>(byte);
    return upper_ascii[byte - 0x80];
}

} // namespace platform::terminal
