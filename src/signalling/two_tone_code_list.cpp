/*
 * Walks a cursor over a table of two-tone codes and edits one cell at a time. Each pass of the
 * loop sets the help numbers, redraws the table from the image, reads one field or command and
 * applies it to the cursor or the image. The cursor lives in two_tone_editor, so it outlasts both
 * a pass and a closing of the list. Typed text reaches the image only on Enter, through the stores
 * of two_tone_codes, which keep the parts of an entry consistent. Eight-channel models get a
 * single entry whose name cannot be edited.
 */
#include "signalling/two_tone_code_list.hpp"

#include <cstdio>

#include "core/text/messages.hpp"
#include "model/model_table.hpp"
#include "signalling/two_tone_codes.hpp"
#include "signalling/two_tone_five_tone_forms.hpp"
#include "signalling/two_tone_settings.hpp"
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

// These differ from the settings editor's windows 74 and 75, because that editor is still inside
// its loop while the list runs and needs its saved screen afterwards.
constexpr int under_window = 76;
constexpr int list_window = 77;

constexpr int title_message = 337;
constexpr int box_column = 10;
constexpr int box_row = 6;
constexpr int box_width = 62;
// The full box covers rows 6 to 20 with entries on rows 10 to 19; the short one covers rows 6 to
// 11 with its one entry on row 10.
constexpr int full_box_height = 15;
constexpr int eight_channel_box_height = 6;
constexpr int separator_row = 8;
constexpr int divider_columns[] = {43, 57};
constexpr int heading_row = 9;
constexpr int first_entry_row = 10;
// These columns must agree with the strings in draw_entry: a text starting at 11 puts the two
// digits at 12 and the name's bracket at 18, so the name itself starts at 19, the first x in
// columns.
constexpr int entry_text_column = 11;
constexpr int number_column = 12;
constexpr int name_bracket_column = 18;
constexpr int second_tone_bracket_column = 46;
constexpr int duration_bracket_column = 60;

constexpr std::int16_t help_context = 1240;
constexpr std::int16_t first_help_topic = 207;

// A heading: a message centred in its width, printed with its format.
struct heading {
    int message, width, column;
    const char* format;
};
constexpr heading headings[] = {
    {15, 4, 12, "%-4s"},   {338, 8, 19, " %-8s "},  {339, 6, 33, " %-6s "},
    {340, 6, 47, " %-6s"}, {341, 10, 58, " %-10s"},
};

// Where each column's value and field are, and what the field accepts.
struct column_description {
    int x;
    int cells;
    int field_type;
    bool space_steps; // Space and Shift+Space end the field
};
// Indexed by the code_column constants, so the order of the rows must follow them.
constexpr column_description columns[code_columns] = {
    {19, 8, ui::field_type::name, false},
    {33, 6, ui::field_type::digits_space, false},
    {47, 6, ui::field_type::digits_space, false},
    {61, 3, ui::field_type::decimal, true},
};

bool eight_channel() {
    return model::is_eight_channel_model();
}

int entries_shown() {
    return eight_channel() ? 1 : two_tone_code_count;
}

auto& state() {
    return two_tone_editor;
}

// A word of 10000 gives "1000.0"; one outside the range gives an empty text. An empty cell
// therefore does not prove that the tone is unset, since code_tones_set counts any word but
// 0xFFFF.
void tone_text(int entry, int which, char* out, std::size_t size) {
    const std::uint16_t word = code_tone(entry, which);
    out[0] = '\0';
    if (word >= lowest_two_tone_word && word <= highest_two_tone_word)
        std::snprintf(out, size, "%6.1f", word / 10.0);
}

void name_text(int entry, char* out) {
    read_image_text(two_tone_code_at(entry) + code_name, code_name_length, out);
}

