#include "files/image_file.hpp"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/data_file_format.hpp"
#include "files/file_names.hpp"
#include "files/state_file_format.hpp"
#include "model/directory.hpp"
#include "model/feedback.hpp"
#include "model/image_history.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/dos.hpp"
#include "platform/timer.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"

namespace files {

namespace {

constexpr int write_protect_code = 1;
constexpr std::size_t path_capacity = 128;
constexpr std::uint8_t layout_mirror_bit = 0x80; // bit 7 of image 0x00AD
constexpr std::uint8_t no_wide_group_count = 0xFF;

// Extension code: block characters 71, 73, 75, 77 and 79, unless 79 is 'F'.
constexpr std::size_t extension_code_places[5] = {71, 73, 75, 77, 79};
constexpr std::size_t extension_code_marker = 79;

std::string path_of(const char* name, bool as_is) {
    if (as_is) return name;
    char path[path_capacity];
    build_file_path(core::program.data_dir.data(), name, path, sizeof path);
    return path;
}

// The part of a DOS path after its last backslash or drive colon.
const char* base_name_of(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == ':') base = p + 1;
    return base;
}

void set_data_file_name(const char* base_name) {
    auto& name = core::program.data_file_name;
    name.fill(0);
    std::strncpy(name.data(), base_name, name.size() - 1);
}

// Shows a latched critical error, waiting for a key, and clears the latch.
bool report_latched_error() {
    const std::uint8_t latched = core::program.critical_error;
    if (latched == 0) return false;
    model::report_critical_error(latched);
    core::program.critical_error = 0;
    return true;
}

// DOS errors that mean the file could not be created at all.
bool is_creation_failure(int dos_code) {
    namespace e = platform::dos_error;
    return dos_code == e::file_not_found || dos_code == e::path_not_found ||
           dos_code == e::access_denied || dos_code == e::invalid_drive ||
           dos_code == e::too_many_open_files;
}

// backup_path: where an existing file's previous version goes ("" none).
int save_bytes(const std::string& path, const std::uint8_t* bytes, std::size_t size,
               const std::string& backup_path = {}) {
    core::program.critical_error = 0;
    // A temporary file beside the target, flushed and renamed over it: a
    // failed save never destroys the previous file.
    if (platform::dos_write_file_atomic(path, bytes, size, backup_path)) return file_result::done;
    if (report_latched_error()) return file_result::reported;
    if (is_creation_failure(platform::last_error())) return file_result::invalid;
    model::report_critical_error(write_protect_code);
    core::program.critical_error = 0;
    return file_result::reported;
}

void set_command_after_save() {
    const bool from_save_key = ui::hotkeys.hotkey_active == ui::hotkey::file_function;
    ui::keyboard.command_code =
        from_save_key ? ui::command::global_function_ran : ui::command::escape;
    if (image_files.save_from_file_menu) {
        ui::keyboard.command_code = ui::command::escape;
        image_files.save_from_file_menu = 0;
    }
}

int write_data_file(const char* name) {
    const std::string path = path_of(name, false);
    auto& img = model::radio.image;
    std::array<std::uint8_t, model::identification_field_size> previous_id{};
    std::memcpy(previous_id.data(), &img[model::identification_field], previous_id.size());

    stamp_identification_field();
    auto bytes = std::make_unique<std::array<std::uint8_t, data_file_size>>();
    build_data_file(*bytes);

    char backup[dos_name_size];
    backup_name_of(base_name_of(name), backup);
    const int result = save_bytes(path, bytes->data(), bytes->size(), path_of(backup, false));
    if (result != file_result::done) {
        // Nothing was saved, so the image stays as it was.
        std::memcpy(&img[model::identification_field], previous_id.data(), previous_id.size());
        return result;
    }
    set_data_file_name(base_name_of(name));
    model::history_mark_saved();
    return result;
}

int write_state_file(const char* name, int function_code) {
    auto bytes = std::make_unique<std::array<std::uint8_t, state_file_size>>();
    build_state_file(*bytes, static_cast<std::uint8_t>(function_code));
    return save_bytes(name, bytes->data(), bytes->size());
}

// Reads up to `size` bytes of the file; the count read, or -1 after a
// reported critical error, or -2 when the file cannot be opened.
long read_file_bytes(const std::string& path, std::uint8_t* out, std::size_t size) {
    core::program.critical_error = 0;
    const int handle = platform::dos_open(path, platform::open_mode::read);
    if (core::program.critical_error) {
        if (handle >= 0) platform::dos_close(handle);
        report_latched_error();
        return -1;
    }
    if (handle < 0) return -2;
    std::size_t got = 0;
    while (got < size) {
        const long n = platform::dos_read(handle, out + got, size - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    platform::dos_close(handle);
    if (report_latched_error()) return -1;
    return static_cast<long>(got);
}

void take_extension_code() {
    auto& code = model::radio.extension_code;
    const auto& block = model::radio.extension_block;
    code.fill(0);
    if (block[extension_code_marker] == 'F') return;
    for (std::size_t i = 0; i < std::size(extension_code_places); ++i)
        code[i] = static_cast<char>(block[extension_code_places[i]]);
}

void reset_table_position() {
    auto& e = edit::edit_positions;
    e.cursor_line = 0;
    e.current_channel = 0;
    e.current_group = 0;
}

// What a data file load derives from the new image.
void finish_data_load(const char* base_name, std::uint8_t previous_multi_group) {
    set_data_file_name(base_name);
    model::sync_name_tables(model::name_sync::image_to_tables);
    if (load_hooks.recompute_tone_windows) load_hooks.recompute_tone_windows();
    if (model::radio.multi_group_option != previous_multi_group) reset_table_position();

    auto& e = edit::edit_positions;
    const std::uint8_t was_wide = core::program.in_wide_group;
    const std::uint8_t now_wide = model::recompute_wide_group_flag();
    if (now_wide != was_wide) {
        if (now_wide) {
            e.cursor_line = 0;
            e.current_channel = 0;
        } else if (model::row_is_eight_channel(model::current_model_row())) {
            e.cursor_line = e.current_group;
            e.current_channel = 0;
        }
    }
    take_extension_code();
    auto& img = model::radio.image;
    if (img[model::wide_group_count_byte] == no_wide_group_count)
        img[model::wide_group_count_byte] = 1;
}

// What every load recomputes, data file or state file.
void finish_any_load(std::uint8_t previous_eight_channel) {
    ui::keyboard.command_code = ui::command::escape;
    model::radio.layout_mirror =
        (model::radio.image[model::model_option_byte] & layout_mirror_bit) ? 0 : 1;
    model::radio.runtime_option = 0;
    model::recompute_model_flags();
    if (model::radio.eight_channel != previous_eight_channel) reset_table_position();
    if (load_hooks.rebuild_menus) load_hooks.rebuild_menus();
}

int refuse_invalid_file() {
    model::report_error(message_invalid_file);
    return file_result::invalid;
}

} // namespace

void build_file_path(const char* directory, const char* name, char* out, std::size_t out_size) {
    if (out_size == 0) return;
    std::string path = directory;
    if (path.size() > 3) path += '\\';
    path += name;
    const std::size_t n = path.size() < out_size - 1 ? path.size() : out_size - 1;
    std::memcpy(out, path.data(), n);
    out[n] = '\0';
}

int write_image_file(const char* name, int function_code) {
    const int result =
        function_code == 0 ? write_data_file(name) : write_state_file(name, function_code);
    if (result == file_result::done) set_command_after_save();
    return result;
}

void stamp_identification_field() {
    const platform::dos_date date = platform::get_date();
    const platform::dos_time time = platform::get_time();
    fill_identification_field(pack_dos_date(date.year, date.month, date.day),
                              pack_dos_time(time.hour, time.minute, time.second));
}

int write_resume_state_file(const char* name) {
    return write_state_file(name, 0);
}

int read_image_file(const char* name, bool state) {
    const std::string path = path_of(name, state);
    // Bytes after a whole data file (transfer tools pad it to whole records)
    // are not read.
    const std::size_t size = state ? state_file_size : data_file_size;
    std::vector<std::uint8_t> bytes(size);
    const long got = read_file_bytes(path, bytes.data(), size);
    if (got == -1) return file_result::reported;
    if (got == -2) return file_result::invalid;
    const std::size_t count = static_cast<std::size_t>(got);
    return state ? load_state_file_bytes(bytes.data(), count)
                 : load_data_file_bytes(bytes.data(), count, base_name_of(name));
}

int load_data_file_bytes(const std::uint8_t* bytes, std::size_t size, const char* base_name) {
    const std::uint8_t previous_eight_channel = model::radio.eight_channel;
    const std::uint8_t previous_multi_group = model::radio.multi_group_option;

    // The header is checked and the whole file must be there before any
    // byte of memory changes: a short file would leave a mixture of images.
    // What follows a whole file is ignored.
    if (size < data_header_size) return refuse_invalid_file();
    const data_file_kind kind = check_data_file_header(bytes);
    if (kind == data_file_kind::invalid || size < data_file_size) return refuse_invalid_file();
    if (kind == data_file_kind::second_tag &&
        model::ask_yes_no_hook(second_tag_question_window, message_second_tag_question_1,
                               message_second_tag_question_2, 0) != 1)
        return ui::keyboard.command_code == ui::command::none ? file_result::invalid
                                                              : file_result::done;

    std::memcpy(model::radio.image.data(), bytes + data_image_offset, model::image_size);
    model::radio.multi_group_option = bytes[data_multi_group_offset];
    std::memcpy(model::radio.extension_block.data(), bytes + data_extension_offset,
                model::radio.extension_block.size());
    if (kind == data_file_kind::second_tag) convert_second_tag_image();

    finish_data_load(base_name, previous_multi_group);
    finish_any_load(previous_eight_channel);
    model::history_restart();
    return file_result::done;
}

void derive_from_restored_image() {
    model::radio.layout_mirror =
        (model::radio.image[model::model_option_byte] & layout_mirror_bit) ? 0 : 1;
    model::radio.runtime_option = 0;
    model::recompute_model_flags();
    model::sync_name_tables(model::name_sync::image_to_tables);
    if (load_hooks.recompute_tone_windows) load_hooks.recompute_tone_windows();
    model::recompute_wide_group_flag();
    if (load_hooks.rebuild_menus) load_hooks.rebuild_menus();
    // The tone windows are bytes of the image; recomputed from bytes that
    // were consistent they come out the same, and in any case they are no
    // new step.
    model::history_take_derived_bytes();
}

int load_state_file_bytes(const std::uint8_t* bytes, std::size_t size) {
    // A state file that is not complete resumes nothing.
    if (size < state_file_size) return file_result::invalid;
    auto whole = std::make_unique<std::array<std::uint8_t, state_file_size>>();
    std::memcpy(whole->data(), bytes, state_file_size);
    apply_state_file(*whole);
    model::recompute_model_flags();
    finish_any_load(model::radio.eight_channel);
    // What a sibling program hands back may never have been saved to a file.
    model::history_restart();
    model::history_mark_unsaved();
    return file_result::done;
}

int delete_image_file(const char* name, bool as_is) {
    const std::string path = path_of(name, as_is);
    core::program.critical_error = 0;
    if (platform::dos_delete(path)) return file_result::done;
    report_latched_error();
    core::program.critical_error = 0;
    return file_result::reported;
}

} // namespace files
