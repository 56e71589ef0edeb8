// The screens the start-up code and the main loop hand control to. They live in
// folders above core's own code (menus/, edit/); each owner installs its
// functions here from install_screen_hooks (hook_installation.cpp). Until a
// screen is installed, core's plain stand-in runs, so the program always
// starts, shows something and can be left.
#pragma once

namespace core {

struct screen_hooks {
    // show_title_screen: draws the title screen into window 0 and shows it
    // (first start only); the caller waits for a key.
    void (*show_title_screen)() = nullptr;
    // build_menus: the menu definitions for the current model and language.
    void (*build_menus)() = nullptr;
    // The main edit screen drawn at once (frame, headers, table, key line):
    // after the default image at a first start and after a resume.
    void (*draw_main_edit_screen)() = nullptr;
    // run_main_edit_screen: returns when the user leaves it (command -3) or
    // quit_requested is set.
    void (*run_main_edit_screen)() = nullptr;
    // The channel table of the main edit screen rebuilt in window 10 as after
    // the menu bar closed (a resume in menu-bar mode).
    void (*rebuild_table_after_menu_bar)() = nullptr;
    // run_menu_bar: the menu loop; returns with command 0 or -3.
    void (*run_menu_bar)() = nullptr;

    // The state-file reader and delete of the data files folder:
    // read_image_file(name, state form) and delete_image_file(name, as-is),
    // 0 on success. Without a reader a state file cannot be resumed and the
    // program starts afresh.
    int (*read_state_file)(const char* name) = nullptr;
    int (*delete_state_file)(const char* name) = nullptr;
};

inline screen_hooks screens;

// Fills the screen table and the hook tables of ui (global functions,
// feedback boxes); called once by start_up.
void install_screen_hooks();

} // namespace core
