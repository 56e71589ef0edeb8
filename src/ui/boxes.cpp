/*
 * Draws the program's message dialogs into a snapshot of the screen and then shows the result in
 * one step. Most of the functions only choose geometry, colours and lines and leave the drawing to
 * show_box; path_error_box and message_list_box do their own, for a bracket field and a computed
 * size. Versions that take message numbers turn them into texts and pass these to the versions
 * that take texts, where null stands for an absent line. Every box is drawn in window 5, so that
 * window carries one box at a time.
 */
#include "ui/boxes.hpp"

#include <algorithm>
#include <cstring>

#include "core/text/messages.hpp"
#include "core/text/program_texts.hpp"
#include "platform/video.hpp"
#include "ui/colours.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_line.hpp"
#include "ui/sound.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace ui {
namespace {

constexpr int screen_width = platform::screen_columns;

// The texts of the critical-error box read also when no language file is
// loaded: a start without VORTAN.LNG ends in writing the settings file, which
// may meet a write-protected disk.
struct builtin_box_text {
    int message;
    core::program_text text;
};
// These five numbers cover what critical_error_box can show, heading and closing line included. A
// message added to that box needs an entry here too, or it has no text before a language file is
// loaded.
constexpr builtin_box_text builtin_box_texts[] = {
    {box_message::error_heading, core::program_text::box_error_heading},
    {box_message::write_protected, core::program_text::box_write_protected},
    {box_message::not_enough_space, core::program_text::box_disk_full},
    {box_message::disk_not_ready, core::program_text::box_not_ready},
    {box_message::closing_line, core::program_text::box_closing_line},
};

const char* box_text(int message) {
    // Once a language file is loaded its texts win. Before that, a number outside the table, such
    // as 118, still goes on to message_text.
    if (!core::message_table.loaded)
        for (const builtin_box_text& b : builtin_box_texts)
            if (b.message == message) return core::program_text_of(b.text);
    return core::message_text(message);
}

// Turns no_message into a null text, which put_centred skips and which notice_box, progress_box
// and error_box_two take as a request for a box one row shorter. error_box(int) does not pass
// through here and needs a real message number.
const char* text_of(int message) {
    return message == no_message ? nullptr : box_text(message);
}

// Flips bit 7, the blink bit of a text-mode attribute: 0x7F gives 0xFF. A colour that already
// blinks turns steady, so the text still differs from its frame.
std::uint8_t blinking(std::uint8_t attr) {
    return static_cast<std::uint8_t>(attr ^ 0x80);
}

// One line centred in width cells from column x.
void put_centred(int window, int x, int y, int width, std::uint8_t attr, const char* text) {
    if (!text) return;
    char line[screen_width + 1];
    // The width is capped because line has room for one screen row and its NUL.
    centre_text(text, line, std::min(width, screen_width));
    put_text_attr(window, x, y, attr, line);
}

struct box_line {
    int row;
    const char* text;
};

// In each box built here the text area is the inside of the frame: text_x is x + 1 and text_width
// is width - 2, as 19 and 44 give 20 and 42. Keep them in step when a box is moved or resized.
struct box_geometry {
    int x, y, width, height;
    std::uint8_t frame_attr, text_attr;
    int text_x, text_width; // where the lines are centred
    int beeps;
    bool clear_key_line;
};

// Draws the frame and its lines into window 5 and shows it, then beeps.
void show_box(const box_geometry& box, const box_line* lines, int count) {
    // The snapshot comes first because the box is drawn over it and the rest of the screen must
    // stay visible around it. The beep comes last, when the box is already on the screen.
    save_window(box_window);
    draw_box(box_window, box.x, box.y, box.width, box.height, box.frame_attr);
    for (int i = 0; i < count; ++i)
        put_centred(box_window, box.text_x, lines[i].row, box.text_width, box.text_attr,
                    lines[i].text);
    if (box.clear_key_line) clear_key_line(box_window);
    show_window(box_window);
    if (box.beeps) beep(box.beeps);
}

} // namespace

