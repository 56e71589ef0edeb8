// The actions of the pull-down menu items. The screens behind them live in
// other files of this and other folders; the menu bar calls them through this
// table so that it builds and runs while they are written.
//
// How to fill an entry: the owner assigns its function from its own folder's
// installation call, e.g.
//     menus::menu_actions.select_model = &menus::select_model;
// and calls that installation from core::install_screen_hooks (one line in
// src/core/hook_installation.cpp). An empty entry sounds one beep when its
// item is chosen. launch_subprogram, save_current_file and ask_exit fall back
// to the entries of the same purpose in ui::global_hooks, so an owner who has
// filled those need not fill them here too; show_group_layout_warning falls
// back to ui::global_hooks.wide_group_warning.
//
// Every action returns with ui::keyboard.command_code set by the screen it
// ran: 0 (Esc, quit chosen, a stored setup change, the DOS shell) closes the
// menu bar, anything else keeps the pull-down open.
#pragma once

namespace menus {

// Kinds of file_dialog.
namespace file_dialog_kind {
constexpr int open = 0;
constexpr int save_as = 1;
constexpr int remove = 2;
} // namespace file_dialog_kind

// Family choices of select_model (menu 1, items 1 and 2).
namespace model_family {
constexpr int mobile = 0;
constexpr int portable = 1;
} // namespace model_family

struct menu_action_hooks {
    // Menu 0: files and leaving the program.
    void (*new_data_file)() = nullptr;
    void (*file_dialog)(int kind) = nullptr; // file_dialog_kind
    void (*save_current_file)() = nullptr;
    // Returns only when the launch did not take place.
    void (*launch_subprogram)(int function_code) = nullptr;
    void (*dos_shell)() = nullptr;
    // Sets core::program.quit_requested when the user agrees.
    void (*ask_exit)() = nullptr;

    // Menu 1: the model and variant dialog chain for a family.
    void (*select_model)(int family_choice) = nullptr; // model_family

    // Menu 2: the editors of the signalling and feature data.
    void (*key_assignment_editor)() = nullptr;
    void (*two_tone_settings_editor)() = nullptr;
    void (*five_tone_settings_editor)() = nullptr;
    void (*frequency_table_editor)() = nullptr;
    void (*two_line_text_editor)() = nullptr;

    // Menu 3: the full-image memory map (only with the memory-map switch) and
    // the warning shown instead of function 7 when a wide group has a gap.
    int (*show_memory_map)() = nullptr;
    void (*show_group_layout_warning)(int window) = nullptr;

    // Menu 4: setup. Each leaves command_code 0 when it stored a change.
    void (*setup_serial_port)() = nullptr;
    void (*setup_colours)() = nullptr;
    void (*setup_language)() = nullptr;
    void (*setup_sibling_dir)() = nullptr;
};

inline menu_action_hooks menu_actions;

} // namespace menus
