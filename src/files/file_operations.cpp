/*
 * Runs the prompts and questions around creating, opening, saving and deleting a data file, and
 * reports failures that the file calls leave without a box. From the file dialog, control passes
 * through the directory prompt to the list or the name prompt; a plain save goes straight to
 * confirm_and_run, which asks and then starts the read, write or delete. The steps share the
 * chosen name in file_dialogs.selected_name, the directory in program.data_dir and the last
 * command in keyboard.command_code, where escape also closes the directory prompt underneath.
 */
#include "files/file_operations.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "core/text/program_texts.hpp"
#include "files/file_list.hpp"
#include "files/file_names.hpp"
#include "files/image_file.hpp"
#include "model/default_image.hpp"
#include "model/image_history.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/dos.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/disk_checks.hpp"
#include "ui/field_editor.hpp"
#include "ui/form_layout.hpp"
#include "ui/global_functions.hpp"
#include "ui/key_help.hpp"
#include "ui/key_line.hpp"
#include "ui/questions.hpp"
#include "ui/sound.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace files {
namespace {

constexpr std::size_t question_line_size = 51; // 50 characters and the NUL
constexpr std::size_t overwrite_line_length = 35;
constexpr std::uint8_t new_file_mark_bit = 0x40; // in image 0x00AE

// The directory prompt.
constexpr int directory_x = 10, directory_y = 3, directory_height = 5;
constexpr int directory_label_limit = 26;
constexpr int directory_field_width = 28;
constexpr std::size_t path_capacity = 128;
constexpr const char* unreadable_file_text = "The file cannot be read.";

// The Save-as prompt.
constexpr int save_as_y = 6, save_as_height = 5, save_as_field_row = 8;
constexpr int save_as_field_column = 48;
constexpr int save_as_label_limit = 28;
constexpr int save_as_key_help = 53;

// The model fields a new file keeps: 0x00A7-0x00AE.
constexpr std::size_t kept_model_bytes = 8;

// The prompts derive box width and field column from this capped length and print the label with
// the same limit, so a long message cannot push the field out of its place.
int message_length(int message, int limit) {
    return std::min(static_cast<int>(std::strlen(core::message_text(message))), limit);
}

void format_question_line(char* out, int message, const char* name) {
    std::snprintf(out, question_line_size, "%s : %s", core::message_text(message), name);
}

// Keeps at most 12 characters and the NUL. The array is cleared before text is read, so text must
// not point into selected_name itself.
void set_selected_name(const char* text) {
    auto& selected = file_dialogs.selected_name;
    selected.fill('\0');
    std::memcpy(selected.data(), text, strnlen(text, selected.size() - 1));
}

// Cutting at the dot first makes a repeated call harmless: "TEST.DAT" becomes "TEST" and then
// "TEST.DAT" again. A base of eight characters leaves 13 - 8 - 1 = 4 places, just enough for the
// extension.
void append_saved_extension() {
    auto& selected = file_dialogs.selected_name;
    remove_extension(selected.data());
    std::strncat(selected.data(), saved_extension,
                 selected.size() - std::strlen(selected.data()) - 1);
}

// Shows the screen saved under a prompt and forgets the copy.
void close_prompt(int window) {
    if (ui::window_holds_snapshot(window)) ui::show_window(window);
}

// A fresh frame of a prompt over the screen saved under it.
void begin_frame(int under) {
    ui::save_window(under + 1);
    ui::copy_window(under + 1, under);
}

// --- New ---------------------------------------------------------------------

void reset_positions_for_new_file() {
    // Runs after the new image is in place, since the flag is recomputed here. A wide group starts
    // at line and channel 0, an eight-channel model puts the cursor on the line of the current
    // group, and other models keep their position.
    auto& e = edit::edit_positions;
    if (model::recompute_wide_group_flag()) {
        e.cursor_line = 0;
        e.current_channel = 0;
    } else if (model::is_eight_channel_model()) {
        e.cursor_line = e.current_group;
        e.current_channel = 0;
    }
}

// --- Directory prompt --------------------------------------------------------

void draw_directory_prompt(const char* directory) {
    const int window = directory_prompt_window + 1;
    const int label = message_length(file_message::directory_label, directory_label_limit);
    begin_frame(directory_prompt_window);
    // With a label of 20 characters, the text and its " :" fill columns 12 to 33, the field runs
    // from 35 to 62 and the box from 10 to 65. file_dialog edits at the same label + 15, so both
    // places must change together.
    ui::draw_box(window, directory_x, directory_y, label + 36, directory_height,
                 ui::colours.attr_dialog);
    char text[directory_label_limit + 3];
    std::snprintf(text, sizeof text, "%.*s :", label,
                  core::message_text(file_message::directory_label));
    ui::put_text(window, directory_x + 2, directory_y + 2, text);
    ui::put_text_cells(window, label + 15, directory_y + 2, directory_field_width, directory);
    ui::show_window(window);
}

// Takes a directory the checks accepted as data_dir.
bool take_directory(char* directory) {
    // Cuts the caller's own buffer, so the prompt drawn next shows the shortened directory. When
    // the check then fails, data_dir is still unchanged.
    if (char* space = std::strchr(directory, ' ')) *space = '\0';
    if (ui::check_directory_file(directory, nullptr) < 0) return false;
    auto& data_dir = core::program.data_dir;
    data_dir.fill('\0');
    std::strncpy(data_dir.data(), directory, data_dir.size() - 1);
    return true;
}

// The open and remove values are the same in dialog_kind, list_kind and run_kind, which is why
// kind can be handed to the list without translation.
void run_after_directory(int kind) {
    if (kind == dialog_kind::save_as)
        save_as_prompt();
    else
        file_list_dialog(kind);
}

// --- Save-as prompt ------------------------------------------------------------

void draw_save_as_prompt(const char* name) {
    const int window = save_as_window + 1;
    // w is the label plus the three characters of " : ", so the text always ends just before the
    // field at column 48. A label of 20 gives w = 23: text in columns 25 to 47, box from 22 to 59;
    // a longer label only moves the left edge.
    const int w = message_length(file_message::save_question, save_as_label_limit) + 3;
    begin_frame(save_as_window);
    ui::draw_box(window, 45 - w, save_as_y, w + 15, save_as_height, ui::colours.attr_dialog);
    char label[save_as_label_limit + 4];
    std::snprintf(label, sizeof label, "%.*s : ", w - 3,
                  core::message_text(file_message::save_question));
    ui::put_text(window, 48 - w, save_as_field_row, label);
    ui::put_text_cells(window, save_as_field_column, save_as_field_row,
                       static_cast<int>(base_name_length), name);
    ui::show_key_help(window, save_as_key_help, 0);
    ui::show_window(window);
}

// The screen is saved before the box covers it and shown again after the key, so the prompt
// underneath reappears as it was.
void show_error_and_wait(int message) {
    ui::save_window(ui::box_window + 1);
    ui::error_box(message);
    ui::wait_key();
    ui::show_window(ui::box_window + 1);
}

void show_error_and_wait(const char* text) {
    ui::save_window(ui::box_window + 1);
    ui::error_box(text);
    ui::wait_key();
    ui::show_window(ui::box_window + 1);
}

// A listed file that cannot be opened for reading (no read permission, or
// gone since the list was made): the read fails without a box of its own.
bool data_file_opens(const char* name) {
    char path[path_capacity];
    build_file_path(core::program.data_dir.data(), name, path, sizeof path);
    const int handle = platform::dos_open(path, platform::open_mode::read);
    if (handle >= 0) platform::dos_close(handle);
    // Drops an error latched by this probe, so that no later step takes it for its own.
    core::program.critical_error = 0;
    return handle >= 0;
}

// F9 in the name prompt: a name from the list. False when the prompt closes.
bool pick_from_list(char* name) {
    const int result = file_list_dialog(list_kind::pick_name);
    if (result == list_result::escaped || result == list_result::menu_left) return false;
    if (result == list_result::done) {
        // Nine bytes hold a full base name: "TESTFILE.DAT" is cut to "TESTFILE", while "AB.DAT"
        // fits whole and loses its extension on the next line. A picked ".SDT" name is therefore
        // saved as ".DAT".
        std::snprintf(name, base_name_length + 1, "%s", file_dialogs.selected_name.data());
        remove_extension(name);
    }
    // An empty list also comes here: the name stays as typed and the prompt goes on.
    return true;
}

// Enter in the name prompt. True when the file was saved.
bool save_under(const char* name) {
    // An empty name would fail the next test too; checking it first gives it a message of its own.
    if (name[0] == '\0') {
        show_error_and_wait(file_message::empty_name);
        return false;
    }
    if (!is_plain_dos_name(name)) {
        show_error_and_wait(file_message::bad_entry);
        return false;
    }
    set_selected_name(name);
    append_saved_extension();
    // A no, a failed check or a failed write keeps the name prompt open, with the extension taken
    // off again. Leaving the question with Esc returns 0 and so closes the prompt like a save.
    if (confirm_and_run(run_kind::save_as) != 0) {
        remove_extension(file_dialogs.selected_name.data());
        return false;
    }
    // file_dialog looks for this code after the name prompt returns and closes the directory
    // prompt as well.
    ui::keyboard.command_code = ui::command::escape;
    return true;
}

// --- Questions and the file operation --------------------------------------------

struct question {
    // An empty line_2 makes a one-line question; confirm_and_run then passes a null pointer for
    // it.
    int window = question_window;
    std::uint8_t attr = 0;
    char line_1[question_line_size] = {};
    char line_2[question_line_size] = {};
};

// Save and Save as: the overwrite warning, or the free-space check for a new
// file. False when a check failed (reported).
bool prepare_save_question(question& q) {
    // A negative result is a failed check, 0 means the file exists, and a positive one means the
    // name is new. Only a new name leads to the free-space check.
    const char* name = file_dialogs.selected_name.data();
    const int found = ui::check_directory_file(core::program.data_dir.data(), name);
    if (found < 0) return false;
    if (found == 0) {
        ui::beep(2);
        std::snprintf(q.line_1, overwrite_line_length + 1, "%s",
                      core::message_text(file_message::overwrite_warning));
        q.attr = ui::colours.attr_question;
        format_question_line(q.line_2, file_message::save_question, name);
        return true;
    }
    char drive = core::program.data_dir[0];
    // Changes a lower-case drive letter to the capital handed to the space check, for example 'c'
    // to 'C'; other characters pass unchanged.
    if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 'a' + 'A');
    if (ui::check_free_space(drive, new_file_free_bytes) != 0) return false;
    format_question_line(q.line_1, file_message::save_question, name);
    return true;
}

