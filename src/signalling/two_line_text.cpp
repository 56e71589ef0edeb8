/*
 * Edits a 64-byte text in the radio image as two lines, either through one field over both rows or
 * through a field for the second row alone. Each pass of the loop redraws from the image, copies
 * the bytes into a local field buffer, runs the field and acts on ui::keyboard.command_code. Only
 * Enter writes the buffer back, so leaving a field any other way drops what was typed in it. The
 * current line is kept in two_line_text.line, which each opening sets to 0.
 */
#include "signalling/two_line_text.hpp"

#include <algorithm>
#include <cstring>

#include "model/image_layout.hpp"
#include "model/radio.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace signalling {
namespace {

constexpr std::uint8_t empty_byte = 0xFF;
constexpr int bracket_cells = 34;
constexpr int bracket_offset = 2;

constexpr int editor_help_context = 12;
constexpr int editor_help_topic = 265; // a topic whose screens take lower-case text
constexpr int screen_window = 52;      // the screen under the editor
constexpr int editor_window = 53;

// Points into the live image, so writes through it take effect at once.
std::uint8_t* image_text() {
    return &model::radio.image[model::two_line_text];
}

// One line for the screen: 0xFF ends it; bytes that would end or expand the
// line of put_text_cells show as spaces.
void put_line(int window, int x, int y, const std::uint8_t* line) {
    // The zeroed extra cell keeps the text terminated even when the line fills all its cells.
    char text[two_line_text_line_cells + 1] = {};
    for (int i = 0; i < two_line_text_line_cells && line[i] != empty_byte; ++i) {
        const std::uint8_t c = line[i];
        text[i] = (c == 0 || c == '\t' || c == '\n') ? ' ' : static_cast<char>(c);
    }
    ui::put_text_cells(window, x, y, two_line_text_line_cells, text);
}

// The field text of count image bytes: up to the first 0xFF, NUL-terminated.
void field_text_of(const std::uint8_t* bytes, std::size_t count, char* out) {
    // out needs count + 1 bytes. The memset clears the whole rest of the buffer, including the
    // terminator: with count 64 and 10 characters found it zeroes out[10] to out[64].
    std::size_t n = 0;
    while (n < count && bytes[n] != empty_byte) {
        out[n] = static_cast<char>(bytes[n]);
        ++n;
    }
    std::memset(out + n, 0, count + 1 - n);
}

// Writes what the field holds over count image bytes: the text up to its end,
// then spaces; zero and 0xFF bytes become spaces.
void store_field_text(const char* text, std::size_t count, std::uint8_t* bytes) {
    // Padding with spaces rather than 0xFF keeps later bytes readable, because field_text_of stops
    // at the first 0xFF. For count 64 the text "AB" is stored as those two letters and 62 spaces.
    const std::size_t length = ui::field_length(static_cast<int>(count), text);
    for (std::size_t i = 0; i < count; ++i) {
        const auto c = static_cast<std::uint8_t>(i < length ? text[i] : ' ');
        bytes[i] = (c == 0 || c == empty_byte) ? ' ' : c;
    }
}

void draw_editor() {
    ui::save_window(editor_window);
    ui::copy_window(editor_window, screen_window);
    show_two_line_text(editor_window, two_line_editor_column, two_line_editor_row, true);
    ui::show_window(editor_window);
}

// The field must lie exactly on the text show_two_line_text draws, so both use the same column and
// row constants.
constexpr int field_x = two_line_editor_column + two_line_text_column;
constexpr int field_y = two_line_editor_row + two_line_first_text_row;

// Edits line 0 as the wrapping two-row field of all 64 characters; returns
// the field editor's result.
int edit_both_lines() {
    char text[two_line_text_size + 1];
    field_text_of(image_text(), two_line_text_size, text);
    const int result = ui::edit_clearable_long_field(field_x, field_y, ui::colours.attr_dialog,
                                                     static_cast<int>(two_line_text_size),
                                                     ui::field_type::long_text, text);
    // Both tests are needed: another command, or a result of -1, leaves the image bytes as they
    // were.
    if (ui::keyboard.command_code == ui::command::enter && result != -1)
        store_field_text(text, two_line_text_size, image_text());
    return result;
}

// Loads and stores only the second half of the text, so the first line's bytes are not touched.
void edit_second_line() {
    constexpr std::size_t cells = two_line_text_line_cells;
    char text[cells + 1];
    field_text_of(image_text() + cells, cells, text);
    const int result =
        ui::edit_clearable_field(field_x, field_y + 1, ui::colours.attr_dialog,
                                 static_cast<int>(cells), ui::field_type::long_text, text);
    if (ui::keyboard.command_code == ui::command::enter && result != -1)
        store_field_text(text, cells, image_text() + cells);
}

} // namespace

void show_two_line_text(int window, int column, int row, bool with_key_help,
                        const std::uint8_t* text64) {
    ui::draw_titled_box(window, column, row, two_line_box_width, two_line_box_height,
                        two_line_box_title);
    // The brackets go first so that they cannot overwrite text in cells they share.
    for (int line = 0; line < 2; ++line) {
        const int y = row + two_line_first_text_row + line;
        ui::draw_bracket_line(window, column + bracket_offset, y, bracket_cells,
                              ui::line_patterns::brackets, false);
        put_line(window, column + two_line_text_column, y,
                 text64 + line * two_line_text_line_cells);
    }
    if (with_key_help) ui::show_key_help(window, two_line_key_help_normal, two_line_key_help_shift);
}

void show_two_line_text(int window, int column, int row, bool with_key_help) {
    show_two_line_text(window, column, row, with_key_help, image_text());
}

// Gives a blank text a single form. A field cleared with Enter is stored as 64 spaces and becomes
// 64 bytes of 0xFF here; one other character anywhere, a zero byte included, leaves all 64 bytes
// unchanged. text64 must point to 64 writable bytes.
void normalise_two_line_text(std::uint8_t* text64) {
    const bool blank = std::all_of(text64, text64 + two_line_text_size,
                                   [](std::uint8_t c) { return c == ' ' || c == empty_byte; });
    if (blank) std::memset(text64, empty_byte, two_line_text_size);
}

void two_line_text_editor() {
    core::program.help_context = editor_help_context;
    core::program.help_topic = editor_help_topic;
    two_line_text.line = 0;
    ui::field_editor.space_cycles = 0; // Space is a character of the text
    // Taken once before the first draw, since each redraw and the exit both start from this copy.
    ui::save_window(screen_window);
    for (;;) {
        draw_editor();
        int result = -1;
        if (two_line_text.line == 0)
            result = edit_both_lines();
        else
            edit_second_line();

        switch (ui::keyboard.command_code) {
            case ui::command::enter:
                if (two_line_text.line == 0)
                    two_line_text.line = result > two_line_text_line_cells ? 0 : 1;
                else
                    two_line_text.line = 0;
                // Runs after the field has stored its padded text, so that the next pass loads a
                // cleared text as empty instead of as spaces.
                normalise_two_line_text(image_text());
                break;
            case ui::command::up:
            case ui::command::down:
                // With two lines, Up and Down both simply switch to the other one.
                two_line_text.line = 1 - two_line_text.line;
                break;
            case ui::command::escape:
            case ui::command::alt_alone:
                // Only the screen is put back; text stored by an earlier Enter stays in the image.
                ui::show_window(screen_window);
                return;
            default:
                break;
        }
    }
}

} // namespace signalling