// A column's value as the list shows it; the name field starts without its
// trailing spaces.
void column_text(int entry, int column, char* out, std::size_t size) {
    out[0] = '\0';
    switch (column) {
        case code_column::name:
            if (eight_channel())
                std::snprintf(out, size, "%s", "--------");
            else
                name_text(entry, out);
            return;
        case code_column::first_tone:
        case code_column::second_tone:
            // Columns 1 and 2 are tones 0 and 1 of the entry.
            return tone_text(entry, column - 1, out, size);
        default: {
            const int duration = code_duration_value(entry);
            // The 0 that store_code_tone leaves in a half-filled entry stays hidden, as does the
            // 0xFFFF of an empty one.
            if (duration <= longest_code_duration && code_tones_set(entry) == 2)
                std::snprintf(out, size, "%3d", duration);
            return;
        }
    }
}

void draw_headings() {
    for (const heading& h : headings) {
        char centred[16] = {};
        ui::centre_text(core::message_text(h.message), centred, h.width);
        char text[24];
        std::snprintf(text, sizeof text, h.format, centred);
        ui::put_text(list_window, h.column, heading_row, text);
    }
}

void draw_entry(int entry) {
    const int row = first_entry_row + entry;
    char text[48];
    std::snprintf(text, sizeof text, " %2d :  [        ]    [      ]Hz", entry + 1);
    ui::put_text(list_window, entry_text_column, row, text);
    ui::put_text(list_window, second_tone_bracket_column, row, "[      ]Hz ");
    ui::put_text(list_window, duration_bracket_column, row, "[   ]ms ");
    // The values go over the blank cells between the brackets, so the bracket strings must already
    // be drawn; the other way round they would wipe the values.
    for (int column = 0; column < code_columns; ++column) {
        column_text(entry, column, text, sizeof text);
        ui::put_text(list_window, columns[column].x, row, text);
    }
}

void show_key_help_for(int entry, int column) {
    const bool no_field = eight_channel() && column == code_column::name;
    const bool duration = column == code_column::duration;
    // Pair (14, 0) is for cells that take no value at the moment: the eight-channel name, and a
    // duration whose entry still lacks a tone.
    if (no_field || (duration && code_tones_set(entry) < 2))
        ui::show_key_help(list_window, 14, 0);
    else if (duration)
        ui::show_key_help(list_window, 10, 4);
    else
        ui::show_key_help(list_window, 13, 0);
}

void draw_list() {
    const int entry = state().code_entry;
    const int column = state().code_column;
    const int height = eight_channel() ? eight_channel_box_height : full_box_height;
    begin_editor_picture(list_window, under_window);
    ui::draw_titled_box(list_window, box_column, box_row, box_width, height, title_message);
    // The dividers start two rows below the top of the box (8 against 6), hence height - 2: 13 for
    // the full box and 4 for the short one.
    for (const int x : divider_columns)
        ui::draw_bracket_line(list_window, x, separator_row, height - 2,
                              ui::line_patterns::column_under_title, true);
    draw_headings();
    for (int n = 0; n < entries_shown(); ++n) draw_entry(n);
    const std::uint8_t select = ui::colours.attr_select;
    ui::set_cell_attrs(list_window, number_column, first_entry_row + entry, select, 2);
    // No field is opened on the eight-channel name, so the cursor is shown by highlighting the
    // eight dashes and both brackets, 10 cells from column 18.
    if (eight_channel() && column == code_column::name)
        ui::set_cell_attrs(list_window, name_bracket_column, first_entry_row + entry, select,
                           static_cast<int>(code_name_length) + 2);
    show_key_help_for(entry, column);
    ui::show_window(list_window);
}

// The store of the current column; false when it was refused.
bool store_column(int entry, int column, const char* text, int input_result) {
    switch (column) {
        case code_column::name:
            store_code_name(entry, text, input_result);
            return true;
        case code_column::first_tone:
        case code_column::second_tone:
            store_code_tone(entry, column - 1, text, input_result);
            return true;
        default:
            return store_code_duration(entry, text, input_result) == code_store::stored;
    }
}

