/*
 * Turns the stored bytes and bits of one channel into the text of a form or table cell, and puts
 * typed or stepped edits back into the radio image. A caller names a cell by catalogue and kind;
 * the kind is mapped to a field, the channel's live record is looked up, and a switch on the
 * field, backed by two small tables, formats, stores or steps it. Formatting sets width and choice
 * before the text, since the formatter pads to that width. Edits go straight into the shared
 * image, so the next formatting call shows them. The DTMF code usage is repaired by a separate
 * call.
 */
#include "edit/field_catalogue.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/text/messages.hpp"
#include "edit/field_locks.hpp"
#include "model/band_limits.hpp"
#include "model/channel_codes.hpp"
#include "model/channel_marks.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/feedback.hpp"
#include "model/frequency_digits.hpp"
#include "model/group_record.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "model/tone_codec.hpp"
#include "state/program_state.hpp"
#include "ui/command.hpp"

namespace edit {

namespace {

using cf = channel_field;

// --- The two catalogues ----------------------------------------------------------

constexpr channel_field id_layout_fields[id_layout_kind_count] = {
    cf::receive_frequency, cf::transmit_frequency, cf::receive_tone,
    cf::transmit_tone,     cf::channel_name,       cf::id_mode,
    cf::channel_id,        cf::selector,           cf::switch_5,
    cf::switch_2,          cf::switch_0,           cf::channel_flag,
    cf::header_mark,       cf::common_mark,        cf::switch_1,
    cf::option_number,     cf::code_usage,         cf::dtmf_code_a,
    cf::dtmf_code_b,
};

// A kind is a position in this array, and labels and help topics are computed from the same
// number. Inserting or moving an entry therefore shifts the label and topic of the entries after
// it.
constexpr channel_field option_layout_fields[option_layout_kind_count] = {
    cf::receive_frequency, cf::transmit_frequency, cf::receive_tone,      cf::transmit_tone,
    cf::channel_name,      cf::selector,           cf::switch_5,          cf::switch_2,
    cf::switch_0,          cf::channel_flag,       cf::header_mark,       cf::common_mark,
    cf::switch_1,          cf::option_number,      cf::option_code_usage, cf::code_selection_a,
    cf::code_selection_b,  cf::option_byte_34,     cf::option_byte_35,    cf::option_byte_36,
    cf::option_byte_37,
};

// Label messages run consecutively in catalogue order: kind 3, the transmit tone in both layouts,
// has label 346 + 3 = 349 in the ID layout and 791 + 3 = 794 in the option layout.
constexpr int id_layout_first_label = 346;
constexpr int option_layout_first_label = 791;
constexpr int first_help_topic = 266;
// The option layout has no ID mode and no channel ID, which are kinds 5 and 6 of the ID layout.
// Adding 2 from kind 5 on lines the topics up again: the selector is option kind 5 and ID kind 7,
// and both give 273.
constexpr int option_layout_help_shift = 2; // option kinds 5 and above
constexpr int option_layout_shifted_from = 5;

// --- Choice lists ------------------------------------------------------------------

struct choice {
    // The value as it stands in the record, matched exactly when the field is shown. The order of
    // a list has no effect on stepping, which follows the step range instead.
    std::uint8_t code;
    int message;
};

// 0x30 and 0x31 are the character codes of the digits 0 and 1, so this byte holds a character and
// not a small number; 0xFF is its third state.
constexpr choice id_mode_choices[] = {{0xFF, 556}, {0x30, 270}, {0x31, 328}};
// Both layouts store the same four usage codes; the two lists differ in the texts for codes 0 and
// 1.
constexpr choice code_usage_choices[] = {{2, 594}, {0, 595}, {1, 596}, {3, 552}};
constexpr choice option_code_usage_choices[] = {{2, 594}, {0, 806}, {1, 807}, {3, 552}};
// Shared by both code selections and by option bytes 35 to 37, so a changed text shows in five
// fields.
constexpr choice code_selection_choices[] = {{0, 812}, {1, 813}, {2, 814}, {3, 815},   {4, 816},
                                             {5, 817}, {6, 818}, {7, 819}, {0xFF, 256}};
constexpr choice option_34_choices[] = {{0, 820}, {1, 821}, {2, 822},   {3, 823},
                                        {4, 824}, {5, 825}, {0xFF, 256}};

// A view of one of the arrays above, so that lists of different lengths fit one type. It does not
// own the entries, which must outlive it; the arrays at namespace scope do.
struct choice_list {
    const choice* entries;
    std::size_t count;
};

// Taking the array by reference lets the compiler deduce the count, so a list that gains an entry
// needs no other change.
template <std::size_t n>
constexpr choice_list list_of(const choice (&entries)[n]) {
    return {entries, n};
}

// Two-way texts: value 0 shows the first message, value 1 the second.
struct two_way {
    int off, on;
};

constexpr two_way switch_5_texts{29, 30};
constexpr two_way switch_1_texts{29, 30};
// The long pair is for the form and the short pair for the table, selected by the long_texts
// argument.
constexpr two_way switch_2_long{473, 476};
constexpr two_way switch_2_short{550, 549};
// Destination E has this one pair for both the form and the table, so long_texts makes no
// difference to the text there.
constexpr two_way switch_0_destination_e{548, 547};
constexpr two_way switch_0_long{544, 543};
constexpr two_way switch_0_short{546, 545};
constexpr two_way channel_flag_texts{587, 588};
constexpr two_way mark_texts{552, 551}; // not marked, marked

constexpr int selector_off_message = 30;
constexpr int no_option_message = 552;
// The column width reported for the table cell; the text itself may be wider, because format_value
// pads switch 0 to its own two texts.
constexpr int switch_0_table_width = 3;
// Width of a code selection that is blank or locked, used in place of the width of its widest
// choice.
constexpr int empty_code_selection_width = 5;

// Stepping ranges of the byte-valued choices; extra 0xFF sits between max and min.
struct step_range {
    // With the extra value, a range of 0 to 5 cycles under F2 as 0, 1, 2, 3, 4, 5, 0xFF and back
    // to 0. The maximum must stay below 0xFF for this to work.
    std::uint8_t min, max;
    bool with_extra;
};

constexpr std::uint8_t extra_value = 0xFF;

// Describes a field that fills one whole record byte. A row here supplies width, text and stepping
// together, so such a field needs no case of its own in those three functions.
struct byte_choice {
    channel_field field;
    std::size_t record_byte;
    step_range range;
    choice_list list;
};

// The default branch of shape_of and the end of format_value use the row they look up without a
// null test. A catalogue field without a case or a switch bit must therefore have a row here.
const byte_choice byte_choices[] = {
    {cf::id_mode, model::id_mode_field, {0x30, 0x31, true}, list_of(id_mode_choices)},
    {cf::code_selection_a,
     model::code_selection_a_byte,
     {0, 7, true},
     list_of(code_selection_choices)},
    {cf::code_selection_b,
     model::code_selection_b_byte,
     {0, 7, true},
     list_of(code_selection_choices)},
    {cf::option_byte_34, model::option_byte_34, {0, 5, true}, list_of(option_34_choices)},
    {cf::option_byte_35, model::option_byte_35, {0, 7, true}, list_of(code_selection_choices)},
    {cf::option_byte_36, model::option_byte_36, {0, 7, true}, list_of(code_selection_choices)},
    {cf::option_byte_37, model::option_byte_37, {0, 7, true}, list_of(code_selection_choices)},
};

// Null means the field is not a byte choice; step_field relies on that to tell that a field cannot
// be stepped.
const byte_choice* byte_choice_of(channel_field field) {
    for (const byte_choice& b : byte_choices)
        if (b.field == field) return &b;
    return nullptr;
}

// The third value stands for off: format_value prints 1 and 2 as numbers and shows the off message
// for anything else, so F2 runs 1, 2, off, 1.
constexpr step_range selector_range{1, 3, false};
// F2 on 16 gives 0xFF, shown as no option, and the next F2 gives 1.
constexpr step_range option_number_range{1, 16, true};
// The four codes wrap directly, with no 0xFF between: F2 on 3 gives 0.
constexpr step_range code_usage_range{0, 3, false};
// Limit for a typed number; it has to agree with the maximum of option_number_range, or typing and
// stepping would reach different values.
constexpr std::uint8_t highest_option_number = 16;

// Switch-word bits shown as two-way choices.
struct switch_field {
    channel_field field;
    std::uint16_t bit;
};

// Switch 0 is listed for its display, but step_field handles it before it consults this table,
// because changing it can also turn on switch 1.
constexpr switch_field switch_fields[] = {
    {cf::switch_5, model::switch_5},
    {cf::switch_2, model::switch_2},
    {cf::switch_0, model::switch_0},
    {cf::switch_1, model::switch_1},
};

// Null sends the caller on to the byte choices, so a field belongs in one of the two tables and
// not in both.
const switch_field* switch_field_of(channel_field field) {
    for (const switch_field& s : switch_fields)
        if (s.field == field) return &s;
    return nullptr;
}

// The notice shown the first time switch 0 changes while switch 1 is off.
constexpr int notice_heading_76 = 2;
constexpr int switch_0_notice_lines[] = {381, 382, 383};
constexpr int notice_column = 17, notice_row = 7;

// Shown when a field other than the receive frequency is typed while the channel has no record to
// hold it.
constexpr int message_enter_receive_first = 609;
constexpr int message_no_transmit_frequency = 610;
constexpr int message_bad_entry = 540;

constexpr int frequency_width = 9;
constexpr int tone_width = 5;
// Also the number of bytes store_name copies from the typed text, so a caller's buffer must hold
// at least eight.
constexpr int name_width = 8;
constexpr int short_id_width = 3;
constexpr int long_id_width = 10;
constexpr int selector_width = 2;
constexpr int option_number_width = 3;
constexpr int dtmf_width = 16;
constexpr std::size_t min_channel_id_digits = 3;

// Returns a reference to the live image, so an assignment through it changes the radio data at
// once.
auto& img() {
    return model::radio.image;
}

// Widths of choice fields are measured from the loaded message texts, so editing a message can
// change the width of its column.
int text_length(int message) {
    return static_cast<int>(std::strlen(core::message_text(message)));
}

int longer(int a, int b) {
    return a > b ? a : b;
}

int widest(const choice_list& list) {
    int w = 0;
    for (std::size_t i = 0; i < list.count; ++i)
        w = longer(w, text_length(list.entries[i].message));
    return w;
}

int widest(const two_way& pair) {
    return longer(text_length(pair.off), text_length(pair.on));
}

// --- Text helpers ------------------------------------------------------------------

void put_padded(field_text& out, const char* text, int width) {
    // One place is kept for the terminator. The width is limited to the same value, so a wide
    // field cannot write past the buffer.
    const int cap = static_cast<int>(field_text_capacity) - 1;
    const int w = width < cap ? width : cap;
    int n = 0;
    // The copy stops at the buffer's capacity and not at the width: the width pads a short text
    // but does not cut a long one. With width 5, three letters gain two blanks while six letters
    // stay six.
    for (; text[n] != '\0' && n < cap; ++n) out.text[n] = text[n];
    for (; n < w; ++n) out.text[n] = ' ';
    out.text[n] = '\0';
}

// Unlike put_padded this gives exactly the requested width, up to the capacity of the buffer.
void put_filled(field_text& out, char c, int width) {
    const int cap = static_cast<int>(field_text_capacity) - 1;
    const int w = width < cap ? width : cap;
    std::memset(out.text, c, static_cast<std::size_t>(w));
    out.text[w] = '\0';
}

void put_message(field_text& out, int message, int width) {
    put_padded(out, core::message_text(message), width);
}

// The first entry with the stored code wins, and returning from inside the loop keeps the blank
// fallback from overwriting its text.
void put_choice(field_text& out, const choice_list& list, std::uint8_t value, int width) {
    for (std::size_t i = 0; i < list.count; ++i)
        if (list.entries[i].code == value) return put_message(out, list.entries[i].message, width);
    put_padded(out, "", width); // a value the list does not know shows nothing
}

// --- Reading a field ---------------------------------------------------------------

std::uint8_t channel_block(std::uint8_t group, std::uint8_t channel) {
    return model::channel_block_of(group, channel);
}

// Valid for the four switch fields alone: any field without a case is answered with the switch 0
// texts.
two_way switch_texts(channel_field field, bool long_texts) {
    switch (field) {
        case cf::switch_5:
            return switch_5_texts;
        case cf::switch_1:
            return switch_1_texts;
        case cf::switch_2:
            return long_texts ? switch_2_long : switch_2_short;
        default:
            if (model::destination_code() == destination_e) return switch_0_destination_e;
            return long_texts ? switch_0_long : switch_0_short;
    }
}

// A reference is returned, so the lists are static; a local list would be gone by the time the
// caller read it.
const choice_list& usage_list(channel_field field) {
    static const choice_list id = list_of(code_usage_choices);
    static const choice_list option = list_of(option_code_usage_choices);
    return field == cf::code_usage ? id : option;
}

struct field_shape {
    int width;
    bool choice;
};

// The width depends on the field and on model settings, not on the channel's value, so cells of
// one column line up whether they are blank, locked or filled. Blank and locked code selections
// are the exception, and their callers replace the width afterwards.
field_shape shape_of(channel_field field, bool long_texts) {
    switch (field) {
        case cf::receive_frequency:
        case cf::transmit_frequency:
            return {frequency_width, false};
        case cf::receive_tone:
        case cf::transmit_tone:
            return {tone_width, false};
        case cf::channel_name:
            return {name_width, false};
        case cf::channel_id:
            // The width follows the ID mode of the model at the moment of the call, so a caller
            // that keeps it has to ask again after the mode changes.
            return {model::id_mode() == 1 ? short_id_width : long_id_width, false};
        case cf::selector:
            return {longer(selector_width, text_length(selector_off_message)), true};
        case cf::switch_5:
        case cf::switch_2:
        case cf::switch_1:
            return {widest(switch_texts(field, long_texts)), true};
        case cf::switch_0:
            return {long_texts ? widest(switch_texts(field, true)) : switch_0_table_width, true};
        case cf::channel_flag:
            return {widest(channel_flag_texts), true};
        case cf::header_mark:
        case cf::common_mark:
            return {widest(mark_texts), true};
        case cf::option_number:
            // Marked as typed and not as a choice, although step_field also steps it: this field
            // accepts both ways of entry.
            return {longer(option_number_width, text_length(no_option_message)), false};
        case cf::code_usage:
        case cf::option_code_usage:
            return {widest(usage_list(field)), true};
        case cf::dtmf_code_a:
        case cf::dtmf_code_b:
            return {dtmf_width, false};
        default:
            // Reached by the byte choices alone; the lookup result is used unchecked.
            return {widest(byte_choice_of(field)->list), true};
    }
}

void format_frequency_field(field_text& out, std::size_t record, bool transmit) {
    const bool present =
        transmit ? model::has_transmit_frequency(record) : model::has_receive_frequency(record);
    // A missing frequency becomes nine blanks, which overwrite an old value on the screen.
    if (!present) return put_padded(out, "", frequency_width);
    // Nine characters and the terminator, matching frequency_width.
    char text[10];
    model::format_frequency(&img()[record + (transmit ? model::transmit_frequency_field
                                                      : model::receive_frequency_field)],
                            text);
    put_padded(out, text, frequency_width);
}

void format_name(field_text& out, std::size_t record) {
    // Starts zeroed, so the characters copied below are already terminated. The model's name width
    // must not exceed eight.
    char name[name_width + 1] = {};
    const std::size_t shown = model::channel_name_width();
    for (std::size_t i = 0; i < shown; ++i) {
        const std::uint8_t c = img()[record + model::channel_name_field + i];
        // Unused name bytes may be 0xFF or 0. Both become blanks; a 0 left in place would end the
        // text early and hide the characters behind it.
        name[i] = c == 0xFF || c == 0 ? ' ' : static_cast<char>(c);
    }
    put_padded(out, name, name_width);
}

// Expects a live record and an out.width already set from shape_of. Locks are not considered here;
// that is up to the caller.
void format_value(field_text& out, channel_field field, std::size_t record, std::uint8_t group,
                  std::uint8_t channel, bool long_texts) {
    // The table's switch-0 cell is 3 wide, its text as wide as its two texts.
    const int width = field == cf::switch_0 ? widest(switch_texts(field, long_texts)) : out.width;
    switch (field) {
        case cf::receive_frequency:
            return format_frequency_field(out, record, false);
        case cf::transmit_frequency:
            return format_frequency_field(out, record, true);
        case cf::receive_tone:
        case cf::transmit_tone: {
            char text[6];
            model::format_tone_word(
                model::read_word(img(),
                                 record + (field == cf::receive_tone ? model::receive_tone_word
                                                                     : model::transmit_tone_word)),
                text);
            return put_padded(out, text, width);
        }
        case cf::channel_name:
            // An eight-channel model shows no name, so its cell is blanked without reading the
            // name bytes.
            if (model::is_eight_channel_model()) return put_padded(out, "", width);
            return format_name(out, record);
        case cf::id_mode:
            // The ID mode exists in the ID layout alone; elsewhere the byte must not be
            // interpreted as one.
            if (!model::is_id_layout()) return put_padded(out, "", width);
            break; // a byte choice, below
        case cf::channel_id: {
            char digits[model::max_id_digits + 1];
            model::read_id_digits(channel_block(group, channel), digits);
            // Cuts the digits to the width given by the ID mode: with width 3, the digits 1234567
            // show as 123. The smaller of the two limits keeps the terminator inside the array.
            digits[width < static_cast<int>(model::max_id_digits) ? width : model::max_id_digits] =
                '\0';
            return put_padded(out, digits, width);
        }
        case cf::selector: {
            const std::uint8_t selector = model::read_selector(record);
            // Any other stored value, not just 3, counts as off, so an unexpected selector still
            // shows a text.
            if (selector == 1 || selector == 2) {
                char number[4];
                std::snprintf(number, sizeof number, "%-2u", static_cast<unsigned>(selector));
                return put_padded(out, number, width);
            }
            return put_message(out, selector_off_message, width);
        }
        case cf::channel_flag: {
            if (model::is_eight_channel_model()) return put_padded(out, "", width);
            const bool on = model::test_channel_flag(group, channel) != 0;
            return put_message(out, on ? channel_flag_texts.on : channel_flag_texts.off, width);
        }
        case cf::header_mark:
        case cf::common_mark: {
            const model::channel_mark which = field == cf::header_mark
                                                  ? model::channel_mark::header
                                                  : model::channel_mark::common;
            const bool marked = model::is_marked(which, group, channel);
            return put_message(out, marked ? mark_texts.on : mark_texts.off, width);
        }
        case cf::option_number: {
            const std::uint8_t number = img()[record + model::option_number_byte];
            if (number == extra_value) return put_message(out, no_option_message, width);
            char text[8];
            // Right-aligned in two places, so 7 appears under the last digit of 16.
            std::snprintf(text, sizeof text, "%2u", static_cast<unsigned>(number));
            return put_padded(out, text, width);
        }
        case cf::code_usage:
        case cf::option_code_usage:
            return put_choice(out, usage_list(field), model::read_code_usage(record), width);
        case cf::dtmf_code_a:
        case cf::dtmf_code_b: {
            char symbols[model::max_dtmf_symbols + 1];
            model::read_dtmf_code(field == cf::dtmf_code_a ? model::dtmf_code::a
                                                           : model::dtmf_code::b,
                                  channel_block(group, channel), symbols);
            return put_padded(out, symbols, width);
        }
        default:
            break;
    }
    // Fields without a case end up here. The switch table is tried first, and what it does not
    // know must be a byte choice.
    if (const switch_field* s = switch_field_of(field)) {
        const two_way texts = switch_texts(field, long_texts);
        return put_message(out, model::read_switch(record, s->bit) ? texts.on : texts.off, width);
    }
    const byte_choice* b = byte_choice_of(field);
    put_choice(out, b->list, img()[record + b->record_byte], width);
}

// Fills the cell with asterisks so that the stored value is hidden. A code selection also gets its
// narrow width, which must be set in out as well for the caller to lay the cell out correctly.
void format_locked(field_text& out, channel_field field) {
    if (field == cf::code_selection_a || field == cf::code_selection_b) {
        out.width = empty_code_selection_width;
        return put_filled(out, '*', empty_code_selection_width);
    }
    put_filled(out, '*', out.width);
}

// --- Stepping ------------------------------------------------------------------------

std::uint8_t step_value(std::uint8_t v, const step_range& r, int command) {
    // Any command other than F2 steps backwards, so callers have to filter out unrelated commands
    // first.
    const bool next = command == ui::command::f2;
    if (!r.with_extra) {
        // A value at or beyond the maximum wraps to the minimum, which also brings an out-of-range
        // byte back into the range.
        if (next) return v < r.max ? static_cast<std::uint8_t>(v + 1) : r.min;
        return v > r.min ? static_cast<std::uint8_t>(v - 1) : r.max;
    }
    if (next) {
        if (v < r.max) return static_cast<std::uint8_t>(v + 1);
        // From the maximum the step goes to 0xFF. From 0xFF, or any other value above the maximum,
        // it goes to the minimum.
        return v == r.max ? extra_value : r.min;
    }
    // Must be tested before the plain decrement: 0xFF is greater than the minimum and would
    // otherwise become 0xFE.
    if (v == extra_value) return r.max;
    if (v == r.min) return extra_value;
    // For the range 1 to 16, going back from 5 gives 4, while a stored 0 lies below the range and
    // gives 16.
    return v > r.min ? static_cast<std::uint8_t>(v - 1) : r.max;
}

// Tells the user about switch 0 with two beeps and the three message lines; it changes no channel
// data itself.
void show_switch_0_notice() {
    model::report_beep(2);
    model::report_message_list_at(notice_column, notice_row, notice_heading_76,
                                  switch_0_notice_lines,
                                  static_cast<int>(std::size(switch_0_notice_lines)), 1);
}

// Changes the image without further checks on the channel: step_choice_field has already made sure
// that the record exists, the field is unlocked and the command is one of the two stepping keys.
int step_field(channel_field field, std::size_t record, std::uint8_t group, std::uint8_t channel,
               int command) {
    switch (field) {
        case cf::selector:
            model::write_selector(
                record, step_value(model::read_selector(record), selector_range, command));
            return step_result::changed;
        case cf::channel_flag:
            // The flag and the marks have two states, so both directions do the same and the
            // command is ignored.
            model::toggle_flag(group, channel, model::flag_kind::channel);
            return step_result::changed;
        case cf::header_mark:
            model::toggle_mark(model::channel_mark::header, group, channel);
            return step_result::changed;
        case cf::common_mark:
            model::toggle_mark(model::channel_mark::common, group, channel);
            return step_result::changed;
        case cf::option_number:
            img()[record + model::option_number_byte] =
                step_value(img()[record + model::option_number_byte], option_number_range, command);
            return step_result::changed;
        case cf::code_usage:
        case cf::option_code_usage: {
            const std::uint8_t usage =
                step_value(model::read_code_usage(record), code_usage_range, command);
            model::write_code_usage(record, usage);
            // In the ID layout, choosing a usage other than none also sets the code_usage_changed
            // bit. Choosing none leaves that bit as it was, and the option layout does not touch
            // it.
            if (field == cf::code_usage && usage != model::code_usage_none)
                model::write_switch(record, model::code_usage_changed, true);
            return step_result::changed;
        }
        case cf::switch_0:
            // Turning switch 1 on here is also what keeps the notice from returning: the next
            // change of switch 0 finds it on. If the user turns switch 1 off, the notice appears
            // again.
            if (!model::read_switch(record, model::switch_1)) {
                show_switch_0_notice();
                model::write_switch(record, model::switch_1, true);
            }
            model::write_switch(record, model::switch_0,
                                !model::read_switch(record, model::switch_0));
            return step_result::changed;
        default:
            break;
    }
    if (const switch_field* s = switch_field_of(field)) {
        model::write_switch(record, s->bit, !model::read_switch(record, s->bit));
        return step_result::changed;
    }
    if (const byte_choice* b = byte_choice_of(field)) {
        // The byte table has a row for the ID mode in either layout, so this test keeps a step
        // from writing the byte where the field does not apply.
        if (field == cf::id_mode && !model::is_id_layout()) return step_result::no_effect;
        img()[record + b->record_byte] =
            step_value(img()[record + b->record_byte], b->range, command);
        return step_result::changed;
    }
    return step_result::no_effect; // typed fields do not step
}

// --- Storing typed text ----------------------------------------------------------------

// Characters the user entered: -1 (untouched) counts the text as it stands.
std::size_t entered_count(const char* text, int input_result) {
    // A positive result is the number of characters, zero is a cleared field, and a negative one
    // falls through to the length of the text, padding blanks included.
    if (input_result > 0) return static_cast<std::size_t>(input_result);
    if (input_result == 0) return 0;
    return std::strlen(text);
}

// True when the first n characters are all blanks. A shorter text is handled too: its terminator
// is not a blank and ends the loop with false, so an empty text does not count as blank.
bool starts_with_spaces(const char* text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] != ' ') return false;
    return true;
}

