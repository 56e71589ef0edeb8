#include "core/start_up.hpp"

#include <cstdio>
#include <cstring>

#include "core/command_line.hpp"
#include "core/critical_error.hpp"
#include "core/file_argument.hpp"
#include "core/hook_installation.hpp"
#include "core/main_loop.hpp"
#include "core/settings_file.hpp"
#include "core/shut_down.hpp"
#include "core/text/messages.hpp"
#include "core/text/program_texts.hpp"
#include "edit/main_screen.hpp"
#include "files/image_file.hpp"
#include "files/resume_state.hpp"
#include "help/help_buffer.hpp"
#include "menus/launcher.hpp"
#include "menus/menu_definitions.hpp"
#include "menus/title_screen.hpp"
#include "model/default_image.hpp"
#include "model/image_history.hpp"
#include "model/radio.hpp"
#include "platform/dos.hpp"
#include "platform/video.hpp"
#include "state/edit_state.hpp"
#include "state/menu_state.hpp"
#include "state/program_state.hpp"
#include "ui/clock.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/cursor.hpp"
#include "ui/global_functions.hpp"
#include "ui/menu_key_hint.hpp"
#include "ui/sound.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace core {
namespace {

constexpr const char* no_memory_line = "Program too big to fit in memory.";
constexpr const char* language_error_format = "\nERROR: \"%s\" \n";
constexpr std::uint16_t monochrome_video_bits = 0x30;
constexpr int main_screen_window = 0;
constexpr std::uint8_t blank_character = 0;

// Settings identification written into every VORTAN.BK that did not bring
// one of its own.
constexpr const char settings_identification_text[] = "VORTAN 1.00 BK";
static_assert(sizeof settings_identification_text <= 17);

template <std::size_t N>
void set_text(std::array<char, N>& field, const char* text) {
    field.fill('\0');
    std::strncpy(field.data(), text, N - 1);
}

void set_default_texts() {
    set_text(program.data_dir, "A:\\VORTAN\\DATA");
    set_text(program.data_file_name, "VORTAN.DAT");
    set_text(program.program_dir, "A:\\VORTAN");
    for (std::size_t i = 0; i < program.help_file_names.size(); ++i) {
        char name[] = "VORTAN_1.HLP";
        name[7] = static_cast<char>('1' + i);
        set_text(program.help_file_names[i], name);
    }
    set_text(program.sibling_dir, "A:\\VORTAN");
    set_text(program.sibling_program_name, "TRUVO.EXE");
    program.file_name_scratch.fill('\0');
    program.scratch_text_1.fill('\0');
    program.scratch_text_2.fill('\0');
    program.settings_identification.fill(0);
    std::memcpy(program.settings_identification.data(), settings_identification_text,
                sizeof settings_identification_text - 1);
}

void reset_shared_state() {
    program.reset();
    edit::edit_positions.reset();
    menus::menu_positions.reset();
    ui::keyboard.reset();
    ui::hotkeys.reset();
    ui::release_all_windows();
}

// A state file shorter than its layout cannot restore the program.
bool state_file_complete() {
    const int handle = platform::dos_open(state_file_name, platform::open_mode::read);
    if (handle < 0) return false;
    const long size = platform::dos_seek(handle, 0, SEEK_END);
    platform::dos_close(handle);
    return size >= static_cast<long>(state_file_size);
}

void delete_state_file() {
    files::delete_image_file(state_file_name, true);
}

int read_state_file() {
    if (!state_file_complete()) return 2;
    return menus::read_state_file_after_handover(state_file_name);
}

// What a state file that could not be read may have left behind is put back
// to the start-up values before the program starts afresh.
void forget_partial_resume(int argc, const char* const* argv) {
    model::radio.reset();
    edit::edit_positions.reset();
    menus::menu_positions.reset();
    set_text(program.data_file_name, "VORTAN.DAT");
    program.main_mode = 0;
    program.subprogram_started = 0;
    read_switches(argc, argv);
}

program_result fatal(std::string line) {
    platform::set_cursor_position(0, 0);
    return {1, std::move(line), {}};
}

std::string language_error_line() {
    char line[64];
    std::snprintf(line, sizeof line, language_error_format, language_file_name);
    return line;
}

// After a resume: the main edit screen, the clock and, when the menu bar had
// control, the table as the menu bar leaves it.
void show_resumed_screen() {
    edit::draw_main_edit_screen();
    ui::draw_clock(ui::clock_form::always);
    if (program.main_mode == 1) edit::rebuild_table_after_menu_bar();
}

} // namespace