struct progress_messages {
    int first, second;
};
// Indexed by run_kind, so the rows must stay in the order open, save_as, remove, save.
constexpr progress_messages progress_of_kind[] = {
    {file_message::open_progress_1, file_message::open_progress_2},
    {file_message::save_progress_1, file_message::save_progress_2},
    {file_message::delete_progress_1, file_message::delete_progress_2},
    {file_message::save_progress_1, file_message::save_progress_2},
};

bool data_file_read_only(const char* name) {
    char path[path_capacity];
    build_file_path(core::program.data_dir.data(), name, path, sizeof path);
    return platform::file_read_only(path);
}

// A save that could not create its file: the file is there and read-only,
// or the name is taken by a folder or is a link that leads nowhere.
void report_file_not_created(const char* name) {
    show_error_and_wait(core::program_text_of(data_file_read_only(name)
                                                  ? core::program_text::file_is_read_only
                                                  : core::program_text::file_cannot_be_created));
}

// Expects selected_name to be complete with its extension and kind to be one of the four run_kind
// values, because kind indexes the progress table unchecked.
int run_file_operation(int kind) {
    const char* name = file_dialogs.selected_name.data();
    ui::save_window(progress_window);
    const progress_messages& progress = progress_of_kind[kind];
    ui::progress_box(progress.first, progress.second);
    int result = 0;
    if (kind == run_kind::open)
        result = read_image_file(name, false);
    else if (kind == run_kind::remove)
        result = delete_image_file(name, false);
    else
        result = write_image_file(name, 0);
    // Read at once, because closing the progress box or probing the file could replace the last
    // DOS error.
    const int dos_error = platform::last_error();
    close_prompt(progress_window);
    // An open also returns invalid when the content was refused with a message or the user
    // declined it. Trying to open the file again singles out the case that has shown no box yet.
    if (kind == run_kind::open && result == file_result::invalid && !data_file_opens(name))
        show_error_and_wait(unreadable_file_text);
    // For a save, invalid means that the file could not be created, which write_image_file returns
    // without a message; other failures have been reported by then.
    if ((kind == run_kind::save || kind == run_kind::save_as) && result == file_result::invalid)
        report_file_not_created(name);
    if (kind == run_kind::remove && result != file_result::done &&
        dos_error == platform::dos_error::access_denied)
        show_error_and_wait(core::program_text_of(core::program_text::file_is_read_only));
    return result;
}

