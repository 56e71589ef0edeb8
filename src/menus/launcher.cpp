/*
 * Replaces the running program by a sibling program, with the session carried over in the state
 * file. launch_subprogram() makes its checks, writes the state, gives back messages and windows
 * and lets the sibling take over the process. A failure up to and including the write leaves the
 * session running; after the release there is no way back, so a failed start runs this program
 * anew with the sibling's name in an environment variable. read_state_file_after_handover() picks
 * that name up once the state is read and shows the reason.
 */
#include "menus/launcher.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text/messages.hpp"
#include "core/text/program_texts.hpp"
#include "files/file_names.hpp"
#include "files/file_operations.hpp"
#include "files/image_file.hpp"
#include "files/state_file_format.hpp"
#include "menus/menu_definitions.hpp"
#include "model/channel_codes.hpp"
#include "model/conversion.hpp"
#include "platform/backend.hpp"
#include "platform/dos.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/cursor.hpp"
#include "ui/disk_checks.hpp"
#include "ui/global_functions.hpp"
#include "ui/questions.hpp"
#include "ui/sound.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace menus {
namespace {

// Function codes served by the first sibling program; every other code goes
// to the second.
constexpr int first_program_functions[] = {5, 20, 21, 22, 23};

constexpr const char* loading_text = "Now loading Program.";
constexpr int firmware_notice_1 = 498, firmware_notice_2 = 499;
constexpr char hard_disk_drive = 'C';

// The fixed box of a missing program.
constexpr int missing_box_x = 25, missing_box_y = 9, missing_box_width = 28;
constexpr const char* missing_lines[] = {"File not found.", "Insert Another Disk.",
                                         "Press any key."};
constexpr std::uint8_t blank_attribute = 0x07;
constexpr const char* failed_start_format = "%s could not be started.";

// Codes 5 and 20 to 23 give true; 2 and 7, which the menu bar uses, give false and so go to the
// second program.
bool served_by_first_program(int function_code) {
    for (int code : first_program_functions)
        if (code == function_code) return true;
    return false;
}

void wait_and_show(int window) {
    ui::wait_key();
    ui::show_window(window);
}

// The checks before anything is written: the programs are there. False
// when the launch stops (the box was shown).
bool programs_present(int function_code, const char* program) {
    // The firmware function needs a further file in the sibling directory. A negative result ends
    // the launch with no box from here, 1 means the file is missing and gets one, and other
    // results go on to the check of the sibling program itself.
    if (function_code == firmware_function) {
        const int found =
            ui::check_directory_file(core::program.sibling_dir.data(), firmware_program_check_name);
        if (found < 0) return false;
        if (found == 1) {
            ui::save_window(missing_program_screen_window);
            ui::error_box(ui::box_message::program_missing);
            wait_and_show(missing_program_screen_window);
            return false;
        }
    }
    if (platform::file_exists(program)) return true;
    ui::save_window(missing_program_screen_window);
    file_not_found_box(missing_program_box_window, program);
    wait_and_show(missing_program_screen_window);
    return false;
}

// Firmware gets its own two-line notice from the message file. The other functions show one just
// when the current drive is not C; on C the screen and its key line stay as they are.
void show_loading_notice(int function_code) {
    if (function_code == firmware_function)
        ui::progress_box(firmware_notice_1, firmware_notice_2);
    else if (current_drive_letter() != hard_disk_drive)
        ui::progress_box(loading_text, "");
    else
        return;
    ui::save_window(launch_key_line_window);
    ui::clear_key_line(launch_key_line_window);
    ui::show_window(launch_key_line_window);
}

// An installed hook does the whole release; without one, the messages and the windows are given
// back here. The launcher's screen window must be dropped or shown before this, as its saved
// content does not outlast it.
void release_program() {
    if (handover.release_program) {
        handover.release_program();
        return;
    }
    core::release_messages();
    ui::release_all_windows();
}

void clear_screen_for_failure() {
    const int w = launch_failure_window;
    ui::save_window(w);
    ui::clear_window_chars(w, 0);
    ui::fill_window_attrs(w, blank_attribute);
    ui::show_window(w);
}

// The sibling program could not be started: the program starts again on the
// state file it has just written, so the user is back where the hand-over
// began, and learns why from a box.
void start_again(const char* program) {
    ::setenv(failed_start_variable, program, 1);
    // The new process inherits the host's working directory, so that is moved to the current DOS
    // directory first. If the path does not resolve, the host directory stays as it is.
    const platform::resolved_path here = platform::resolve_path(platform::current_directory());
    if (here.ok()) (void)::chdir(here.host.c_str());
    const std::string self = platform::own_executable_path();
    // A successful exec never returns, so the lines after it run just when it failed; they take
    // the terminal back and remove the variable again.
    platform::hand_over_terminal();
    platform::current_backend().exec(self, {self});
    platform::take_back_terminal();
    ::unsetenv(failed_start_variable);
    // Not even this program could be started again: it ends, and the state
    // file it leaves behind resumes the session at the next start.
    core::program.quit_requested = 1;
    ui::keyboard.command_code = ui::command::escape;
}

void show_failed_start(const char* program) {
    char text[64];
    // The name comes from the environment, so it is shown just when it is a plain DOS name;
    // otherwise a general wording takes its place. Longer text is cut to the buffer.
    std::snprintf(text, sizeof text, failed_start_format,
                  files::is_plain_dos_name(program) ? program : "The sibling program");
    ui::save_window(missing_program_screen_window);
    ui::error_box(text);
    wait_and_show(missing_program_screen_window);
}

} // namespace

