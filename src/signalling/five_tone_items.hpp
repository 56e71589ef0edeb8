// The five-tone settings block (image 0x240-0x255), the three five-tone texts
// and the twenty-one items of the five-tone settings editor: how each item
// shows its value, how a typed value is stored, and how Space steps it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/image_layout.hpp"
#include "ui/form_layout.hpp"

namespace signalling {

// Bytes of the settings block that others read too.
constexpr std::size_t five_tone_preset_byte = model::five_tone_settings;          // 0x240
constexpr std::size_t five_tone_option_bits = model::five_tone_settings + 4;      // 0x244
constexpr std::size_t five_tone_m_digits_byte = model::five_tone_settings + 0x0D; // 0x24D
constexpr std::size_t five_tone_k_digits_byte = model::five_tone_settings + 0x15; // 0x255
constexpr int highest_digit_count = 5;

// The three texts (items 17-19), 7 characters each; the byte after each is
// not theirs.
constexpr std::size_t five_tone_text_length = 7;
constexpr std::size_t five_tone_text_at(int text) {
    return model::five_tone_codes + 232 + 8 * static_cast<std::size_t>(text);
}

constexpr int five_tone_item_count = 21;
constexpr int frequency_table_item = 8;
constexpr int code_list_item = 20;
constexpr int first_right_item = 9; // items 9-20 form the right column

enum class item_kind : std::uint8_t {
    preset,       // a choice that also sets the timing values
    number,       // typed or stepped
    choice,       // a byte stepped through a cycle of codes
    bit_choice,   // one bit of the option bits, toggled
    text,         // typed characters
    opens_editor, // Enter opens another editor
};

struct five_tone_item {
    item_kind kind = item_kind::number;
    int label = 0; // message
    std::uint16_t offset = 0;
    std::uint8_t bytes = 1;
    int cells = 0; // typed width; stepped items are as wide as their widest text
    const char* unit = "";

    // Numbers: shown as "%*d" within shown_lo..shown_hi (width 0: "%d", -1:
    // as wide as the off message), off_message for off_value, else nothing.
    int shown_lo = 0, shown_hi = 0;
    int number_width = 0;
    int off_value = -1;
    int off_message = 0;
    int off_cells = 0; // only the first characters of the off message (0: all)
    int typed_lo = 0, typed_hi = 0;
    bool typed_zero_is_off = false;
    int typed_multiple = 1; // a typed value is lowered to a multiple of it
    int step_lo = 0, step_hi = 0, step = 1;
    bool steps_through_off = false; // ... hi, off, lo ...

    // Choices: the texts by code, the Space cycle, where other codes go.
    const ui::option_entry* choices = nullptr;
    int choice_count = 0;
    const int* cycle = nullptr;
    int cycle_count = 0;
    int stranger_goes_to = 0;
    std::uint8_t bit_mask = 0; // bit_choice

    // Eight-channel models: the item is not edited, and its key line offers
    // no Space.
    bool locked_on_eight_channel = false;
};

extern const five_tone_item five_tone_items[five_tone_item_count];

int read_item_value(int item);
void write_item_value(int item, int value);

// Locked on the current model (an eight-channel model).
bool item_locked(int item);
// Edited with the field editor (typed numbers and texts that are not locked).
bool item_has_field(int item);
// Can hold none: a text, or a number with an off value; its field emptied
// and Enter stores that.
bool item_holds_none(int item);
// Stepped with Space and shown highlighted with its brackets.
bool item_is_stepped(int item);
// Cells between the item's brackets (0 for the items that open editors).
int item_cells(int item);
// The value as the editor shows it (dashes for a locked number or text).
void item_text(int item, char* out, std::size_t size);

// Enter on an item with a field: the text read, clamped (error beep) and stored.
void store_item_text(int item, const char* text);
// Space (2) or Shift+Space (-12); a locked item does not change.
void step_item(int item, int command);

// Preset 0-5: the tone length L and the five timing values derived from it.
void apply_speed_preset(int preset);

} // namespace signalling