// The file busy flag as the caller had it, put back on every way out: a
// dialog of the file menu must not leave the global keys blocked.
struct busy_claim {
    std::uint8_t previous = ui::hotkeys.hotkey_busy;
    ~busy_claim() { ui::hotkeys.hotkey_busy = previous; }
};

} // namespace

void start_new_image() {
    auto& img = model::radio.image;
    std::uint8_t kept[kept_model_bytes];
    // The model bytes must be copied out before blank_image and put back before the flags and the
    // default image are built for that model.
    std::memcpy(kept, &img[model::model_code_field], kept_model_bytes);
    model::blank_image();
    std::memcpy(&img[model::model_code_field], kept, kept_model_bytes);
    img[model::model_mark_byte] |= new_file_mark_bit;
    auto& name = core::program.data_file_name;
    name.fill('\0');
    std::strncpy(name.data(), default_data_file_name, name.size() - 1);
    model::recompute_model_flags();
    model::build_default_image(false);
    // Restarted only after the image is complete, so that building the defaults is not a step in
    // the history.
    model::history_restart();
    if (load_hooks.rebuild_menus) load_hooks.rebuild_menus();
    ui::keyboard.command_code = ui::command::escape;
}

void new_data_file() {
    ui::beep(2);
    const int yes = ui::ask_yes_no_text(question_window, ui::colours.attr_question,
                                        core::message_text(file_message::new_question_1),
                                        core::message_text(file_message::new_question_2), 0,
                                        ui::unsaved_changes_line());
    if (yes != 1) return;
    start_new_image();
    reset_positions_for_new_file();
}

