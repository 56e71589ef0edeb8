#include "ui/global_functions.hpp"

#include "model/model_table.hpp"
#include "state/program_state.hpp"
#include "ui/command.hpp"
#include "ui/history_keys.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace ui {
namespace {

// Help numbers while F3, F4 or F5 runs.
constexpr std::int16_t global_help_context = 10;

// F3, F4 and F5: the functions that never nest and save the screen first.
struct file_key {
    int code;
    std::uint8_t active;
    std::int16_t help_topic;
    bool saves_screen;
    void (*run)();
};

void run_exit_question() {
    if (global_hooks.exit_question) global_hooks.exit_question();
}
void run_save() {
    if (global_hooks.save_current_file) global_hooks.save_current_file();
}
void launch(int function_code) {
    if (global_hooks.launch_subprogram) global_hooks.launch_subprogram(function_code);
}
void run_subprogram_2() {
    launch(2);
}

constexpr file_key file_keys[] = {
    {command::f3, hotkey::exit_question, 9, true, run_exit_question},
    {command::f4, hotkey::file_function, 4, true, run_save},
    {command::f5, hotkey::subprogram_2, 7, false, run_subprogram_2},
};

// Help numbers of the interrupted screen, put back when a function is done.
struct saved_help {
    std::int16_t context = core::program.help_context;
    std::int16_t topic = core::program.help_topic;

    void restore() const {
        core::program.help_context = context;
        core::program.help_topic = topic;
    }
};

// A launcher that failed may already have released the saved windows.
void show_saved_screen() {
    if (window_holds_snapshot(global_function_window)) show_window(global_function_window);
}

// Runs the help viewer unless help is open already; false then.
bool open_help() {
    if (hotkeys.hotkey_active == hotkey::help) return false;
    const std::uint8_t previous = hotkeys.hotkey_active;
    hotkeys.hotkey_active = hotkey::help;
    if (global_hooks.help_viewer) global_hooks.help_viewer();
    hotkeys.hotkey_active = previous;
    return true;
}

bool run_help() {
    if (!open_help()) return false;
    // Leaving help with Esc ends only help: the interrupted screen redraws
    // instead of closing as if the Esc had been meant for it.
    if (keyboard.command_code == command::escape)
        keyboard.command_code = command::global_function_ran;
    return true;
}

bool run_file_key(const file_key& key) {
    if (hotkeys.hotkey_busy) return false;
    hotkeys.hotkey_busy = 1;
    const saved_help help;
    core::program.help_context = global_help_context;
    core::program.help_topic = key.help_topic;
    hotkeys.hotkey_active = key.active;
    if (key.saves_screen) save_window(global_function_window);
    key.run();
    if (key.saves_screen) show_saved_screen();
    // What the save did, on the key line of the screen it came back to.
    if (key_line_notice.text[0] != '\0') show_key_line_on_screen();
    hotkeys.hotkey_active = hotkey::none;
    help.restore();
    hotkeys.hotkey_busy = 0;
    return true;
}

// Ctrl+W: function 7 only when the five-tone codes and the wide groups allow it.
void run_function_7() {
    const bool five_tone_problem = global_hooks.five_tone_check && global_hooks.five_tone_check();
    if (five_tone_problem && model::signalling_type() == 0) return;
    if (global_hooks.wide_group_gap && global_hooks.wide_group_gap()) {
        if (global_hooks.wide_group_warning) global_hooks.wide_group_warning();
        return;
    }
    launch(7);
}

bool run_sibling_key(int code) {
    const saved_help help;
    hotkeys.hotkey_active = hotkey::subprogram_6_or_7;
    save_window(global_function_window);
    if (code == command::ctrl_r) {
        launch(6);
        if (keyboard.command_code == command::escape && global_hooks.redraw_channel_table)
            global_hooks.redraw_channel_table(global_function_window);
    } else {
        run_function_7();
    }
    show_saved_screen();
    hotkeys.hotkey_active = hotkey::none;
    help.restore();
    return true;
}

const file_key* find_file_key(int code) {
    for (const file_key& key : file_keys)
        if (key.code == code) return &key;
    return nullptr;
}

bool dispatch(int code) {
    if (code == command::f1) return run_help();
    if (hotkeys.hotkey_active != hotkey::none) return false; // only help nests
    if (const file_key* key = find_file_key(code)) return run_file_key(*key);
    if (code == command::ctrl_r || code == command::ctrl_w) return run_sibling_key(code);
    return false;
}

} // namespace

void run_help_menu_item() {
    keyboard.command_code = command::f1;
    if (!open_help()) return;
    if (keyboard.command_code != command::escape)
        keyboard.command_code = command::global_function_ran;
}

int run_global_functions(int command_code) {
    keyboard.command_code = static_cast<std::int16_t>(command_code);
    if (command_code == command::undo || command_code == command::redo) {
        // Only help nests: no undo under a question of F3, F4 or F5.
        if (hotkeys.hotkey_active != hotkey::none) return keyboard.command_code = command::other;
        return run_history_key(command_code);
    }
    if (!dispatch(command_code)) return command_code;
    // Every screen unwinds to the main loop after a quit; otherwise the
    // interrupted screen redraws.
    if (core::program.quit_requested)
        keyboard.command_code = command::escape;
    else if (keyboard.command_code != command::escape)
        keyboard.command_code = command::global_function_ran;
    return keyboard.command_code;
}

} // namespace ui
