/*
 * Runs a form with three tones, a tone pair, two choices, a time and the way into the code list,
 * driven by the table rows. Each pass measures the layout, redraws the form, reads a field or a
 * bare command for the current row and applies it. Tones and the time are typed and stored on
 * Enter; the pair, the choices and also the time are stepped, which writes to the image at once.
 * The current row is kept in two_tone_editor, so the editor reopens where it was left.
 */
#include "signalling/two_tone_settings.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "model/radio.hpp"
#include "signalling/tone_windows.hpp"
#include "signalling/two_tone_code_list.hpp"
#include "signalling/two_tone_five_tone_forms.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/sound.hpp"
#include "ui/window.hpp"

namespace signalling {
namespace {

constexpr int under_window = 74;  // the screen the editor was opened on
constexpr int editor_window = 75; // the editor being drawn

constexpr int title_message = 328;
constexpr int off_message = 552;
constexpr int box_column = 20;
constexpr int box_row = 5;
constexpr int box_height = 12;
constexpr int label_column = 22;
constexpr int first_row = 8;
constexpr int tone_cells = 6;
constexpr int pair_cells = 3;
constexpr int time_cells = 3;
constexpr int longest_time = 300;

struct row_description {
    int label;
    const char* unit;
    int field_type; // -1: a stepped row or the code list, no field
    int key_help_normal, key_help_shift;
    std::int16_t help_context, help_topic;
};

// The position in this table is the row number used throughout, and for the first three rows it is
// also the tone number passed to tone_text and store_two_tone_tone_text.
constexpr row_description rows[two_tone_settings_rows] = {
    {329, "Hz", ui::field_type::digits_space, 19, 0, 124, 200},
    {330, "Hz", ui::field_type::digits_space, 19, 0, 124, 201},
    {331, "Hz", ui::field_type::digits_space, 19, 0, 124, 202},
    {332, "", -1, 16, 5, 124, 203},
    {333, "", -1, 16, 5, 124, 204},
    {334, "", -1, 16, 5, 124, 205},
    {335, "s", ui::field_type::decimal, 18, 4, 124, 206},
    {336, "", -1, 21, 0, 1240, 1000},
};

// These numbers must match the order of rows. Pair and choices have to stay next to each other,
// since draw_editor tests them as one range, and the tones must come before pair_row, which
// apply_command uses as their upper limit.
constexpr int time_row = 6;
constexpr int first_choice_row = 4;
constexpr int second_choice_row = 5;
constexpr int pair_row = 3;

// Tone pairs 2-7; 0 and 1 show nothing.
constexpr const char* tone_pair_texts[] = {"C-B", "C-A", "B-C", "B-A", "A-C", "A-B"};
// The lowest pair is subtracted to index the six texts, so the mask of the field must not let a
// value above 7 through.
constexpr int lowest_pair = 2, highest_pair = 7;

// Values 1, 2 and 0 reuse messages 329 to 331, the labels of the three tone rows, so a change to
// one of those texts shows up in both places.
constexpr ui::option_entry first_choices[] = {{1, 329}, {2, 330}, {0, 331}, {3, 556}};
constexpr int first_choice_count = 4;
// The order of stepping, which is not that of the option table: Space goes 0, 3, 1, 2 and back to
// 0.
constexpr int first_choice_cycle[first_choice_count] = {0, 3, 1, 2};
constexpr ui::option_entry second_choices[] = {{1, 554}, {2, 553}, {3, 556}};
constexpr int second_choice_count = 3;
constexpr int second_choice_cycle[second_choice_count] = {1, 2, 3};

int message_length(int message) {
    return static_cast<int>(std::strlen(core::message_text(message)));
}

// Brackets as wide as the longest option hold whichever one is chosen, and the form does not
// change width while the user steps.
int widest_option(const ui::option_entry* entries, int count) {
    int widest = 0;
    for (int i = 0; i < count; ++i) widest = std::max(widest, message_length(entries[i].message));
    return widest;
}

// Cells between the brackets of a row (0: no brackets).
int field_cells(int row) {
    switch (row) {
        case pair_row:
            return pair_cells;
        case first_choice_row:
            return widest_option(first_choices, first_choice_count);
        case second_choice_row:
            return widest_option(second_choices, second_choice_count);
        case time_row:
            // The cell shows either a number or the off message, so it takes the wider of the two.
            return std::max(time_cells, message_length(off_message));
        case two_tone_code_list_row:
            return 0;
        default:
            return tone_cells;
    }
}

// The time is typed in three cells even where its brackets are wider to make room for the off
// message.
int typed_cells(int row) {
    return row == time_row ? time_cells : tone_cells;
}

struct layout {
    int label_width = 0; // the longest label
    int value_column = 0;
    int box_width = 0;
};

// With a longest label of 20 and a widest value of 8 (six cells and "Hz"), value_column is 22 + 20
// + 4 = 46 and box_width is 20 + 8 + 9 = 37. The code list row counts for its label alone, as it
// has neither brackets nor a unit.
layout measure() {
    layout l;
    int widest_value = 0;
    for (int r = 0; r < two_tone_settings_rows; ++r) {
        l.label_width = std::max(l.label_width, message_length(rows[r].label));
        if (r != two_tone_code_list_row)
            widest_value = std::max(widest_value,
                                    field_cells(r) + static_cast<int>(std::strlen(rows[r].unit)));
    }
    l.value_column = label_column + l.label_width + 4;
    l.box_width = l.label_width + widest_value + 9;
    return l;
}

std::uint16_t time_value() {
    return model::read_word(model::radio.image, two_tone_time_word);
}

void tone_text(int tone, char* out, std::size_t size) {
    const std::uint16_t word =
        model::read_word(model::radio.image, two_tone_tone_entry_at(tone) + tone_frequency_word);
    // Only 0xFFFF counts as unset here; any other word is shown in tenths of a hertz, 10000 as
    // "1000.0".
    if (word == 0xFFFF)
        out[0] = '\0';
    else
        std::snprintf(out, size, "%6.1f", word / 10.0);
}

} // namespace

// The value of a row as the editor shows it (and as its field starts).
void two_tone_setting_text(int row, char* out, std::size_t size) {
    out[0] = '\0';
    switch (row) {
        case pair_row: {
            const int pair = read_option_field(tone_pair_field);
            if (pair >= lowest_pair) std::snprintf(out, size, "%s", tone_pair_texts[pair - 2]);
            return;
        }
        case first_choice_row:
            return ui::option_text(out, size, first_choices, first_choice_count,
                                   read_option_field(first_choice_field));
        case second_choice_row:
            return ui::option_text(out, size, second_choices, second_choice_count,
                                   read_option_field(second_choice_field));
        case time_row:
            if (time_value() == two_tone_time_off)
                std::snprintf(out, size, "%s", core::message_text(off_message));
            else if (std::snprintf(out, size, "%*d", field_cells(time_row), time_value()) < 0)
                out[0] = '\0';
            return;
        case two_tone_code_list_row:
            return;
        default:
            return tone_text(row, out, size);
    }
}

namespace {

// The text a field starts from: the shown value, fitted to the typed width.
void field_start_text(int row, char* out, std::size_t size) {
    // The shown number is right-aligned to the full bracket width. With an off message of five
    // characters, 30 is shown as three spaces and 30, which would not fit the three typed cells,
    // so it is formatted again as " 30".
    if (row == time_row && time_value() != two_tone_time_off)
        std::snprintf(out, size, "%*d", time_cells, time_value());
    else
        two_tone_setting_text(row, out, size);
}

void draw_row(const layout& l, int row) {
    char line[160];
    // Padding the label to the longest one lines up the brackets of all rows; the returned length
    // is where the brackets are appended.
    int used = std::snprintf(line, sizeof line, "%-*s", l.label_width,
                             core::message_text(rows[row].label));
    if (row != two_tone_code_list_row) {
        char brackets[96];
        ui::empty_brackets(brackets, sizeof brackets, field_cells(row), true);
        // An off time shows a word instead of a number, so the "s" after it is dropped.
        const bool unit_shown = row != time_row || time_value() != two_tone_time_off;
        std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used), "%s%s", brackets,
                      unit_shown ? rows[row].unit : "");
    }
    ui::put_text(editor_window, label_column, first_row + row, line);
    char value[96];
    two_tone_setting_text(row, value, sizeof value);
    // Drawn after the line, over the blank cells between its brackets.
    ui::put_text(editor_window, l.value_column, first_row + row, value);
}