// Looks at no more than n characters and stops at the terminator, so a short text without blanks
// passes.
bool has_space(const char* text, std::size_t n) {
    for (std::size_t i = 0; i < n && text[i] != '\0'; ++i)
        if (text[i] == ' ') return true;
    return false;
}

// Reports the message and gives the failed result in one expression, so a store function can
// return it directly.
int refuse(int message) {
    model::report_error(message);
    return store_result::failed;
}

int store_frequency(char* text, std::uint8_t group, std::uint8_t channel, int input_result,
                    bool transmit) {
    // Clearing needs a zero result or typed blanks. An untouched blank field has a negative
    // result, skips this branch and is refused below for its blanks, so nothing is deleted.
    if (input_result == 0 || (input_result > 0 && starts_with_spaces(text, frequency_width))) {
        if (!transmit) {
            // A channel exists through its receive frequency, so clearing that deletes the whole
            // channel. Clearing the transmit frequency leaves the channel and its other fields in
            // place.
            if (model::channel_exists(group, channel, true)) model::delete_channel(group, channel);
        } else {
            model::clear_transmit_frequency(model::get_channel_record_offset(group, channel));
        }
        return store_result::stored;
    }
    // Blanks count even at the end of the nine characters: 146.52 followed by a terminator passes,
    // but the same digits padded with blanks are refused.
    if (has_space(text, frequency_width)) return refuse(message_bad_entry);

    std::uint16_t record = model::get_channel_record_offset(group, channel);
    // Offset 0 means no record. A typed receive frequency creates the channel; a transmit
    // frequency does not, and ends as failed if there is none.
    if (record == 0 && !transmit) record = model::create_channel(group, channel);
    if (record == 0) return store_result::failed;

    // Works on the caller's buffer, so it must come before the conversion: the number stored is
    // the clamped one, and the caller's text may differ afterwards.
    model::clamp_frequency_text(text);
    const std::uint32_t hertz = model::hertz_from_mhz(std::strtod(text, nullptr));
    // The step depends on the band, the direction and the program's step switch. Its own frequency
    // is what gets stored, together with the step code, and not the typed one.
    const model::step_choice step =
        model::choose_step(hertz, model::band_code(), transmit, core::program.switch_step != 0);
    // The record counts in units of 10 Hz: 146520000 Hz is passed on as 14652000.
    model::write_frequency(record, transmit, step.hertz / 10, step.code);
    return store_result::stored;
}

