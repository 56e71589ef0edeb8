/*
 * Shows the data files of the data directory in a scrolling list, previews the two-line text of
 * the selected one and either hands back its name or runs an operation on it. The names, their
 * count and the chosen name live in the shared file_dialogs, which build_file_list fills and sorts
 * before anything is drawn. The dialog then loops: draw, read a command, move the cursor or act.
 * Directory searches and file reads clear the critical error latch first and check it afterwards,
 * so an old error is not blamed on them.
 */
#include "files/file_list.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "core/text/program_texts.hpp"
#include "files/file_operations.hpp"
#include "files/image_file.hpp"
#include "model/feedback.hpp"
#include "platform/dos.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/key_line.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace files {
namespace {

constexpr std::size_t path_capacity = 128;

// The list box and the preview box below it.
constexpr int list_x = 57, list_y = 2, list_width = 18, list_height = 14;
constexpr int name_column = 59, first_name_row = 5, name_cells = 12;
constexpr int visible_rows = 10;
constexpr int arrow_column = 73;
constexpr std::uint8_t more_above = 0x1E, more_below = 0x1F;
constexpr int preview_x = 35, preview_y = 17, preview_width = 38, preview_height = 6;
constexpr int preview_text_column = 38, preview_line_cells = 32;
// Each text line between "[" at the box column + 2 and "]" at + 35.
constexpr int preview_bracket_offset = 2, preview_bracket_cells = 34;

// Key help of the list: (key, action) message pairs; the first only when
// there is more than one name to move between.
constexpr int key_help_pairs[][2] = {{35, 32}, {36, 44}, {41, 46}, {42, 47}};

// The position in the list: n the selected name, r its row on the screen.
struct list_cursor {
    // n is at least r, and r stays within 0-9, so top() is not negative. With n = 12 and r = 9 the
    // first name shown is number 3, counted from 0.
    int n = 0;
    int r = 0;
    int top() const { return n - r; }
};

bool report_latched() {
    const std::uint8_t latched = core::program.critical_error;
    // The latch is emptied before the report, so one error is not reported twice.
    core::program.critical_error = 0;
    if (latched == 0) return false;
    model::report_critical_error(latched);
    return true;
}

// Adds the names matching one extension; false after a critical error.
bool collect(const char* extension) {
    char pattern[path_capacity];
    // Four bytes are held back for the extension appended next, its dot included.
    build_file_path(core::program.data_dir.data(), "*", pattern, sizeof pattern - 4);
    std::strcat(pattern, extension);
    platform::find_data found;
    core::program.critical_error = 0;
    int result = platform::find_first(pattern, 0, found);
    if (report_latched()) return false;
    auto& d = file_dialogs;
    // The count is not reset here, so the names of several extensions add up. Matches beyond
    // max_listed_files are left out.
    for (; result == 0 && d.count < max_listed_files; result = platform::find_next(found)) {
        // Only names that Save writes back to the same file are offered.
        if (!is_plain_dos_name(found.name.c_str())) continue;
        auto& slot = d.names[static_cast<std::size_t>(d.count)];
        slot.fill('\0');
        std::strncpy(slot.data(), found.name.c_str(), slot.size() - 1);
        ++d.count;
    }
    // An error during the later searches also gives false, even though some names are already in
    // the table.
    return !report_latched();
}

void sort_names() {
    auto& d = file_dialogs;
    // Only the filled slots take part. The order is that of the character codes, so digits come
    // before letters.
    std::sort(d.names.begin(), d.names.begin() + d.count,
              [](const auto& a, const auto& b) { return std::strcmp(a.data(), b.data()) < 0; });
}

void compose_key_help(char* out, std::size_t capacity) {
    out[0] = '\0';
    // With a single name the first pair, for moving, is skipped.
    const std::size_t first = file_dialogs.count > 1 ? 0 : 1;
    for (std::size_t i = first; i < std::size(key_help_pairs); ++i) {
        char entry[ui::key_help_line_length + 1];
        std::snprintf(entry, sizeof entry, "%s:%s  ", core::message_text(key_help_pairs[i][0]),
                      core::message_text(key_help_pairs[i][1]));
        // The room left is worked out anew for each entry, so a long help text is cut at the
        // capacity rather than written past it.
        std::strncat(out, entry, capacity - std::strlen(out) - 1);
    }
}

// One 32-cell line of the two-line text: 0xFF ends it.
void put_comment_line(int window, int row, const std::uint8_t* line) {
    char text[preview_line_cells + 1] = {};
    // A zero byte becomes a space, since as a NUL it would hide the rest of the line.
    for (int i = 0; i < preview_line_cells && line[i] != 0xFF; ++i)
        text[i] = line[i] == 0 ? ' ' : static_cast<char>(line[i]);
    ui::put_text_cells(window, preview_text_column, row, preview_line_cells, text);
}

void draw_preview(int window, const char* name) {
    ui::draw_titled_box(window, preview_x, preview_y, preview_width, preview_height,
                        file_message::two_line_text_title);
    for (int line = 0; line < 2; ++line)
        ui::draw_bracket_line(window, preview_x + preview_bracket_offset, preview_y + 3 + line,
                              preview_bracket_cells, ui::line_patterns::brackets, false);
    std::uint8_t comment[comment_size];
    // read_file_comment leaves the buffer alone when it cannot read, so this fill makes such a
    // file show two empty lines.
    std::memset(comment, 0xFF, sizeof comment);
    read_file_comment(name, comment);
    put_comment_line(window, preview_y + 3, comment);
    put_comment_line(window, preview_y + 4, comment + preview_line_cells);
}

void draw_names(int window, const list_cursor& at) {
    const auto& d = file_dialogs;
    for (int row = 0; row < visible_rows; ++row) {
        const int index = at.top() + row;
        // Rows past the last name get an empty text, which blanks what the row showed before.
        const char* name = index < d.count ? d.names[static_cast<std::size_t>(index)].data() : "";
        const std::uint8_t attr = row == at.r ? ui::colours.attr_select : ui::colours.attr_dialog;
        ui::put_text_cells(window, name_column, first_name_row + row, name_cells, name);
        ui::set_cell_attrs(window, name_column, first_name_row + row, attr, name_cells);
    }
    const char above[2] = {static_cast<char>(at.top() > 0 ? more_above : ' '), '\0'};
    // With 15 names and top 4 the last visible index is 13, so the lower arrow shows; with top 5
    // it is 14, the last name, and the arrow goes.
    const char below[2] = {static_cast<char>(at.top() + visible_rows < d.count ? more_below : ' '),
                           '\0'};
    ui::put_text(window, arrow_column, first_name_row, above);
    ui::put_text(window, arrow_column, first_name_row + visible_rows - 1, below);
}

void draw_list(const list_cursor& at) {
    const int window = file_list_window + 1;
    ui::save_window(window);
    // Each redraw starts from the saved screen, so nothing of the previous pass remains. The
    // selected index must be valid, which is why an empty list is turned away before the dialog
    // starts.
    ui::copy_window(window, file_list_window); // the screen under the list
    ui::draw_titled_box(window, list_x, list_y, list_width, list_height, file_message::list_title);
    draw_names(window, at);
    draw_preview(window, file_dialogs.names[static_cast<std::size_t>(at.n)].data());
    char help[ui::key_help_line_length + 1];
    compose_key_help(help, sizeof help);
    ui::set_key_line(window, help, nullptr);
    ui::show_window(window);
}

void move_down(list_cursor& at) {
    if (at.n >= file_dialogs.count - 1) return;
    ++at.n;
    // Once the cursor is on the last row only n grows, which scrolls the list: n = 9, r = 9
    // becomes n = 10, r = 9, and top goes from 0 to 1.
    if (at.r < visible_rows - 1) ++at.r;
}

void move_up(list_cursor& at) {
    if (at.n == 0) return;
    --at.n;
    // On the first visible row r stays at 0 and the list scrolls down by one name instead.
    if (at.r > 0) --at.r;
}

void go_end(list_cursor& at) {
    const int count = file_dialogs.count;
    at.n = count - 1;
    // With 25 names this gives n = 24, r = 9 and top 15; with 4 names n = 3, r = 3 and top 0.
    at.r = count < visible_rows ? count - 1 : visible_rows - 1;
}

void page_up(list_cursor& at) {
    // The cursor keeps its row while a full page lies above: top 12 becomes 2. From top 7 it goes
    // to the very first name.
    if (at.top() > visible_rows - 1)
        at.n -= visible_rows;
    else
        at = list_cursor{};
}

void page_down(list_cursor& at) {
    const int count = file_dialogs.count;
    // A page is turned only if the one after it can be filled. With 25 names, top 0 goes to 10;
    // from there 24 < 30, so the next press goes to the end, with top 15.
    if (count < visible_rows || count - 1 < at.top() + 2 * visible_rows)
        go_end(at);
    else
        at.n += visible_rows;
}

// Moves of the cursor; false for a command that is no move.
bool move(list_cursor& at, int code) {
    // A move that is blocked at either end of the list still returns true, so the dialog does not
    // go on to treat the key as another command.
    switch (code) {
        case ui::command::f2:
        case ui::command::down:
            move_down(at);
            return true;
        case ui::command::up:
        case ui::command::previous_value:
            move_up(at);
            return true;
        case ui::command::page_up:
            page_up(at);
            return true;
        case ui::command::page_down:
            page_down(at);
            return true;
        case ui::command::home:
            at = list_cursor{};
            return true;
        case ui::command::end:
            go_end(at);
            return true;
        default:
            return false;
    }
}

// After a deletion: a list of at least two names is built again; otherwise
// the dialog closes.
bool list_after_deletion(int listed_before, list_cursor& at) {
    // Three names before the deletion leave two, and the list is rebuilt; two leave one, and the
    // dialog closes without searching the directory again.
    if (listed_before - 1 < 2 || !build_file_list()) {
        ui::keyboard.command_code = ui::command::escape;
        return false;
    }
    // The rebuilt list is shorter or differently filled, so the old position may no longer exist.
    at = list_cursor{};
    return true;
}

void close_list() {
    // This window holds the screen saved before the list was first drawn, so showing it removes
    // both boxes.
    ui::show_window(file_list_window);
}

} // namespace