void draw_editor(const layout& l, int current) {
    begin_editor_picture(editor_window, under_window);
    ui::draw_titled_box(editor_window, box_column, box_row, l.box_width, box_height, title_message);
    for (int r = 0; r < two_tone_settings_rows; ++r) draw_row(l, r);
    const std::uint8_t select = ui::colours.attr_select;
    ui::set_cell_attrs(editor_window, label_column, first_row + current, select, l.label_width);
    // These three rows open no field, so the cell itself is highlighted; starting one column early
    // and adding 2 takes in both brackets.
    if (current >= pair_row && current <= second_choice_row)
        ui::set_cell_attrs(editor_window, l.value_column - 1, first_row + current, select,
                           field_cells(current) + 2);
    ui::show_key_help(editor_window, rows[current].key_help_normal, rows[current].key_help_shift);
    ui::show_window(editor_window);
}

void set_help_numbers(int row) {
    core::program.help_context = rows[row].help_context;
    core::program.help_topic = rows[row].help_topic;
}

// The whole number at the start of text; a sign is taken, digits beyond any
// range are not.
long read_whole_number(const char* text) {
    while (*text == ' ') ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long value = 0;
    // The cap keeps value * 10 within a long however many digits follow, and 100000 is still far
    // above the longest time, so the caller treats it as too large.
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min(value * 10 + (*text - '0'), 100000L);
    return negative ? -value : value;
}

