/*
 * Small helpers for forms that edit the image: parsing a typed frequency, stepping a value with
 * wrap-around, starting a redraw and moving texts in and out of the image. The steppers return the
 * new value and leave storing it to the caller.
 */
#include "signalling/two_tone_five_tone_forms.hpp"

#include <algorithm>
#include <cstring>

#include "model/radio.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace signalling {
namespace {

constexpr std::uint8_t empty_image_byte = 0xFF;

// Any other command counts as backward, so callers test is_step_command first.
bool is_forward(int command) {
    return command == ui::command::f2;
}

} // namespace

// "12.34" builds 12, then adds 3 * 0.1 and 4 * 0.01. A sign or comma ends the number, so "-5"
// gives 0.
double read_hertz(const char* text) {
    while (*text == ' ') ++text;
    double value = 0.0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10.0 + (*text - '0');
        if (value > 1.0e9) value = 1.0e9; // far outside any tone range
    }
    if (*text != '.') return value;
    double scale = 0.1;
    for (++text; *text >= '0' && *text <= '9'; ++text, scale /= 10.0)
        value += (*text - '0') * scale;
    return value;
}

int step_wrapping(int value, int lo, int hi, int step, int command) {
    if (!is_step_command(command)) return value;
    // With hi 300 and step 5, 298 stops at 300 and the next step gives lo.
    if (is_forward(command)) return value < lo || value >= hi ? lo : std::min(value + step, hi);
    return value <= lo || value > hi ? hi : std::max(value - step, lo);
}

int step_wrapping_with_off(int value, int lo, int hi, int off, int command) {
    if (!is_step_command(command)) return value;
    if (value != off && (value < lo || value > hi)) value = off; // a stranger counts as off
    return ui::cycle_value_with_off(value, lo, hi, off, 1, command);
}

int step_in_cycle(int value, const int* cycle, int count, int command, int stranger_result) {
    if (!is_step_command(command)) return value;
    for (int i = 0; i < count; ++i) {
        if (cycle[i] != value) continue;
        // Adding count keeps the index from going negative: in a cycle of 4, position 0 steps back
        // to 3. The values must be distinct, because the first match decides the position.
        const int next = is_forward(command) ? i + 1 : i - 1 + count;
        return cycle[next % count];
    }
    return stranger_result;
}

bool is_step_command(int command) {
    return command == ui::command::f2 || command == ui::command::previous_value;
}

bool closes_editor(int command) {
    return command == ui::command::escape || command == ui::command::alt_alone;
}

// under_window must be saved beforehand; it is only read here, so each redraw starts without
// remains of the last one.
void begin_editor_picture(int draw_window, int under_window) {
    ui::save_window(draw_window);
    ui::copy_window(draw_window, under_window);
}

void trim_trailing_spaces(char* text) {
    for (std::size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n) text[n - 1] = '\0';
}

// Trailing spaces are kept; callers that don't want them use trim_trailing_spaces.
void read_image_text(std::size_t offset, std::size_t length, char* out) {
    std::size_t n = 0;
    for (; n < length; ++n) {
        const std::uint8_t byte = model::radio.image[offset + n];
        if (byte == empty_image_byte || byte == 0) break;
        out[n] = static_cast<char>(byte);
    }
    out[n] = '\0';
}

void write_image_text(std::size_t offset, std::size_t length, const char* text) {
    const std::size_t typed = std::min(std::strlen(text), length);
    for (std::size_t n = 0; n < length; ++n)
        model::radio.image[offset + n] =
            n < typed ? static_cast<std::uint8_t>(text[n]) : empty_image_byte;
}

} // namespace signalling
