// The two screens the main edit screen opens that live in folders beside or
// above edit/: the memory map at a record and the menu bar's row 0. Filled by
// core::install_hooks; a test of edit/ alone runs with them empty (the record
// map then beeps, and row 0 stays blank).
#pragma once
#include <cstdint>

namespace edit {

struct edit_action_hooks {
    // F11 / F12 with the memory-map switch: the record view of the memory map
    // at the image offset of a group record (rows 1) or a channel record
    // (rows 3). Returns the last command code (0 or -3). Before it runs, the
    // main screen has set core::program.help_context to 129.
    int (*show_record_map)(std::uint16_t record_offset, int rows) = nullptr;

    // Row 0 of the main screen: the menu bar drawn into a window (the menu
    // folder owns the bar).
    void (*draw_menu_bar)(int window) = nullptr;
};

inline edit_action_hooks edit_actions;

} // namespace edit
