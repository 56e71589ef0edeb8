// The two directory setups: where the language and help files are (a change
// reloads the language and rebuilds the menus and the main screen), and where
// the update tool is. Both edit a copy of the directory in one dialog and
// take it only when the files they need are there.
#include <array>
#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "edit/main_screen.hpp"
#include "help/help_file.hpp"
#include "menus/menu_bar.hpp"
#include "menus/menu_definitions.hpp"
#include "menus/setup_dialogs.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/disk_checks.hpp"
#include "ui/field_editor.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace menus {
namespace {

constexpr int saved_window = 67;
constexpr int dialog_window = 68;
constexpr int label_message = 81;
constexpr int label_limit = 26;
constexpr int dialog_x = 12;
constexpr int dialog_y = 7;
constexpr int dialog_height = 5;
constexpr int field_row = 9;
constexpr int field_width = 28;
constexpr std::int16_t setup_help_context = 14;
constexpr std::int16_t language_topic = 339;
constexpr std::int16_t sibling_dir_topic = 340;
constexpr int key_help_normal = 45; // Enter, Alt, Esc
constexpr int files_missing_message = ui::box_message::file_missing;
constexpr int program_missing_message = ui::box_message::program_missing;

using directory_field = std::array<char, 30>;
using directory_text = std::array<char, field_width + 1>;

int label_length() {
    return static_cast<int>(strnlen(core::message_text(label_message), label_limit));
}

void draw_directory_dialog() {
    const int w = dialog_window;
    const int label = label_length();
    ui::save_window(w);
    ui::copy_window(w, saved_window);
    ui::draw_box(w, dialog_x, dialog_y, label + 36, dialog_height, ui::colours.attr_dialog);
    char text[label_limit + 4];
    std::snprintf(text, sizeof text, "%.*s : ", label, core::message_text(label_message));
    ui::put_text(w, dialog_x + 2, field_row, text);
    ui::show_key_help(w, key_help_normal, 0);
    ui::show_window(w);
}

// The directory as typed, up to its first space.
void cut_at_space(directory_text& text) {
    if (char* space = std::strchr(text.data(), ' ')) *space = '\0';
}

void store(directory_field& field, const directory_text& text) {
    field.fill('\0');
    std::memcpy(field.data(), text.data(), strnlen(text.data(), text.size()));
}

// A file the directory must hold: true when it is there. A missing file
// shows the box of its message and waits; a directory that cannot be used
// has shown its own box.
bool holds_file(const char* directory, const char* name, int missing_message) {
    const int found = ui::check_directory_file(directory, name);
    if (found == 1) {
        ui::error_box(missing_message);
        ui::wait_key();
    }
    return found == 0;
}

bool holds_language_files(const char* directory) {
    for (const auto& name : core::program.help_file_names)
        if (!holds_file(directory, name.data(), files_missing_message)) return false;
    return holds_file(directory, core::language_file_name, files_missing_message);
}

bool holds_sibling_program(const char* directory) {
    return holds_file(directory, core::program.sibling_program_name.data(),
                      program_missing_message);
}

// The dialog loop on a copy of the directory in field. Returns true when the
// user entered a directory that passed the check (text then holds it), false
// when the dialog was left with Esc or Alt (command_code tells which).
bool edit_directory(const directory_field& field, std::int16_t topic,
                    bool (*acceptable)(const char*), directory_text& text) {
    text.fill('\0');
    std::memcpy(text.data(), field.data(), strnlen(field.data(), field_width));
    ui::save_window(saved_window);
    for (;;) {
        core::program.help_context = setup_help_context;
        core::program.help_topic = topic;
        draw_directory_dialog();
        ui::edit_field(label_length() + 17, field_row, ui::colours.attr_dialog, field_width,
                       ui::field_type::path, text.data());
        const int code = ui::keyboard.command_code;
        if (core::program.quit_requested || code == ui::command::escape) {
            ui::drop_window(saved_window);
            ui::keyboard.command_code = ui::command::escape;
            return false;
        }
        if (code == ui::command::alt_alone) {
            ui::show_window(saved_window);
            return false;
        }
        if (code != ui::command::enter) continue;
        cut_at_space(text);
        if (acceptable(text.data())) return true;
    }
}

// After the language changed: every saved picture holds the old texts, so
// the windows go, the menus are built from the new texts and the main screen
// is drawn again as the picture the menu bar returns to.
void rebuild_screens_after_language_change() {
    const bool main_screen_saved = ui::window_holds_snapshot(main_screen_window);
    if (main_screen_saved) ui::show_window(main_screen_window);
    ui::release_all_windows();
    build_menus();
    edit::draw_main_edit_screen();
    if (!main_screen_saved) return;
    ui::save_window(main_screen_window);
    draw_menu_bar(main_screen_window);
}

} // namespace

void setup_language() {
    auto& program = core::program;
    directory_text entered{};
    if (!edit_directory(program.program_dir, language_topic, holds_language_files, entered)) return;
    const directory_field previous = program.program_dir;
    store(program.program_dir, entered);
    ui::keyboard.command_code = ui::command::escape;
    const int loaded = core::load_messages(0);
    if (loaded != core::load_result::loaded) {
        // The texts in use still come from the previous directory; keeping it
        // keeps the language that the next start finds.
        program.program_dir = previous;
        if (loaded == core::load_result::bad_file) {
            ui::error_box(files_missing_message);
            ui::wait_key();
        }
        ui::drop_window(saved_window);
        ui::keyboard.command_code = ui::command::escape;
        return;
    }
    // The help files of the new directory are read at their next use.
    help::help_file.reload = true;
    ui::drop_window(saved_window);
    rebuild_screens_after_language_change();
    ui::keyboard.command_code = ui::command::escape;
}

void setup_sibling_dir() {
    directory_text entered{};
    if (!edit_directory(core::program.sibling_dir, sibling_dir_topic, holds_sibling_program,
                        entered))
        return;
    store(core::program.sibling_dir, entered);
    ui::drop_window(saved_window);
    ui::keyboard.command_code = ui::command::escape;
}

} // namespace menus