bool build_file_list() {
    file_dialogs.count = 0;
    // A critical error has already been reported inside collect, so this exit shows no further
    // box, unlike the empty list below.
    for (const char* extension : listed_extensions)
        if (!collect(extension)) return false;
    if (file_dialogs.count == 0) {
        ui::save_window(ui::box_window + 1);
        ui::error_box(core::program_text_of(core::program_text::no_data_files));
        ui::wait_key();
        ui::show_window(ui::box_window + 1);
        return false;
    }
    sort_names();
    return true;
}

// Returns 1 only after a critical error. A file that cannot be opened or positioned gives 0 with
// the buffer unchanged, so the caller must fill the buffer beforehand. It needs room for
// comment_size bytes.
int read_file_comment(const char* name, std::uint8_t* buffer) {
    char path[path_capacity];
    build_file_path(core::program.data_dir.data(), name, path, sizeof path);
    core::program.critical_error = 0;
    const int handle = platform::dos_open(path, platform::open_mode::read);
    if (core::program.critical_error) {
        // An error can be latched although a handle was returned; it is closed here so that it
        // does not stay in use.
        if (handle >= 0) platform::dos_close(handle);
        report_latched();
        return 1;
    }
    if (handle < 0) return 0;
    // The read goes to a local copy, so data from a read that ended in a critical error does not
    // reach the caller.
    std::uint8_t comment[comment_size];
    long got = 0;
    if (platform::dos_seek(handle, comment_offset, SEEK_SET) == comment_offset)
        got = platform::dos_read(handle, comment, sizeof comment);
    platform::dos_close(handle);
    if (report_latched()) return 1;
    // A short read replaces only the bytes it delivered; the rest keep the caller's fill.
    if (got > 0) std::memcpy(buffer, comment, static_cast<std::size_t>(got));
    return 0;
}