int store_tone(char* text, std::size_t record, int input_result, bool transmit) {
    const std::size_t word_place =
        record + (transmit ? model::transmit_tone_word : model::receive_tone_word);
    // Blanks clear the tone even when the field was left untouched, unlike in store_frequency.
    // This comes before the transmit check, so a tone can be removed from a channel that has no
    // transmit frequency.
    if (input_result == 0 || starts_with_spaces(text, tone_width)) {
        model::write_word(img(), word_place, model::no_tone_word);
        return store_result::stored;
    }
    // A transmit tone needs a transmit frequency. Without one, message 610 appears and the tone
    // word keeps its value, yet the result is stored, so the caller does not see a failed entry.
    if (transmit && !model::has_transmit_frequency(record)) {
        model::report_error(message_no_transmit_frequency);
        return store_result::stored;
    }
    std::uint16_t word = model::read_word(img(), word_place);
    // A malformed code stores nothing: the field shows the old value again.
    if (model::parse_tone_text(text, word) == model::tone_parse::stored)
        model::write_word(img(), word_place, word);
    return store_result::stored;
}

int store_name(const char* text, std::uint8_t group, std::uint8_t channel, int input_result) {
    std::uint8_t name[name_width];
    // Copies eight bytes whatever the length of the text, into a local array so that the caller's
    // text stays unchanged.
    std::memcpy(name, text, name_width);
    if (input_result == 0 || starts_with_spaces(text, name_width)) {
        // An empty name is stored as eight 0xFF bytes, which format_name shows as blanks.
        std::memset(name, 0xFF, name_width);
    } else {
        // The terminator of a short entry was copied along with the text; it has to become a blank
        // before the name is normalised and written.
        for (std::uint8_t& c : name)
            if (c == 0) c = ' ';
        model::normalise_blank_name(name, name_width);
    }
    model::write_channel_name(group, channel, name);
    return store_result::stored;
}