void file_dialog(int kind) {
    // One byte more than the field and zeroed, so the copy below stays terminated even when it
    // fills all 28 characters.
    char directory[directory_field_width + 1] = {};
    // The field holds 28 characters; a longer stored directory is cut to them.
    std::memcpy(directory, core::program.data_dir.data(),
                strnlen(core::program.data_dir.data(), directory_field_width));
    const int label = message_length(file_message::directory_label, directory_label_limit);
    ui::save_window(directory_prompt_window);
    // Each pass redraws the prompt with the directory as edited. Esc or Alt alone leaves, a
    // refused directory asks again, and after an accepted one the loop ends only if the list or
    // name prompt left the escape code.
    for (;;) {
        draw_directory_prompt(directory);
        ui::field_editor.enter_starts_action = 1; // a listing, then an open or save
        ui::edit_field(label + 15, directory_y + 2, ui::colours.attr_dialog, directory_field_width,
                       ui::field_type::path, directory);
        const int code = ui::keyboard.command_code;
        if (code == ui::command::escape || code == ui::command::alt_alone) break;
        if (code != ui::command::enter || !take_directory(directory)) continue;
        draw_directory_prompt(directory);
        run_after_directory(kind);
        if (ui::keyboard.command_code == ui::command::escape) break;
    }
    close_prompt(directory_prompt_window);
}

void save_as_prompt() {
    char name[base_name_length + 1];
    // The suggestion is the current file's name without its extension; a stored name that is not
    // plain gives "VORTAN".
    safe_base_name(core::program.data_file_name.data(), name);
    const ui::key_line_state screen_key_line = ui::key_line; // the prompt shows its own
    ui::save_window(save_as_window);
    for (;;) {
        draw_save_as_prompt(name);
        ui::field_editor.enter_starts_action = 1; // the save
        ui::edit_field(save_as_field_column, save_as_field_row, ui::colours.attr_dialog,
                       static_cast<int>(base_name_length), ui::field_type::file_name, name);
        const int code = ui::keyboard.command_code;
        if (code == ui::command::escape || code == ui::command::alt_alone) break;
        // code keeps the key that ended the edit, so a name picked with F9 is only shown in the
        // field and still needs Enter to be saved.
        if (code == ui::command::f9 && !pick_from_list(name)) break;
        if (code == ui::command::enter && save_under(name)) break;
    }
    close_prompt(save_as_window);
    ui::key_line = screen_key_line;
}