void clear_key_line(int window) {
    if (!window_holds_snapshot(window)) return;
    set_cell_attrs(window, 0, key_line_row, colours.attr_menubar, screen_width);
    put_text_cells(window, 0, key_line_row, screen_width, "");
}

void notice_box(const char* text_1, const char* text_2) {
    const std::uint8_t attr = colours.attr_dialog;
    // With the top edge on row 8, five rows end at 12 and six at 13, so one empty row is left
    // under the last text in both cases.
    const box_geometry box{19, 8, 44, text_2 ? 6 : 5, attr, blinking(attr), 20, 42, 0, true};
    const box_line lines[] = {{10, text_1}, {11, text_2}};
    show_box(box, lines, 2);
}
void notice_box(int message_1, int message_2) {
    notice_box(text_of(message_1), text_of(message_2));
}

// Unlike notice_box, leaves the key line as the snapshot has it, so its texts stay in view while
// the work runs.
void progress_box(const char* text_1, const char* text_2) {
    const std::uint8_t attr = colours.attr_dialog;
    const box_geometry box{21, 8, 40, text_2 ? 6 : 5, attr, blinking(attr), 22, 38, 0, false};
    const box_line lines[] = {{10, text_1}, {11, text_2}};
    show_box(box, lines, 2);
}
void progress_box(int message_1, int message_2) {
    progress_box(text_of(message_1), text_of(message_2));
}

void notice_box_wait(const char* text_1, const char* text_2) {
    const std::uint8_t attr = colours.attr_dialog;
    // The height stays 6 even without a second text, and the text shares the frame's attribute
    // instead of the blinking one.
    const box_geometry box{20, 8, 40, 6, attr, attr, 21, 38, 1, true};
    const box_line lines[] = {{10, text_1}, {11, text_2}};
    show_box(box, lines, 2);
    wait_key();
}
void notice_box_wait(int message_1, int message_2) {
    notice_box_wait(text_of(message_1), text_of(message_2));
}

void error_box(const char* text) {
    const std::uint8_t attr = colours.attr_warning;
    const box_geometry box{20, 8, 46, 9, attr, attr, 21, 44, 2, true};
    const box_line lines[] = {{10, box_text(box_message::error_heading)},
                              {12, text},
                              {14, box_text(box_message::closing_line)}};
    show_box(box, lines, 3);
}
void error_box(int message) {
    error_box(box_text(message));
}

void error_box_two(const char* text_1, const char* text_2) {
    const std::uint8_t attr = colours.attr_warning;
    // A second text moves the closing line from row 14 to 15 and the height from 9 to 10. Without
    // one, the null entry for row 13 is skipped and the rows match those of error_box.
    const int last_text_row = text_2 ? 13 : 12;
    const box_geometry box{20, 8, 44, text_2 ? 10 : 9, attr, attr, 21, 42, 2, true};
    const box_line lines[] = {{10, box_text(box_message::error_heading)},
                              {12, text_1},
                              {13, text_2},
                              {last_text_row + 2, box_text(box_message::closing_line)}};
    show_box(box, lines, 4);
}
void error_box_two(int message_1, int message_2) {
    error_box_two(text_of(message_1), text_of(message_2));
}

void fixed_warning_box() {
    const std::uint8_t attr = colours.attr_warning;
    const box_geometry box{20, 7, 42, 10, attr, attr, 21, 40, 2, false};
    const box_line lines[] = {{9, core::message_text(box_message::warning_heading)},
                              {10, core::message_text(box_message::port_warning_1)},
                              {11, core::message_text(box_message::port_warning_2)},
                              {12, core::message_text(box_message::closing_line)}};
    show_box(box, lines, 4);
}