const char* sibling_program_for(int function_code) {
    return served_by_first_program(function_code) ? first_sibling_program : second_sibling_program;
}

char current_drive_letter() {
    // An empty directory counts as drive C, so neither the loading notice nor the request for
    // another disk appears.
    const std::string here = platform::current_directory();
    return here.empty() ? hard_disk_drive : here[0];
}

void file_not_found_box(int window, const char* program) {
    char program_line[missing_box_width - 1]; // the box holds 26 characters a row
    std::snprintf(program_line, sizeof program_line,
                  core::program_text_of(core::program_text::missing_program), program);
    const char* lines[7];
    int count = 0;
    lines[count++] = "";
    lines[count++] = missing_lines[0];
    lines[count++] = program_line;
    if (current_drive_letter() != hard_disk_drive) lines[count++] = missing_lines[1];
    lines[count++] = "";
    lines[count++] = missing_lines[2];
    lines[count++] = "";
    // The two extra rows are the top and bottom lines. On drive C there are 6 text lines and a
    // height of 8; on another drive the disk request makes it 7 and 9, which also fills the lines
    // array.
    const int height = count + 2;
    const std::uint8_t attr = ui::colours.attr_warning;
    const int x = missing_box_x, y = missing_box_y, width = missing_box_width;

    ui::beep(1);
    ui::save_window(window);
    ui::draw_hline_attr(window, x, y, attr, width, 0xC9, 0xCD, 0xBB);
    for (int i = 0; i < count; ++i) {
        ui::draw_hline_attr(window, x, y + 1 + i, attr, width, 0xBA, ' ', 0xBA);
        char centred[missing_box_width];
        ui::centre_text(lines[i], centred, width - 2);
        ui::put_text(window, x + 1, y + 1 + i, centred);
    }
    ui::draw_hline_attr(window, x, y + height - 1, attr, width, 0xC8, 0xCD, 0xBC);
    ui::draw_shadow(window, x, y, width, height);
    ui::clear_key_line(window);
    ui::show_window(window);
}

void launch_subprogram(int function_code) {
    // The accepted codes are 1 to 255; outside them the call returns with nothing checked, written
    // or shown.
    if (function_code <= 0 || function_code > 0xFF) return; // 0 would write a data file
    model::normalise_channel_ids();
    const char* program = sibling_program_for(function_code);
    if (!programs_present(function_code, program)) return;

    ui::save_window(launch_screen_window);
    // Too little room ends the launch before the state file is touched. The saved screen comes
    // back and critical_error is cleared, so that it does not linger after the refusal.
    if (ui::check_free_space(current_drive_letter(), launch_free_bytes) != 0) {
        ui::show_window(launch_screen_window);
        core::program.critical_error = 0;
        return;
    }
    show_loading_notice(function_code);

    auto& p = core::program;
    // Both fields are set before the write, since the state file is what the sibling gets to see.
    // If the write fails, subprogram_started is taken back and the session goes on.
    p.subprogram_started = 1;
    p.sibling_byte_52 = 0;
    if (files::write_image_file(files::state_file_name, function_code) !=
        files::file_result::done) {
        // Without its state the sibling program would lose the session.
        p.subprogram_started = 0;
        ui::show_window(launch_screen_window);
        return;
    }
    ui::drop_window(launch_screen_window);
    release_program();
    ui::restore_cursor_shape();
    ui::set_cursor(0, 0);

    // On success this call does not return. Whatever follows is the path of a failed start, with
    // messages and windows already released.
    platform::exec_overlay(program, {});

    clear_screen_for_failure();
    start_again(program);
}

int read_state_file_after_handover(const char* name) {
    const int result = files::read_image_file(name, true);
    // Without the variable this is an ordinary start and the result of the read is passed on
    // unchanged. With it the box is shown whatever that result was.
    const char* failed = std::getenv(failed_start_variable);
    if (failed == nullptr) return result;
    // The name is copied because the pointer from getenv need not stay valid once the variable is
    // removed. Removing it keeps programs started later from inheriting the report.
    const std::string program = failed;
    ::unsetenv(failed_start_variable);
    show_failed_start(program.c_str());
    return result;
}

} // namespace menus
