/*
 * Leaves the terminal to the DOS command processor and takes the screen back when that ends.
 * dos_shell() saves the present screen first, shows a boxed notice, runs the processor and then
 * returns to the start directory. The status of the run decides the rest: after a failed start the
 * saved screen comes back with an error box over it, otherwise the saved copy is dropped. Either
 * way command_code is left as Esc, which closes the menu bar.
 */
#include "menus/dos_shell.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/text/messages.hpp"
#include "core/text/program_texts.hpp"
#include "platform/dos.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/command.hpp"
#include "ui/cursor.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace menus {
namespace {

constexpr int frame_column = 20;
constexpr int frame_rows = 5;
constexpr int text_limit = 50;
constexpr std::uint8_t plain_attribute = 0x07;
constexpr std::size_t path_cells = 42; // the text width of the error box

void draw_notice() {
    const int w = dos_shell_window;
    const char* text = core::message_text(dos_shell_message);
    // Text counts for at most 50 cells, plus 6 for frame and margin: 30 characters give a box of
    // 36 with 34 inside. The widest inside is 54, which fits the 57 bytes of the centred buffer.
    const int width = std::min(static_cast<int>(std::strlen(text)), text_limit) + 6;
    ui::clear_window_chars(w, 0);
    ui::fill_window_attrs(w, plain_attribute);
    ui::draw_hline(w, frame_column, 0, width, 0xC9, 0xCD, 0xBB);
    for (int row = 1; row < frame_rows - 1; ++row)
        ui::draw_hline(w, frame_column, row, width, 0xBA, ' ', 0xBA);
    ui::draw_hline(w, frame_column, frame_rows - 1, width, 0xC8, 0xCD, 0xBC);
    char centred[text_limit + 7];
    char cut[text_limit + 1] = {};
    std::strncpy(cut, text, text_limit);
    ui::centre_text(cut, centred, width - 2);
    ui::put_text(w, frame_column + 1, 2, centred);
}

// Back in the directory the program was started in.
void return_to_start_directory() {
    const char* start = core::program.startup_dir.data();
    // The drive is set before the directory, since a DOS directory change does not switch drives.
    // A is drive 0, so C gives 2.
    if (start[0] >= 'A' && start[0] <= 'Z') platform::set_current_drive(start[0] - 'A');
    platform::change_directory(start);
}

// The error box over the screen the shell was asked from, naming the shell;
// a path too long for the box keeps its end, which names the program.
void report_shell_not_started() {
    const std::string path = platform::command_processor_path();
    std::string shown = path;
    // A path of 50 characters becomes the dots and its last 39, exactly 42 cells.
    if (shown.size() > path_cells) shown = "..." + path.substr(path.size() - (path_cells - 3));
    ui::show_window(dos_shell_screen_window);
    ui::save_window(dos_shell_screen_window);
    ui::error_box_two(core::program_text_of(core::program_text::shell_not_started), shown.c_str());
    ui::wait_key();
    ui::show_window(dos_shell_screen_window);
}

} // namespace

void dos_shell() {
    ui::save_window(dos_shell_screen_window);
    ui::save_window(dos_shell_window);
    draw_notice();
    ui::show_window(dos_shell_window);
    ui::set_cursor(0, frame_rows);
    ui::restore_cursor_shape();
    const int status = platform::run_command_processor();
    ui::hide_cursor();
    return_to_start_directory();
    if (status == platform::command_processor_not_started)
        report_shell_not_started();
    else
        ui::drop_window(dos_shell_screen_window);
    ui::keyboard.command_code = ui::command::escape;
}

} // namespace menus