int store_channel_id(const char* text, std::uint8_t group, std::uint8_t channel, int input_result) {
    const std::size_t count = entered_count(text, input_result);
    // Needs three digits or more without a blank among them: 12 is refused with message 540 and
    // the stored ID stays as it was. An untouched field is checked at its full length, so padding
    // blanks count against it.
    if (count < min_channel_id_digits || has_space(text, count)) return refuse(message_bad_entry);
    model::write_id_digits(channel_block(group, channel), text, count);
    return store_result::stored;
}

int store_option_number(const char* text, std::size_t record, int input_result) {
    std::uint8_t& stored = img()[record + model::option_number_byte];
    if (input_result == 0 || starts_with_spaces(text, option_number_width)) {
        // No option is stored as 0xFF, the same value that stepping past 16 gives.
        stored = extra_value;
        return store_result::stored;
    }
    unsigned number = 0;
    while (*text == ' ') ++text;
    // Digits are added while the number is 16 or less and merely skipped after that, so a long
    // entry cannot overflow: 999 stops growing at 99. The first character that is not a digit ends
    // the number.
    for (; *text >= '0' && *text <= '9'; ++text)
        if (number <= highest_option_number)
            number = number * 10 + static_cast<unsigned>(*text - '0');
    if (number > highest_option_number) {
        // A number that is too high is accepted as 16 with a beep, not refused.
        number = highest_option_number;
        model::report_beep(1);
    }
    // Zero is no valid option number; it also results when no digit was typed, and both are stored
    // as no option.
    stored = number == 0 ? extra_value : static_cast<std::uint8_t>(number);
    return store_result::stored;
}

