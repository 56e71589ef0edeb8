/*
 * Edits the frequencies of the tone symbols, which the image holds in tenths of a hertz and the
 * screen shows in whole hertz. Each pass of the loop redraws the table from the image, runs a
 * field on the current symbol and acts on the key that ended it. Typed and stepped values both go
 * through store_five_tone_hertz, which applies the limits and does the conversion. Moving away
 * with Up or Down stores nothing.
 */
#include "signalling/five_tone_frequencies.hpp"

#include <cstdio>
#include <cstring>

#include "model/radio.hpp"
#include "signalling/tone_windows.hpp"
#include "signalling/two_tone_five_tone_forms.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/sound.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace signalling {
namespace {

constexpr int under_window = 80;
constexpr int table_window = 81;

constexpr int title_message = 773;
constexpr int box_column = 10;
constexpr int box_row = 3;
constexpr int box_width = 18;
constexpr int box_height = 19;
// The columns follow from the row text: the symbol's digit is its second cell and the first blank
// inside the brackets its ninth, hence 12 and 19.
constexpr int row_text_column = 11;
constexpr int symbol_column = 12;
constexpr int value_column = 19;
constexpr int first_symbol_row = 6;
constexpr int value_cells = 4;
constexpr int key_help_normal = 19;
constexpr int blank_refused_message = 540;
constexpr std::int16_t help_context = 1250;
constexpr std::int16_t help_topic = 219;

// The division drops tenths: a stored 10005 reads as 1000 Hz.
int hertz_of(int symbol) {
    return model::read_word(model::radio.image, five_tone_nominal_at(symbol)) / 10;
}

// A value outside the limits gives an empty text, so the field opens blank instead of showing a
// number that could not be entered.
void value_text(int symbol, char* out, std::size_t size) {
    const int hertz = hertz_of(symbol);
    out[0] = '\0';
    if (hertz >= lowest_five_tone_hertz && hertz <= highest_five_tone_hertz)
        std::snprintf(out, size, "%*d", value_cells, hertz);
}

void draw_table(int current) {
    begin_editor_picture(table_window, under_window);
    ui::draw_titled_box(table_window, box_column, box_row, box_width, box_height, title_message);
    for (int s = 0; s < five_tone_symbol_count; ++s) {
        char text[32];
        std::snprintf(text, sizeof text, "%2X   : [    ]Hz", static_cast<unsigned>(s));
        ui::put_text(table_window, row_text_column, first_symbol_row + s, text);
        // The row is already on the screen picture, so its buffer can be reused for the number,
        // which is put between the brackets.
        value_text(s, text, sizeof text);
        ui::put_text(table_window, value_column, first_symbol_row + s, text);
    }
    ui::set_cell_attrs(table_window, symbol_column, first_symbol_row + current,
                       ui::colours.attr_select, 1);
    ui::show_key_help(table_window, key_help_normal, 0);
    ui::show_window(table_window);
}

// Looks at the typed length alone, not at what may follow it in the buffer.
bool has_space(const char* text, int length) {
    return std::memchr(text, ' ', static_cast<std::size_t>(length)) != nullptr;
}

// Enter: the typed frequency stored; false when it was refused for a blank.
bool store_typed(int symbol, const char* text, int input_result) {
    // Nothing to store is not a refusal: the caller still goes on to the next symbol.
    if (input_result == -1) return true;
    // A blank anywhere in the text is refused before the number is read, and the stored frequency
    // stays as it was.
    if (has_space(text, input_result)) {
        ui::error_box(blank_refused_message);
        ui::wait_key();
        return false;
    }
    store_five_tone_hertz(
        symbol, ui::clamp_entered_number(text, highest_five_tone_hertz, lowest_five_tone_hertz));
    return true;
}

// Starts from the value in the image, so digits typed before the step key do not count.
void step(int symbol, int command) {
    const int hertz = step_wrapping(hertz_of(symbol), lowest_five_tone_hertz,
                                    highest_five_tone_hertz, 1, command);
    store_five_tone_hertz(symbol, hertz);
}

} // namespace

void store_five_tone_hertz(int symbol, int hertz) {
    if (hertz < lowest_five_tone_hertz || hertz > highest_five_tone_hertz) {
        hertz = hertz < lowest_five_tone_hertz ? lowest_five_tone_hertz : highest_five_tone_hertz;
        ui::beep(1);
    }
    // The highest value, 3000 Hz, becomes 30000 and fits the 16-bit word; the limits above must
    // hold before this cast.
    write_five_tone_frequency(symbol, static_cast<std::uint16_t>(hertz * 10));
}

void run_five_tone_frequency_table() {
    core::program.help_context = help_context;
    core::program.help_topic = help_topic;
    ui::save_window(under_window);
    int symbol = 0;
    for (;;) {
        draw_table(symbol);
        char text[16] = {};
        value_text(symbol, text, sizeof text);
        ui::field_editor.space_cycles = 1;
        const int input_result =
            ui::edit_field(value_column, first_symbol_row + symbol, ui::colours.attr_dialog,
                           value_cells, ui::field_type::decimal, text);
        const int command = ui::keyboard.command_code;
        if (closes_editor(command)) break;
        if (command == ui::command::enter) {
            // A refused entry keeps the selection on the same symbol, ready for another try.
            if (store_typed(symbol, text, input_result))
                symbol = (symbol + 1) % five_tone_symbol_count;
        } else if (command == ui::command::down) {
            symbol = (symbol + 1) % five_tone_symbol_count;
        } else if (command == ui::command::up) {
            // Up from symbol 0 goes to the last one: (0 + 15 - 1) % 15 is 14.
            symbol = (symbol + five_tone_symbol_count - 1) % five_tone_symbol_count;
        } else if (is_step_command(command)) {
            step(symbol, command);
        }
    }
    ui::show_window(under_window);
}

} // namespace signalling