void path_error_box(const char* path) {
    const std::uint8_t attr = colours.attr_warning;
    save_window(box_window);
    draw_box(box_window, 20, 8, 48, 9, attr);
    put_centred(box_window, 21, 10, 46, attr, core::message_text(box_message::warning_heading));
    put_centred(box_window, 21, 11, 46, attr, core::message_text(box_message::path_error));
    put_centred(box_window, 21, 12, 46, attr, core::message_text(box_message::closing_line));
    // The path in a bracket field of 30 cells: "[", 28 characters, "]".
    constexpr int field_cells = 28;
    // Two brackets, 28 characters and the NUL make 31 bytes, with the closing bracket at index 29.
    char field[field_cells + 3];
    std::memset(field, ' ', sizeof field);
    field[0] = '[';
    field[field_cells + 1] = ']';
    field[field_cells + 2] = '\0';
    // Copied without its NUL, so the spaces set above pad a short path: 7 characters leave 21
    // blanks before the bracket. A longer path is cut after 28 characters, and a null path shows
    // an empty field.
    if (path) std::memcpy(field + 1, path, std::min(std::strlen(path), std::size_t{field_cells}));
    put_text_attr(box_window, 28, 14, attr, field);
    show_window(box_window);
    beep(2);
}

// Code 0, with no error latched, draws nothing. The latch itself is not cleared here.
void critical_error_box(int latched_code) {
    if (latched_code == 1)
        error_box_two(box_message::write_protected, box_message::not_enough_space);
    else if (latched_code == 2 || latched_code == 3)
        error_box(box_message::disk_not_ready);
}

void message_list_box(const message_list& list) {
    const int heading_message = list.heading == list_heading::error ? box_message::error_heading
                                : list.heading == list_heading::warning
                                    ? box_message::warning_heading
                                    : no_message;
    int widest = widest_message(list.messages, list.count);
    if (heading_message != no_message)
        widest =
            std::max(widest, static_cast<int>(std::strlen(core::message_text(heading_message))));
    if (list.closing_line)
        widest = std::max(
            widest, static_cast<int>(std::strlen(core::message_text(box_message::closing_line))));
    // The frame and one blank cell on each side add four. A widest text of 50 gives a width of 54
    // and, centred on 80 columns, x = 13.
    int width = std::max(widest + 4, 44);
    int x = list.centred ? (screen_width - width) / 2 : list.x;
    // A box always keeps room for its frame and a few characters of text.
    constexpr int narrowest = 8;
    // Limiting x before the width leaves at least 8 columns for the box, so width - 4 stays
    // positive when it serves as a character count below. A box wider than the screen starts at
    // column 0 and is cut to fit.
    x = std::clamp(x, 0, screen_width - narrowest);
    width = std::min(width, screen_width - x);

    // For y = 5 with a heading, three messages and a closing line: heading on row 7, messages on 9
    // to 11, closing line on 13, bottom edge on 15, height 11.
    int row = list.y + 2;
    const int heading_row = row;
    if (heading_message != no_message) row += 2;
    const int first_message_row = row;
    row += list.count;
    const int closing_row = row + 1;
    // One empty row before the bottom edge, as in the fixed boxes.
    const int bottom_row = list.closing_line ? closing_row + 2 : row + 1;
    const int height = bottom_row + 1 - list.y;

    // Both snapshots are taken before anything is drawn: list.window keeps the old screen for the
    // way back while window 5 receives the box. The two must therefore be different windows.
    save_window(list.window);
    save_window(box_window);
    draw_box(box_window, x, list.y, width, height, list.attr);
    if (heading_message != no_message)
        put_centred(box_window, x + 1, heading_row, width - 2, list.attr,
                    core::message_text(heading_message));
    // Rows from the key line down get no message, so a list that is too long loses its last
    // entries.
    for (int i = 0; i < list.count && first_message_row + i < key_line_row; ++i) {
        // Zero-filled because strncpy adds no NUL when it cuts a text at width - 4 characters.
        char line[screen_width + 1] = {};
        std::strncpy(line, core::message_text(list.messages[i]),
                     static_cast<std::size_t>(width - 4));
        put_text_attr(box_window, x + 2, first_message_row + i, list.attr, line);
    }
    if (list.closing_line && closing_row < key_line_row)
        put_centred(box_window, x + 1, closing_row, width - 2, list.attr,
                    core::message_text(box_message::closing_line));
    clear_key_line(box_window);
    show_window(box_window);
    wait_key();
    if (list.keep)
        drop_window(list.window);
    else
        show_window(list.window);
}

} // namespace ui