int confirm_and_run(int kind) {
    // Must come before hotkey_busy is set below, since it remembers the value it finds and
    // restores it on every return.
    const busy_claim busy;
    question q;
    q.attr = ui::colours.attr_dialog;
    const char* name = file_dialogs.selected_name.data();
    switch (kind) {
        case run_kind::open:
            q.window = save_question_window;
            format_question_line(q.line_1, file_message::open_question, name);
            break;
        case run_kind::save:
        case run_kind::save_as:
            ui::hotkeys.hotkey_busy = 1;
            // Only a plain save derives the name here: data file "TEST.SDT" gives "TEST" and then
            // "TEST.DAT". The other kinds rely on selected_name being set by their caller.
            if (kind == run_kind::save) {
                q.window = save_question_window;
                char base[dos_name_size];
                safe_base_name(core::program.data_file_name.data(), base);
                set_selected_name(base);
                append_saved_extension();
            }
            if (!prepare_save_question(q)) return 1;
            break;
        case run_kind::remove:
            format_question_line(q.line_1, file_message::delete_question, name);
            break;
        default:
            return 1;
    }
    // Opening another file discards the image; saving does not.
    const char* unsaved = kind == run_kind::open ? ui::unsaved_changes_line() : nullptr;
    const int yes = ui::ask_yes_no_text(q.window, q.attr, q.line_1,
                                        q.line_2[0] != '\0' ? q.line_2 : nullptr, 0, unsaved);
    // Tested before the answer, so that Esc returns 0 with nothing run, whereas a no returns 1 and
    // strips the extension from the selected name.
    if (ui::keyboard.command_code == ui::command::escape) return 0;
    if (yes != 1) {
        remove_extension(file_dialogs.selected_name.data());
        return 1;
    }
    return run_file_operation(kind);
}

void save_from_file_menu() {
    const std::uint8_t previous_active = ui::hotkeys.hotkey_active;
    // With this value alone a successful write would leave the command code of the save key; the
    // flag set next makes it leave escape instead.
    ui::hotkeys.hotkey_active = ui::hotkey::file_function;
    image_files.save_from_file_menu = 1;
    confirm_and_run(run_kind::save);
    ui::hotkeys.hotkey_active = previous_active;
    // A successful write has already cleared the flag; this covers a save that was declined or
    // failed, so it cannot affect a later save from the key.
    image_files.save_from_file_menu = 0;
}

namespace {

// The key line says afterwards what the save did: where the file went, or
// that nothing was saved (No, Esc or an error).
template <typename Save>
void save_with_notice(Save save) {
    // The result of confirm_and_run is 0 for Esc as well as for a finished save, so a changed save
    // count is what tells that a file was written.
    const std::size_t saves_before = model::history_save_count();
    save();
    if (model::history_save_count() == saves_before) {
        ui::set_key_line_notice(core::program_text_of(core::program_text::nothing_saved));
        return;
    }
    char path[question_line_size * 2];
    build_file_path(core::program.data_dir.data(), core::program.data_file_name.data(), path,
                    sizeof path);
    char notice[ui::key_line_notice.text.size()];
    // The program text serves as the format and path is its only argument, so it may hold one %s
    // and no other conversion. A long path is cut to the notice size.
    std::snprintf(notice, sizeof notice, core::program_text_of(core::program_text::saved_in_file),
                  path);
    ui::set_key_line_notice(notice);
}

} // namespace

void save_current_file() {
    // When another function holds the flag, nothing is asked and the key line keeps its text.
    if (ui::hotkeys.hotkey_busy) return;
    ui::hotkeys.hotkey_busy = 1;
    save_with_notice(save_from_file_menu);
    // confirm_and_run puts back the 1 it found, so the claim made above has to be released here.
    ui::hotkeys.hotkey_busy = 0;
}

void save_from_hot_key() {
    // Leaves save_from_file_menu unset, so the command code after a save depends on hotkey_active
    // as the caller set it.
    save_with_notice([] { confirm_and_run(run_kind::save); });
}

} // namespace files