// The duration of entry 9 is followed by the name of entry 0; on eight-channel models the cursor
// goes round the columns of entry 0.
void next_column_after_enter() {
    auto& s = state();
    if (s.code_column < code_column::duration) {
        ++s.code_column;
        return;
    }
    s.code_column = code_column::name;
    if (!eight_channel()) s.code_entry = (s.code_entry + 1) % two_tone_code_count;
}

// The step starts from the stored duration, not from digits typed into the field. Its result can
// be ignored, because step_code_duration has already shown the message when it refuses.
void step_column(int command) {
    const auto& s = state();
    if (eight_channel() && s.code_column == code_column::name) return ui::beep(1);
    if (s.code_column == code_column::duration) step_code_duration(s.code_entry, command);
}

void apply_command(int command, const char* text, int input_result) {
    auto& s = state();
    switch (command) {
        case ui::command::enter:
            // A result of -1 means that no field was open, so Enter just moves on. The store has
            // to come before the move, since it needs the entry and column the text was typed for.
            if (input_result != -1 &&
                !store_column(s.code_entry, s.code_column, text, input_result))
                return;
            return next_column_after_enter();
        // The four moving commands do not store the text of the field they leave. Going back adds
        // count - 1 rather than subtracting 1, so entry 0 becomes (0 + 9) % 10 = 9 and no negative
        // index arises.
        case ui::command::down:
            if (!eight_channel()) s.code_entry = (s.code_entry + 1) % two_tone_code_count;
            return;
        case ui::command::up:
            if (!eight_channel())
                s.code_entry = (s.code_entry + two_tone_code_count - 1) % two_tone_code_count;
            return;
        case ui::command::right:
            s.code_column = (s.code_column + 1) % code_columns;
            return;
        case ui::command::left:
            s.code_column = (s.code_column + code_columns - 1) % code_columns;
            return;
        default:
            if (is_step_command(command)) step_column(command);
            return;
    }
}

// Edits the current column, or reads a command where there is no field.
int read_column(char* text, std::size_t size, int& input_result) {
    const auto& s = state();
    // Kept apart from 0, which stands for an emptied field and makes the stores clear the value.
    input_result = -1;
    if (eight_channel() && s.code_column == code_column::name) return ui::read_command();
    const column_description& c = columns[s.code_column];
    column_text(s.code_entry, s.code_column, text, size);
    // store_code_name pads names to eight characters with spaces, which would otherwise fill the
    // whole field at the start of the edit.
    if (s.code_column == code_column::name) trim_trailing_spaces(text);
    // The flag sits in the shared field_editor and has to be set both ways before each edit: a 1
    // left over from the duration would still apply in a name, where a space is an ordinary
    // character.
    ui::field_editor.space_cycles = c.space_steps ? 1 : 0;
    input_result = ui::edit_clearable_field(c.x, first_entry_row + s.code_entry,
                                            ui::colours.attr_dialog, c.cells, c.field_type, text);
    return ui::keyboard.command_code;
}

} // namespace

void run_two_tone_code_list() {
    auto& s = state();
    // The entry kept from an earlier opening may be one that the current model does not show. The
    // range checks also protect the indexing of columns and of the image.
    if (eight_channel() || s.code_entry < 0 || s.code_entry >= two_tone_code_count)
        s.code_entry = 0;
    if (s.code_column < 0 || s.code_column >= code_columns) s.code_column = 0;
    // Saved once, ahead of the loop: draw_list builds each picture on this copy and the last line
    // puts it back. Saving inside the loop would capture the list itself.
    ui::save_window(under_window);
    for (;;) {
        core::program.help_context = help_context;
        // Topics 207 to 210, one for each column.
        core::program.help_topic = static_cast<std::int16_t>(first_help_topic + s.code_column);
        draw_list();
        char text[48] = {};
        int input_result = -1;
        const int command = read_column(text, sizeof text, input_result);
        // Tested before apply_command, so leaving from within a field discards its text.
        if (closes_editor(command)) break;
        apply_command(command, text, input_result);
    }
    ui::show_window(under_window);
}

} // namespace signalling