// One command of the editor on the current row.
void apply_command(int& row, int command, int input_result, const char* text) {
    switch (command) {
        case ui::command::enter:
            // Returns without moving on, so the form comes back with the code list row still
            // current.
            if (row == two_tone_code_list_row) return run_two_tone_code_list();
            // The stores run before the row advances, because the row says where the text belongs.
            // With a result of -1 nothing was typed and Enter only moves on; Up and Down move
            // without storing at all.
            if (input_result != -1 && row == time_row) store_two_tone_time_text(text);
            if (input_result != -1 && row < pair_row) store_two_tone_tone_text(row, text);
            row = (row + 1) % two_tone_settings_rows;
            return;
        case ui::command::down:
            row = (row + 1) % two_tone_settings_rows;
            return;
        case ui::command::up:
            row = (row + two_tone_settings_rows - 1) % two_tone_settings_rows;
            return;
        default:
            step_two_tone_setting(row, command);
            return;
    }
}

} // namespace

int read_option_field(const option_field& field) {
    return (model::radio.image[two_tone_option_byte] >> field.shift) & field.mask;
}

// Several settings share this one byte, so the bits outside the field are kept and a value too
// large for it is cut. With shift 2, mask 3 and value 1, a byte of 0xFF becomes 0xF3 | 0x04 =
// 0xF7.
void write_option_field(const option_field& field, int value) {
    auto& byte = model::radio.image[two_tone_option_byte];
    const int mask = field.mask << field.shift;
    byte = static_cast<std::uint8_t>((byte & ~mask) | ((value << field.shift) & mask));
}

// A text without a number reads as 0 and so ends up, with a beep, as the lowest tone.
void store_two_tone_tone_text(int tone, const char* text) {
    double hertz = read_hertz(text);
    if (hertz < lowest_two_tone_hertz || hertz > highest_two_tone_hertz) {
        hertz = std::clamp(hertz, lowest_two_tone_hertz, highest_two_tone_hertz);
        ui::beep(1);
    }
    // Adding 0.5 before the cast rounds to the nearest tenth: "288.57" gives 2886.2 and is passed
    // on as 2886.
    write_two_tone_tone(tone, static_cast<std::uint16_t>(hertz * 10.0 + 0.5));
}