int store_dtmf(const char* text, channel_field field, std::uint8_t group, std::uint8_t channel,
               int input_result) {
    const model::dtmf_code which =
        field == cf::dtmf_code_a ? model::dtmf_code::a : model::dtmf_code::b;
    // A cleared field gives a count of 0, so the code is written with no symbols. Longer entries
    // are cut to the maximum on the way in.
    const std::size_t count = entered_count(text, input_result);
    model::write_dtmf_code(which, channel_block(group, channel), text,
                           count < model::max_dtmf_symbols ? count : model::max_dtmf_symbols);
    return store_result::stored;
}

// Whether a code can be used at all. The layouts keep this in different places: the ID layout in
// the channel block's DTMF entry, the option layout in a selection byte of the record.
bool holds_data(model::dtmf_code which, std::size_t record, std::uint8_t block) {
    if (model::is_id_layout()) {
        const std::uint8_t count =
            img()[model::dtmf_entry_offset(which, block) + model::dtmf_count_byte];
        // A count of 0 and a count of 0xFF both mean that the entry holds no code.
        return count != 0 && count != 0xFF;
    }
    const std::size_t selection =
        which == model::dtmf_code::a ? model::code_selection_a_byte : model::code_selection_b_byte;
    return img()[record + selection] != extra_value;
}

