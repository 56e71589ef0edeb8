// The global functions that the key reader runs from any screen: F1 help, F3
// exit question, F4 save, F5 sub-program function 2, Ctrl+R function 6 and
// Ctrl+W function 7. The functions themselves live in folders above ui;
// core::install_hooks fills global_hooks with them. An empty entry (in a test
// of a lower folder) does nothing, and its check reports no problem.
#pragma once
#include <cstdint>

namespace ui {

// hotkey_active values: which global function is running.
namespace hotkey {
constexpr std::uint8_t none = 0;
constexpr std::uint8_t help = 1;
constexpr std::uint8_t exit_question = 3;
constexpr std::uint8_t file_function = 4;
constexpr std::uint8_t subprogram_2 = 5;
constexpr std::uint8_t subprogram_6_or_7 = 6;
} // namespace hotkey

struct global_function_state {
    std::uint8_t hotkey_active = hotkey::none;
    // Set while F3/F4/F5 or a file menu function runs: they never nest.
    std::uint8_t hotkey_busy = 0;
    // Set from an undo or redo until the next key read: a field being edited
    // ends so that its screen redraws from the image.
    std::uint8_t image_replaced = 0;
    // Set when an undo or redo left the main edit screen for a step made
    // behind the menu bar: the menu bar opens the remembered item again.
    std::uint8_t reopen_menu_item = 0;

    void reset() { *this = global_function_state{}; }
};

inline global_function_state hotkeys;

// Window the global functions save the interrupted screen into.
constexpr int global_function_window = 7;

struct global_function_hooks {
    // The help viewer for core::program.help_context / help_topic (1000 = the
    // topic list of the context).
    void (*help_viewer)() = nullptr;
    // ask_exit: the exit question; sets core::program.quit_requested.
    void (*exit_question)() = nullptr;
    // The save of the current file (confirm_and_run with kind 3).
    void (*save_current_file)() = nullptr;
    // launch_subprogram: returns only when the launch did not take place.
    void (*launch_subprogram)(int function_code) = nullptr;
    // The five-tone code check before Ctrl+W; nonzero when it found a problem
    // (it has shown it).
    int (*five_tone_check)() = nullptr;
    // check_wide_group_layout: true when a wide group has a gap.
    bool (*wide_group_gap)() = nullptr;
    // The warning with message 60 shown instead of function 7 after a gap.
    void (*wide_group_warning)() = nullptr;
    // Redraws the channel table of the main edit screen into the window from
    // its first visible row (after Ctrl+R came back with Esc).
    void (*redraw_channel_table)(int window) = nullptr;
    // Redraws the header rows and the channel table of the main edit screen
    // into the window (its picture under the menu bar, after an undo there).
    void (*redraw_main_screen_rows)(int window) = nullptr;
    // After undo or redo put other image bytes in place: recomputes what the
    // program derives from the image (model flags, menus, ...) as a load does.
    void (*image_put_back)() = nullptr;
};

inline global_function_hooks global_hooks;

// Runs the global function of command_code when it is one (1, 3, 4, 5, -64,
// -70, undo -80, redo -81) and is allowed now; afterwards command_code becomes
// 0 when a quit was requested, else -99 unless it is 0 (undo and redo choose
// their own, see history_keys.hpp). Returns the resulting command code.
int run_global_functions(int command_code);

// The Help menu's items: the help viewer as F1 opens it, except that leaving
// it with Esc leaves command_code 0, so that the menu bar closes as after any
// other item left with Esc; else command_code is -99.
void run_help_menu_item();

} // namespace ui