int file_list_dialog(int kind) {
    if (!build_file_list()) return list_result::no_files;
    const ui::key_line_state screen_key_line = ui::key_line; // the list shows its own
    // Each way out after this point calls restore, or the list's key line would stay in force on
    // the screen beneath.
    const auto restore = [&] { ui::key_line = screen_key_line; };
    ui::save_window(file_list_window);
    list_cursor at;
    for (;;) {
        draw_list(at);
        const int code = ui::read_command();
        if (move(at, code)) continue;
        if (code == ui::command::escape) {
            close_list();
            restore();
            return list_result::escaped;
        }
        if (code == ui::command::alt_alone) {
            close_list();
            restore();
            return list_result::menu_left;
        }
        if (code != ui::command::enter) continue;

        auto& selected = file_dialogs.selected_name;
        // confirm_and_run receives only the kind, so the name has to be in the shared state before
        // the call.
        selected = file_dialogs.names[static_cast<std::size_t>(at.n)];
        if (kind == list_kind::pick_name) {
            close_list();
            restore();
            return list_result::done;
        }
        // Taken before the operation, because rebuilding the list resets the shared count.
        const int listed = file_dialogs.count;
        // A result other than 0 returns to the list with the cursor where it was.
        if (confirm_and_run(kind) != 0) continue;
        // Only a removal can keep the dialog open after success, and only while the rebuilt list
        // is worth showing; other operations close it with done.
        if (kind == list_kind::remove && ui::keyboard.command_code != ui::command::escape &&
            list_after_deletion(listed, at))
            continue;
        close_list();
        restore();
        return list_result::done;
    }
}

} // namespace files