// Guards the catalogue arrays against a bad index; the upper bound depends on the layout, so a
// kind valid in one may be out of range in the other.
bool kind_in_range(catalogue which, int kind) {
    return kind >= 0 && kind < kind_count(which);
}

} // namespace

// Follows the layout of the current model, so a kind number kept across a model change may mean a
// different field.
catalogue current_catalogue() {
    return model::is_id_layout() ? catalogue::id_layout : catalogue::option_layout;
}

int kind_count(catalogue which) {
    return which == catalogue::id_layout ? id_layout_kind_count : option_layout_kind_count;
}

channel_field field_of_kind(catalogue which, int kind) {
    // An out-of-range kind gives a harmless field and no error, so callers that must not act on it
    // check kind_in_range themselves.
    if (!kind_in_range(which, kind)) return cf::receive_frequency;
    return which == catalogue::id_layout ? id_layout_fields[kind] : option_layout_fields[kind];
}

// Plain arithmetic without a range check: a kind outside the catalogue gives the number of an
// unrelated message.
int field_label_message(catalogue which, int kind) {
    return (which == catalogue::id_layout ? id_layout_first_label : option_layout_first_label) +
           kind;
}

int field_help_topic(catalogue which, int kind) {
    // Kinds 0 to 4 are the same fields in both layouts and share topics 266 to 270; option kind 5
    // then continues at 266 + 2 + 5 = 273.
    if (which == catalogue::option_layout && kind >= option_layout_shifted_from)
        return first_help_topic + option_layout_help_shift + kind;
    return first_help_topic + kind;
}