void start_up() {
    platform::set_blink_enabled(true);
    ui::save_cursor_shape();
    install_critical_error_handler();
    program.mono_display =
        (platform::equipment_word() & monochrome_video_bits) == monochrome_video_bits ? 1 : 0;
    set_text(program.startup_dir, platform::current_directory().c_str());
    set_default_texts();
    program.serial_port = 0;
    program.quit_requested = 0;
    program.colour_scheme = 1;
    ui::load_builtin_colours();
    ui::load_plain_colours();
    ui::hide_cursor();
    model::radio.reset();
}

void first_start() {
    ui::save_window(main_screen_window);
    ui::clear_window_chars(main_screen_window, blank_character);
    ui::fill_window_attrs(main_screen_window, ui::colours.attr_screen);
    ui::show_window(main_screen_window);
    program.clock_suppressed = 1;
    model::build_default_image(true);
    model::history_restart();
    edit::edit_positions.cursor_line = 0;
    edit::edit_positions.current_column = 0;
    edit::edit_positions.current_channel = 0;
    edit::edit_positions.current_group = 0;
    edit::draw_main_edit_screen();
    program.clock_suppressed = 0;
    program.in_wide_group = 0;
}

// Temporary files left by saves and state writes that were killed, in the
// two folders this program writes to.
void remove_stale_temporary_files() {
    platform::remove_stale_temporary_files(".");
    platform::remove_stale_temporary_files(program.data_dir.data());
}

bool resume() {
    const int result = read_state_file();
    delete_state_file();
    if (result != 0) return false;
    show_resumed_screen();
    return true;
}

bool resume_from_recovery_file() {
    if (files::resume_from_recovery_state() != 0) return false;
    show_resumed_screen();
    return true;
}

// A data file named on the command line replaces the first image.
void open_command_line_file(int argc, const char* const* argv) {
    const std::string path = find_file_argument(argc, argv, nullptr);
    if (path.empty()) return;
    open_file_argument(path);
    edit::draw_main_edit_screen();
}

namespace {

// What every session needs before its first key but the title does not.
void prepare_the_session() {
    platform::complete_user_store(); // the help files
    remove_stale_temporary_files();
    menus::build_menus();
}

// A resumed session wins over a data file named on the command line (a
// sibling program or a lost terminal left it): the line that says so.
std::string file_not_opened_line(int argc, const char* const* argv, bool from_state_file) {
    const std::string path = find_file_argument(argc, argv, nullptr);
    if (path.empty()) return {};
    const char* kept =
        from_state_file ? state_file_name : program_text_of(program_text::recovery_file_place);
    char line[1024];
    std::snprintf(line, sizeof line, program_text_of(program_text::argument_not_resumed),
                  path.c_str(), kept);
    return line;
}

} // namespace

program_result run_program(int argc, const char* const* argv) {
    install_hooks();
    return run_with_installed_hooks(argc, argv);
}

program_result run_with_installed_hooks(int argc, const char* const* argv) {
    reset_shared_state();
    start_up();
    program.subprogram_started = 0;
    program.clock_suppressed = 0;
    ui::set_tone(speaker_tone_hz);
    if (allocate_messages() != 0 || help::allocate_help_buffer() != 0) {
        shut_down(false);
        return fatal(no_memory_line);
    }
    read_switches(argc, argv);
    read_settings();
    if (load_messages(1) != load_result::loaded) {
        shut_down(true);
        return fatal(language_error_line());
    }
    // The state file comes first: a sibling program hands over through it.
    const bool in_folder = platform::file_exists(state_file_name);
    program_result result;
    if (!in_folder && !files::recovery_state_present()) {
        menus::show_title_screen();
        platform::present(); // the title first: what follows it does not need
        prepare_the_session();
        ui::wait_key_quiet();
        ui::forget_menu_key_hint();
        first_start();
        open_command_line_file(argc, argv);
    } else {
        prepare_the_session();
        if (in_folder ? resume() : resume_from_recovery_file()) {
            result.notice_line = file_not_opened_line(argc, argv, in_folder);
        } else {
            forget_partial_resume(argc, argv);
            first_start();
            open_command_line_file(argc, argv); // nothing was resumed in its place
        }
    }
    menus::build_menus();
    run_main_loop();
    shut_down(true);
    return result;
}

} // namespace core
