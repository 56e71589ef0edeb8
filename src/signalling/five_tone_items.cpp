/*
 * Describes every item of the settings editor in one table and carries out showing, typing and
 * stepping from those descriptions. An item number selects a row; its kind and ranges then decide
 * how the image bytes are read, turned into text and written back. Typed text enters through
 * store_item_text and Space through step_item, and both refuse locked items before they reach
 * write_item_value, which has no such test. Presets take their own path, because one choice
 * rewrites several timing values.
 */
#include "signalling/five_tone_items.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "signalling/two_tone_five_tone_forms.hpp"
#include "ui/field_editor.hpp"

namespace signalling {
namespace {

// The timing values of the settings block.
constexpr std::uint16_t tone_length_byte = 0x241;
// Words and single bytes are packed without gaps, so an item's byte count must match its offset.
// The word at 0x24B ends at 0x24C, right before the "M" digit count; a word written where a byte
// belongs would spoil its neighbour.
constexpr std::uint16_t first_tone_length_word = 0x242;
constexpr std::uint16_t decode_tone_length_word = 0x245;
constexpr std::uint16_t transmit_delay_word = 0x247;
constexpr std::uint16_t call_timeout_word = 0x24B;
constexpr std::uint16_t reply_delay_word = 0x24E;
constexpr std::uint16_t repeat_interval_word = 0x250;
constexpr std::uint16_t reset_time_word = 0x252;
// The choice bytes.
constexpr std::uint16_t group_digit_byte = 0x249;
constexpr std::uint16_t repeat_digit_byte = 0x24A;
constexpr std::uint16_t decode_priority_byte = 0x254;

constexpr int off_message = 552;
constexpr int none_message = 556;
// Needs both bytes of a word. Read back it is 65535, far above the highest time that can be set,
// so it cannot be mistaken for one.
constexpr std::uint16_t seconds_off = 0xFFFF;

constexpr ui::option_entry preset_choices[] = {{0, 760}, {1, 761}, {2, 762},
                                               {3, 763}, {4, 764}, {5, 765}};
constexpr int preset_cycle[] = {0, 1, 2, 3, 4, 5};
// Each entry pairs the stored byte with its message; the cycle below lists the same bytes in the
// order in which Space visits them. A byte added to one must be added to the other.
constexpr ui::option_entry group_digit_choices[] = {{10, 766}, {0, 767}, {255, off_message}};
constexpr int group_digit_cycle[] = {10, 0, 255};
constexpr ui::option_entry enable_choices[] = {{0, 559}, {1, 560}};
constexpr ui::option_entry priority_choices[] = {{0, 768}, {1, 193}};
constexpr int priority_cycle[] = {0, 1};
constexpr ui::option_entry repeat_digit_choices[] = {
    {11, 769}, {12, 770}, {13, 771}, {255, off_message}};
constexpr int repeat_digit_cycle[] = {11, 12, 13, 255};

// A time in milliseconds, shown and typed within lo..hi.
constexpr five_tone_item milliseconds(int label, std::uint16_t offset, std::uint8_t bytes,
                                      int cells, int lo, int hi) {
    // The fields left out matter too. The off value stays -1, which no stored byte or word can
    // equal, and the off message stays 0, so these items cannot hold none. The step and the typed
    // multiple stay 1.
    return {.kind = item_kind::number,
            .label = label,
            .offset = offset,
            .bytes = bytes,
            .cells = cells,
            .unit = "ms",
            .shown_lo = lo,
            .shown_hi = hi,
            .number_width = cells,
            .typed_lo = lo,
            .typed_hi = hi,
            .step_lo = lo,
            .step_hi = hi};
}

// Taking the arrays by reference lets the compiler supply their lengths, so the counts cannot
// disagree with the tables.
template <std::size_t choices, std::size_t cycle>
constexpr five_tone_item choice(int label, std::uint16_t offset,
                                const ui::option_entry (&entries)[choices],
                                const int (&order)[cycle], int stranger) {
    return {.kind = item_kind::choice,
            .label = label,
            .offset = offset,
            .choices = entries,
            .choice_count = static_cast<int>(choices),
            .cycle = order,
            .cycle_count = static_cast<int>(cycle),
            .stranger_goes_to = stranger};
}

// Items of this kind share one byte of the image and differ by their mask. They need no cycle,
// since stepping just flips the bit.
constexpr five_tone_item bit_choice(int label, std::uint8_t mask, bool locked) {
    return {.kind = item_kind::bit_choice,
            .label = label,
            .offset = five_tone_option_bits,
            .choices = enable_choices,
            .choice_count = 2,
            .bit_mask = mask,
            .locked_on_eight_channel = locked};
}

constexpr five_tone_item text_item(int label, int text) {
    return {.kind = item_kind::text,
            .label = label,
            .offset = static_cast<std::uint16_t>(five_tone_text_at(text)),
            .cells = static_cast<int>(five_tone_text_length),
            .locked_on_eight_channel = true};
}

} // namespace

// A row's position is its item number, and the constants for the frequency table (8), the first
// right item (9) and the code list (20) rely on it. A row inserted in the middle shifts all later
// items, so those constants must move with it.
const five_tone_item five_tone_items[five_tone_item_count] = {
    {.kind = item_kind::preset,
     .label = 739,
     .offset = five_tone_preset_byte,
     .choices = preset_choices,
     .choice_count = 6,
     .cycle = preset_cycle,
     .cycle_count = 6,
     .stranger_goes_to = 0},
    milliseconds(740, tone_length_byte, 1, 3, 20, 255),
    milliseconds(741, first_tone_length_word, 2, 3, 0, 640),
    milliseconds(742, decode_tone_length_word, 2, 4, 20, 5000),
    milliseconds(743, transmit_delay_word, 2, 4, 0, 7000),
    {.kind = item_kind::number,
     .label = 744,
     .offset = reset_time_word,
     .bytes = 2,
     .cells = 3,
     .unit = "s",
     .shown_lo = 1,
     .shown_hi = 300,
     .number_width = 3,
     .off_value = seconds_off,
     .off_message = off_message,
     .off_cells = 3,
     .typed_lo = 0,
     .typed_hi = 300,
     .typed_zero_is_off = true,
     .step_lo = 1,
     .step_hi = 300,
     .steps_through_off = true},
    milliseconds(745, reply_delay_word, 2, 4, 0, 7000),
    milliseconds(746, repeat_interval_word, 2, 4, 0, 7000),
    {.kind = item_kind::opens_editor, .label = 747},
    choice(748, group_digit_byte, group_digit_choices, group_digit_cycle, 255),
    bit_choice(749, 0x02, false),
    {.kind = item_kind::number,
     .label = 750,
     .offset = five_tone_k_digits_byte,
     .cells = 4,
     .shown_lo = 1,
     .shown_hi = highest_digit_count,
     .number_width = 0,
     .off_value = 0,
     .off_message = none_message,
     .typed_lo = 0,
     .typed_hi = highest_digit_count,
     .step_lo = 0,
     .step_hi = highest_digit_count,
     .locked_on_eight_channel = true},
    choice(751, decode_priority_byte, priority_choices, priority_cycle, 0),
    bit_choice(752, 0x01, true),
    choice(753, repeat_digit_byte, repeat_digit_choices, repeat_digit_cycle, 255),
    {.kind = item_kind::number,
     .label = 754,
     .offset = call_timeout_word,
     .bytes = 2,
     .cells = 4,
     .unit = "ms",
     .shown_lo = 20,
     .shown_hi = 7000,
     .number_width = 4,
     .typed_lo = 20,
     .typed_hi = 7000,
     .typed_multiple = 5,
     .step_lo = 20,
     .step_hi = 7000,
     .step = 5},
    {.kind = item_kind::number,
     .label = 755,
     .offset = five_tone_m_digits_byte,
     .cells = 3,
     .shown_lo = 1,
     .shown_hi = highest_digit_count,
     .number_width = -1,
     .off_value = 0,
     .off_message = off_message,
     .typed_lo = 0,
     .typed_hi = highest_digit_count,
     .step_lo = 1,
     .step_hi = highest_digit_count,
     .steps_through_off = true,
     .locked_on_eight_channel = true},
    text_item(756, 0),
    text_item(757, 1),
    text_item(758, 2),
    {.kind = item_kind::opens_editor, .label = 759},
};

namespace {

// No range check: the item must be 0-20.
const five_tone_item& item_at(int item) {
    return five_tone_items[item];
}

int message_length(int message) {
    return static_cast<int>(std::strlen(core::message_text(message)));
}

// A number inside the shown range is printed, the off value gives its message, and anything else
// leaves the text empty. For the reset time, 45 gives " 45", 65535 the off message and 301
// nothing.
void number_text(const five_tone_item& it, int value, char* out, std::size_t size) {
    out[0] = '\0';
    if (value >= it.shown_lo && value <= it.shown_hi) {
        // Width -1 lines the number up with the off message: if that has three characters, 2 is
        // shown as "  2".
        const int width = it.number_width < 0 ? message_length(it.off_message) : it.number_width;
        std::snprintf(out, size, "%*d", width, value);
    } else if (value == it.off_value) {
        // Cuts the message to the cells of the field where the item asks for it, so that it cannot
        // run over the closing bracket.
        const int cells = it.off_cells > 0 ? it.off_cells : message_length(it.off_message);
        std::snprintf(out, size, "%.*s", cells, core::message_text(it.off_message));
    }
}

// Speed presets: the base tone length L in milliseconds.
constexpr int preset_tone_lengths[] = {40, 70, 100, 70, 33, 70};
// The last index of the table above; the two must change together.
constexpr int highest_preset = 5;

void write_setting_word(std::size_t offset, int value) {
    model::write_word(model::radio.image, offset, static_cast<std::uint16_t>(value));
}

} // namespace

// Gives a bit as 0 or 1 whatever its mask, so the same two choices serve both bit items.
int read_item_value(int item) {
    const five_tone_item& it = item_at(item);
    const auto& image = model::radio.image;
    if (it.kind == item_kind::bit_choice) return (image[it.offset] & it.bit_mask) ? 1 : 0;
    return it.bytes == 2 ? model::read_word(image, it.offset) : image[it.offset];
}

// Writes without looking at ranges or locks; callers bring the value into range first. A value too
// large for the item's bytes would lose its upper part.
void write_item_value(int item, int value) {
    const five_tone_item& it = item_at(item);
    auto& image = model::radio.image;
    if (it.kind == item_kind::bit_choice) {
        // The other bits of the shared byte are kept: with 0x03 stored, clearing mask 0x02 leaves
        // 0x01.
        image[it.offset] = static_cast<std::uint8_t>(value ? image[it.offset] | it.bit_mask
                                                           : image[it.offset] & ~it.bit_mask);
    } else if (it.bytes == 2) {
        write_setting_word(it.offset, value);
    } else {
        image[it.offset] = static_cast<std::uint8_t>(value);
    }
}

bool item_locked(int item) {
    return item_at(item).locked_on_eight_channel && model::is_eight_channel_model();
}

// A locked number or text gets no field, so the editor can show it but not take typing.
bool item_has_field(int item) {
    const item_kind kind = item_at(item).kind;
    return (kind == item_kind::number || kind == item_kind::text) && !item_locked(item);
}

// The numbers that qualify are the reset time and the "K" and "M" digit counts. The off message is
// the test, because the off value has a default in every row.
bool item_holds_none(int item) {
    const five_tone_item& it = item_at(item);
    return it.kind == item_kind::text || (it.kind == item_kind::number && it.off_message != 0);
}

bool item_is_stepped(int item) {
    const item_kind kind = item_at(item).kind;
    return kind == item_kind::preset || kind == item_kind::choice || kind == item_kind::bit_choice;
}

// Stepped items have no width in the table. It is measured over all their texts, not just the
// current one, so the brackets stay in place as Space changes the value.
int item_cells(int item) {
    const five_tone_item& it = item_at(item);
    if (!item_is_stepped(item)) return it.cells;
    int widest = 0;
    for (int i = 0; i < it.choice_count; ++i)
        widest = std::max(widest, message_length(it.choices[i].message));
    return widest;
}

void item_text(int item, char* out, std::size_t size) {
    const five_tone_item& it = item_at(item);
    out[0] = '\0';
    // A locked bit item is left out here and still shows its real setting. The others get one dash
    // per cell, and seven dashes are enough for the widest of them, the texts.
    if (item_locked(item) && it.kind != item_kind::bit_choice) {
        std::snprintf(out, size, "%.*s", it.cells, "-------");
        return;
    }
    switch (it.kind) {
        case item_kind::preset:
        case item_kind::choice:
        case item_kind::bit_choice:
            return ui::option_text(out, size, it.choices, it.choice_count, read_item_value(item));
        case item_kind::number:
            return number_text(it, read_item_value(item), out, size);
        case item_kind::text: {
            // Read into a buffer of the full text length first, then copied with the caller's size
            // as the limit.
            char text[five_tone_text_length + 1];
            read_image_text(it.offset, five_tone_text_length, text);
            std::snprintf(out, size, "%s", text);
            return;
        }
        case item_kind::opens_editor:
            return;
    }
}

void store_item_text(int item, const char* text) {
    const five_tone_item& it = item_at(item);
    if (item_locked(item)) return;
    if (it.kind == item_kind::text) return write_image_text(it.offset, five_tone_text_length, text);
    if (it.kind != item_kind::number) return;
    // The order counts: clamp, then lower to the multiple, then turn zero into off. For the call
    // timeout, 1003 becomes 1000 and 7 becomes 20. Its lower limit is itself a multiple of 5, so
    // lowering cannot take the value below the range.
    int value = ui::clamp_entered_number(text, it.typed_hi, it.typed_lo);
    value -= value % it.typed_multiple;
    // The reset time accepts a typed 0 for this purpose alone; it is stored as 0xFFFF. The digit
    // counts need no such step, as their off value is 0 already.
    if (it.typed_zero_is_off && value == 0) value = it.off_value;
    write_item_value(item, value);
}

// Works from the value in the image and writes the result straight back. Commands other than the
// step keys change nothing.
void step_item(int item, int command) {
    const five_tone_item& it = item_at(item);
    if (item_locked(item) || !is_step_command(command)) return;
    const int value = read_item_value(item);
    switch (it.kind) {
        case item_kind::preset:
            // Goes through the preset function rather than a plain write, so that the timing
            // values change along with the preset byte. A stored value that is not in the cycle is
            // handled by the item's stranger setting.
            return apply_speed_preset(
                step_in_cycle(value, it.cycle, it.cycle_count, command, it.stranger_goes_to));
        case item_kind::choice:
            return write_item_value(
                item, step_in_cycle(value, it.cycle, it.cycle_count, command, it.stranger_goes_to));
        case item_kind::bit_choice:
            return write_item_value(item, value ? 0 : 1);
        case item_kind::number:
            return write_item_value(
                item,
                it.steps_through_off
                    ? step_wrapping_with_off(value, it.step_lo, it.step_hi, it.off_value, command)
                    : step_wrapping(value, it.step_lo, it.step_hi, it.step, command));
        default:
            return;
    }
}

// Everything follows from L. Preset 0 has L = 40: tone and decode length become 40, the first tone
// 60, and the transmit delay, call timeout, reply delay and repeat interval 120. The reset time is
// left alone. Changing one of these times later does not touch the preset byte, so the preset
// shown is the last one chosen, not proof that its times still apply.
void apply_speed_preset(int preset) {
    // Checked before the table is indexed; a number out of range leaves the whole block unchanged.
    if (preset < 0 || preset > highest_preset) return;
    const int length = preset_tone_lengths[preset];
    auto& image = model::radio.image;
    image[five_tone_preset_byte] = static_cast<std::uint8_t>(preset);
    // The tone length has a single byte, so a new entry in the table must not exceed 255.
    image[tone_length_byte] = static_cast<std::uint8_t>(length);
    write_setting_word(decode_tone_length_word, length);
    write_setting_word(transmit_delay_word, 3 * length);
    // The fraction is dropped: L = 33 gives 49.5 and stores 49.
    write_setting_word(first_tone_length_word, static_cast<int>(length * 1.5));
    write_setting_word(call_timeout_word, 3 * length);
    write_setting_word(reply_delay_word, 3 * length);
    write_setting_word(repeat_interval_word, 3 * length);
}

} // namespace signalling