namespace {

// The shape of a kind's text, and whether the channel can show it at all.
bool start_field_text(field_text& out, catalogue which, int kind, std::uint8_t group,
                      std::uint8_t channel, bool long_texts) {
    const channel_field field = field_of_kind(which, kind);
    const field_shape shape = shape_of(field, long_texts);
    out.width = shape.width;
    out.choice = shape.choice;
    // The kind is checked as well as the record, because field_of_kind would turn a bad kind into
    // the receive frequency and show its value.
    if (model::live_channel_record(group, channel) != 0 && kind_in_range(which, kind)) return true;
    if (field == cf::code_selection_a || field == cf::code_selection_b)
        out.width = empty_code_selection_width;
    put_padded(out, "", out.width);
    return false;
}

} // namespace

// Gives the stored value even when the field is locked, where format_channel_field would show
// asterisks. Blank cells come out the same in both.
field_text format_channel_value(catalogue which, int kind, std::uint8_t group, std::uint8_t channel,
                                bool long_texts) {
    field_text out{};
    if (!start_field_text(out, which, kind, group, channel, long_texts)) return out;
    format_value(out, field_of_kind(which, kind), model::live_channel_record(group, channel), group,
                 channel, long_texts);
    return out;
}

// The cell as the user sees it, with locks applied. A missing channel or a bad kind gives a blank
// text, still with a usable width.
field_text format_channel_field(catalogue which, int kind, std::uint8_t group, std::uint8_t channel,
                                bool long_texts) {
    field_text out{};
    const channel_field field = field_of_kind(which, kind);
    const field_shape shape = shape_of(field, long_texts);
    out.width = shape.width;
    out.choice = shape.choice;

    const std::uint16_t record = model::live_channel_record(group, channel);
    if (record == 0 || !kind_in_range(which, kind)) {
        if (field == cf::code_selection_a || field == cf::code_selection_b)
            out.width = empty_code_selection_width;
        put_padded(out, "", out.width);
        return out;
    }
    // Fields the model does not have skip the lock test and stay blank; otherwise a lock would
    // fill them with asterisks.
    const bool not_shown = (field == cf::channel_flag && model::is_eight_channel_model()) ||
                           (field == cf::id_mode && !model::is_id_layout());
    if (!not_shown && field_locked(field, record)) {
        // In the table a locked switch 0 is formatted normally first and then loses its first
        // character, so the order of these two steps matters.
        if (field == cf::switch_0 && !long_texts) {
            format_value(out, field, record, group, channel, long_texts);
            out.text[0] = ' '; // the table blanks the first character only
        } else {
            format_locked(out, field);
        }
        return out;
    }
    format_value(out, field, record, group, channel, long_texts);
    return out;
}