void store_two_tone_time_text(const char* text) {
    long seconds = read_whole_number(text);
    // A text that doesn't start with a number also reads as 0, so an off message without a leading
    // number, confirmed unchanged, keeps the time off.
    if (seconds == 0) {
        model::write_word(model::radio.image, two_tone_time_word, two_tone_time_off);
        return;
    }
    // A negative number goes to the upper bound as well: both "-5" and "301" are stored as 300.
    if (seconds < 0 || seconds > longest_time) {
        seconds = longest_time;
        ui::beep(1);
    }
    model::write_word(model::radio.image, two_tone_time_word, static_cast<std::uint16_t>(seconds));
}

void step_two_tone_setting(int row, int command) {
    if (!is_step_command(command)) return;
    switch (row) {
        case pair_row:
            return write_option_field(tone_pair_field,
                                      ui::cycle_value(read_option_field(tone_pair_field),
                                                      lowest_pair, highest_pair, 1, command));
        case first_choice_row:
            // A value outside the cycle becomes 0 in either direction, unlike the second choice
            // below.
            return write_option_field(first_choice_field,
                                      step_in_cycle(read_option_field(first_choice_field),
                                                    first_choice_cycle, first_choice_count, command,
                                                    first_choice_cycle[0]));
        case second_choice_row: {
            // From a value outside the cycle, Space enters at the first choice, 1, and Shift+Space
            // at the last, 3.
            const int stranger = command == ui::command::f2
                                     ? second_choice_cycle[0]
                                     : second_choice_cycle[second_choice_count - 1];
            return write_option_field(second_choice_field,
                                      step_in_cycle(read_option_field(second_choice_field),
                                                    second_choice_cycle, second_choice_count,
                                                    command, stranger));
        }
        // Off lies between the two ends: Space goes from 300 to off and then to 1.
        case time_row:
            return model::write_word(
                model::radio.image, two_tone_time_word,
                static_cast<std::uint16_t>(step_wrapping_with_off(time_value(), 1, longest_time,
                                                                  two_tone_time_off, command)));
        // Tones and the code list have nothing to step, so the command leaves the image as it is.
        default:
            return;
    }
}

void run_two_tone_settings_editor() {
    // Taken before the first drawing, as the pictures are built on this copy and it is put back on
    // leaving.
    ui::save_window(under_window);
    // A reference into the shared state, so each move of the row is remembered for the next
    // opening.
    int& row = two_tone_editor.settings_row;
    if (row < 0 || row >= two_tone_settings_rows) row = 0;
    for (;;) {
        set_help_numbers(row);
        // Measured on each pass from the message texts, and shared by the drawing and the field so
        // that both use the same value column.
        const layout l = measure();
        draw_editor(l, row);
        char text[96] = {};
        int result = -1;
        int command = 0;
        if (rows[row].field_type >= 0) {
            field_start_text(row, text, sizeof text);
            // Set before each edit, because the code list uses the same flag and may have left it
            // at 0.
            ui::field_editor.space_cycles = 1;
            // The time can be off: emptied and Enter switches it off. A tone
            // always needs a value; emptied, it shows its old one again.
            const auto edit = row == time_row ? ui::edit_clearable_field : ui::edit_field;
            result = edit(l.value_column, first_row + row, ui::colours.attr_dialog,
                          typed_cells(row), rows[row].field_type, text);
            command = ui::keyboard.command_code;
        } else {
            command = ui::read_command();
        }
        // Comes before apply_command, so text in a field that is left with Esc or Alt is not
        // stored.
        if (closes_editor(command)) break;
        apply_command(row, command, result, text);
        // A quit requested while the command ran, the code list included, ends this editor as
        // well.
        if (core::program.quit_requested) break;
    }
    ui::show_window(under_window);
}

} // namespace signalling
