// Colour roles: every attribute a screen draws comes from one of twelve roles,
// loaded from the plain set, the built-in colour set or the user's colour table.
#pragma once
#include <cstdint>

namespace ui {

struct colour_role_set {
    std::uint8_t attr_screen = 0x0F;   // main screen background and texts
    std::uint8_t attr_input = 0x70;    // field being edited, memory map
    std::uint8_t attr_select = 0x70;   // selection bar, current row
    std::uint8_t attr_menubar = 0x70;  // menu bar line, key line
    std::uint8_t attr_pulldown = 0x0F; // pull-down menus
    std::uint8_t attr_spare = 0x0F;    // not used for drawing
    std::uint8_t attr_warning = 0x0F;  // error and warning boxes
    std::uint8_t attr_question = 0x0F; // yes/no questions of the file functions
    std::uint8_t attr_dialog = 0x0F;   // dialogs, prompts, lists
    std::uint8_t attr_help = 0x0F;     // help windows
    std::uint8_t attr_hotkey = 0x0F;   // foreground of the selecting letter
    std::uint8_t attr_shadow = 0x00;   // attribute of shadow cells

    void reset() { *this = colour_role_set{}; }
};

inline colour_role_set colours;

constexpr int colour_role_count = 12;
constexpr int colour_table_entries = 10;

// The plain attribute set (monochrome-safe).
void load_plain_colours();
// The built-in colour set; also stored into core::program.colour_table.
void load_builtin_colours();
// The roles from core::program.colour_table (entry 5 feeds three roles).
void load_user_colours();
// The roles into core::program.colour_table (entry 5 from attr_question).
void store_user_colours();

} // namespace ui
