// The commands of the main edit screen whose screens live in other files of
// this and other folders: the channel form, the four channel/group dialogs,
// the memory map at a record and the LV/MLV list of the tone cells.
//
// How to fill an entry: the owner of the screen assigns its function from its
// own folder's installation call, e.g.
//     edit::edit_actions.run_channel_form = &edit::run_channel_form;
// and calls that installation from core::install_screen_hooks (one line in
// src/core/hook_installation.cpp). The main screen calls the entries through
// the helpers of main_screen.cpp; an empty entry sounds one beep instead, so
// the program always builds and runs while a screen is being written.
//
// Before any of these runs, the main screen has set core::program.help_context
// to 129 and help_topic to the dialog's topic (291-293) where it has one. Each
// returns with the closing command in ui::keyboard.command_code (0 Esc, -3 Alt
// alone); afterwards the main screen redraws its table (refresh_after_dialog).
#pragma once
#include <cstdint>

namespace edit {

struct edit_action_hooks {
    // F10: the channel form of the current channel layout on current_group /
    // current_channel (ID layout when bit 2 of image byte 0xAD is set, else the
    // option layout). Runs fix_code_usage for the channel before it returns.
    void (*run_channel_form)() = nullptr;

    // Shift+F3: copy the current channel to another channel number (group too
    // in the full modes). Help topic 291.
    void (*run_channel_copy_dialog)() = nullptr;
    // Shift+F4: type the transmit frequency, starting from the receive
    // frequency. Help topic 292.
    void (*run_transmit_frequency_dialog)() = nullptr;
    // Shift+F5: type or choose the transmit LV/MLV, starting from the receive
    // tone. Help topic 293.
    void (*run_transmit_tone_dialog)() = nullptr;
    // Shift+F8: copy the whole current group to another group number.
    void (*run_group_copy_dialog)() = nullptr;

    // F11 / F12 with the memory-map switch: the record view of the memory map
    // at the image offset of a group record (rows 1) or a channel record
    // (rows 3). Returns the last command code (0 or -3).
    int (*show_record_map)(std::uint16_t record_offset, int rows) = nullptr;

    // Next-value in a tone cell: the LV/MLV list. text holds at least 6 bytes;
    // on a choice its first five bytes receive the chosen text (padded with
    // zero bytes), or five spaces for "none". Left without a choice the buffer
    // is untouched and ui::keyboard.command_code is 0 (Esc) or -3 (Alt alone).
    void (*choose_from_tone_list)(char* text) = nullptr;

    // Row 0 of the main screen: the menu bar drawn into a window (installed by
    // the menu folder, which owns the bar).
    void (*draw_menu_bar)(int window) = nullptr;
};

inline edit_action_hooks edit_actions;

} // namespace edit