// Stores the text of an input field; input_result is a character count, 0 for cleared or negative
// for untouched. The buffer must be writable, as a frequency may be clamped in place. Locks are
// not consulted here.
int store_typed_field(catalogue which, int kind, char* text, std::uint8_t group,
                      std::uint8_t channel, int input_result) {
    if (!kind_in_range(which, kind)) return store_result::failed;
    const channel_field field = field_of_kind(which, kind);
    const std::uint16_t record = model::live_channel_record(group, channel);
    // The receive frequency is exempt because storing it is what creates the channel. The store
    // functions below can therefore rely on a record that exists.
    if (field != cf::receive_frequency && record == 0) return refuse(message_enter_receive_first);

    switch (field) {
        case cf::receive_frequency:
            return store_frequency(text, group, channel, input_result, false);
        case cf::transmit_frequency:
            return store_frequency(text, group, channel, input_result, true);
        case cf::receive_tone:
            return store_tone(text, record, input_result, false);
        case cf::transmit_tone:
            return store_tone(text, record, input_result, true);
        case cf::channel_name:
            return store_name(text, group, channel, input_result);
        case cf::channel_id:
            return store_channel_id(text, group, channel, input_result);
        case cf::option_number:
            return store_option_number(text, record, input_result);
        case cf::dtmf_code_a:
        case cf::dtmf_code_b:
            return store_dtmf(text, field, group, channel, input_result);
        default:
            return store_result::stored; // choice fields store by stepping
    }
}

// Steps a field by one value, telling apart changed, refused for a locked field, and no effect
// when nothing could be stepped.
int step_choice_field(catalogue which, int kind, std::uint8_t group, std::uint8_t channel,
                      int command) {
    if (!kind_in_range(which, kind)) return step_result::no_effect;
    // step_value takes everything that is not F2 as a step back, so other keys have to be stopped
    // here.
    if (command != ui::command::f2 && command != ui::command::previous_value)
        return step_result::no_effect;
    const std::uint16_t record = model::live_channel_record(group, channel);
    if (record == 0) return step_result::no_effect;
    const channel_field field = field_of_kind(which, kind);
    // The lock test comes before any write and beeps, so a locked field keeps its value and the
    // user hears why nothing moved.
    if (field_locked(field, record)) {
        model::report_beep(1);
        return step_result::refused;
    }
    return step_field(field, record, group, channel, command);
}

// Brings the code usage into line with the DTMF codes that hold data. It can lower the usage but
// not raise it: none stays none even when both codes are filled.
void fix_code_usage(std::uint8_t group, std::uint8_t channel) {
    const std::uint16_t record = model::live_channel_record(group, channel);
    if (record == 0) return;
    const std::uint8_t block = channel_block(group, channel);
    const bool a = holds_data(model::dtmf_code::a, record, block);
    const bool b = holds_data(model::dtmf_code::b, record, block);
    std::uint8_t usage = model::read_code_usage(record);
    switch (usage) {
        case model::code_usage_a:
            usage = a ? model::code_usage_a : model::code_usage_none;
            break;
        case model::code_usage_b:
            usage = b ? model::code_usage_b : model::code_usage_none;
            break;
        case model::code_usage_both:
            // Falls back to the one code that is left: with code A empty and code B filled, both
            // becomes B, and with neither filled it becomes none.
            usage = a && b ? model::code_usage_both
                    : a    ? model::code_usage_a
                    : b    ? model::code_usage_b
                           : model::code_usage_none;
            break;
        default:
            // None and any unknown stored value end here, so the record holds one of the four
            // known usages afterwards.
            usage = model::code_usage_none;
            break;
    }
    // Written even when unchanged, and without setting the code_usage_changed bit that a step by
    // the user sets.
    model::write_code_usage(record, usage);
}

} // namespace edit
