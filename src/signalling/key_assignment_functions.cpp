/*
 * Turns a key's stored code into a table index, tests which table entries suit the row, and turns
 * the chosen entry back into a code. Callers take a key_context for the row first;
 * function_available then filters entries for both stepping and searching, so the two offer the
 * same functions. The extra choice has parallel routines that need no context. Nothing here writes
 * to the image: new codes are returned, and the only thing changed is the caller's
 * search_position.
 */
#include "signalling/key_assignment_functions.hpp"

#include "core/text/messages.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "ui/command.hpp"

namespace signalling {

namespace {
using kc = key_condition;
constexpr std::uint8_t option_bit = 0x80; // bit 7 of image 0x00AD
constexpr std::uint8_t destination_k = 0;
constexpr std::uint8_t destination_c = 3;
} // namespace

// The order is behaviour, not just layout: stepping and searching follow it, the F2 list splits
// its columns by index, and index 28 must stay the 0x4F entry that unassigned_function names. A
// mask lists what is allowed, so 0x2F lacks 0x10 and bars eight-channel models, while 0x3B lacks
// 0x04 and bars nonzero signalling types. Entries 0x33, 0x43 and 0x4F have mask 0x3F and no
// condition, so a row has at least these three to offer.
const key_function key_functions[key_function_count] = {
    {0x5D, 228, 0x3E, kc::mobile_without_option_and_multi_group},
    {0x60, 229, 0x3B, kc::none},
    {0x61, 230, 0x3B, kc::none},
    {0x37, 231, 0x3F, kc::not_eight_channel_portable},
    {0x38, 232, 0x3F, kc::not_eight_channel_portable},
    {0x33, 233, 0x3F, kc::none},
    {0x34, 234, 0x3F, kc::mobile_last_row_with_destination},
    {0x4A, 235, 0x2F, kc::none},
    {0x4B, 236, 0x2F, kc::none},
    {0x35, 237, 0x3F, kc::mobile_or_not_eight_channel},
    {0x3D, 238, 0x3E, kc::mobile},
    {0x39, 239, 0x3F, kc::not_eight_channel_portable},
    {0x3A, 240, 0x3D, kc::mobile_or_not_eight_channel},
    {0x43, 242, 0x3F, kc::none},
    {0x42, 241, 0x3F, kc::none},
    {0x3B, 245, 0x3E, kc::mobile},
    {0x45, 246, 0x37, kc::not_eight_channel_portable},
    {0x46, 247, 0x3D, kc::portable},
    {0x47, 248, 0x3F, kc::not_eight_channel},
    {0x48, 249, 0x3F, kc::not_eight_channel},
    {0x4D, 250, 0x3F, kc::option_flag_set},
    {0x62, 251, 0x2B, kc::none},
    {0x40, 243, 0x3F, kc::none},
    {0x41, 244, 0x3F, kc::none},
    {0x52, 252, 0x3F, kc::destination_not_3_and_not_eight_channel_portable},
    {0x3F, 253, 0x37, kc::none},
    {0x50, 254, 0x3E, kc::mobile},
    {0x51, 255, 0x3E, kc::mobile},
    {0x4F, 256, 0x3F, kc::none},
};

// The entry for "none" must stay last, because extra_choice_index_of sends unknown values to the
// last index.
const extra_choice extra_choices[extra_choice_count] = {
    {0xA1, 257},
    {0xA2, 258},
    {0x4F, 256},
};

namespace {

bool condition_holds(key_condition condition, const key_context& c) {
    const bool eight_channel_portable = !c.mobile && c.eight_channel;
    switch (condition) {
        case kc::none:
            return true;
        case kc::mobile_without_option_and_multi_group:
            return c.mobile && !c.option_flag && !c.multi_group;
        case kc::not_eight_channel_portable:
            return !eight_channel_portable;
        case kc::mobile_last_row_with_destination:
            return c.mobile && c.destination != destination_k && c.last_row;
        // Gives the same result as not_eight_channel_portable: both fail only for a portable with
        // eight channels.
        case kc::mobile_or_not_eight_channel:
            return c.mobile || !c.eight_channel;
        case kc::mobile:
            return c.mobile;
        case kc::portable:
            return !c.mobile;
        case kc::not_eight_channel:
            return !c.eight_channel;
        case kc::option_flag_set:
            return c.option_flag;
        case kc::destination_not_3_and_not_eight_channel_portable:
            return c.destination != destination_c && !eight_channel_portable;
    }
    return false;
}

// Adding count before the modulo keeps a step back from 0 positive: with 29 entries, (0 - 1 + 29)
// % 29 is 28.
int next_index(int index, int direction, int count) {
    return (index + direction + count) % count;
}

char first_letter(int message) {
    const char c = core::message_text(message)[0];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only the name's letter is raised to upper case, so typed must already be upper case to match a
// letter. The NUL test keeps a command without a character from matching an empty name.
bool matches(int message, char typed) {
    return typed != '\0' && first_letter(message) == typed;
}

} // namespace

key_context current_key_context(bool last_row) {
    key_context c;
    c.mobile = model::is_mobile_model();
    c.eight_channel = model::is_eight_channel_model();
    c.signalling_type = model::signalling_type();
    c.destination = model::destination_code();
    c.option_flag = (model::radio.image[model::model_option_byte] & option_bit) == 0;
    c.multi_group = model::radio.multi_group_option != 0;
    c.last_row = last_row;
    return c;
}

// The context picks one bit from each of the three mask pairs, and the function needs all three
// before its own condition counts. Index -1 from function_index_of is accepted and gives false,
// which step_key_code relies on.
bool function_available(int index, const key_context& c) {
    if (index < 0 || index >= key_function_count) return false;
    const key_function& f = key_functions[index];
    const std::uint8_t family = c.mobile ? key_mask::mobile : key_mask::portable;
    const std::uint8_t signalling =
        c.signalling_type != 0 ? key_mask::signalling_1 : key_mask::signalling_0;
    const std::uint8_t memory = c.eight_channel ? key_mask::eight_channel : key_mask::other_memory;
    if ((f.mask & family) == 0 || (f.mask & signalling) == 0 || (f.mask & memory) == 0)
        return false;
    return condition_holds(f.condition, c);
}

int function_index_of(std::uint8_t code) {
    for (int i = 0; i < key_function_count; ++i)
        if (key_functions[i].code == code) return i;
    return -1;
}

int key_code_message(std::uint8_t code, bool mobile) {
    // 0x44 has no table entry, so it must be caught before the lookup, which would otherwise name
    // it as unknown.
    if (code == status_send_or_scan_code) return mobile ? 230 : 228;
    const int index = function_index_of(code);
    return index < 0 ? unknown_code_message : key_functions[index].message;
}

std::uint8_t step_key_code(std::uint8_t code, const key_context& context, int command) {
    if (command != ui::command::f2 && command != ui::command::previous_value) return code;
    const int direction = command == ui::command::f2 ? 1 : -1;
    const int assigned = function_index_of(code);
    // A code that is unknown or unsuited to this row starts from index 28, so a forward step wraps
    // to 0 and takes the first available function of the table.
    int index = function_available(assigned, context) ? assigned : unassigned_function;
    // 28 steps visit each entry except the starting one.
    for (int step = 0; step < key_function_count - 1; ++step) {
        index = next_index(index, direction, key_function_count);
        if (function_available(index, context)) return key_functions[index].code;
    }
    return code;
}

std::uint8_t search_key_code(std::uint8_t code, const key_context& context, char typed,
                             int& search_position) {
    // Steps before testing, so typing the same letter again moves on to the next match. The full
    // 29 steps test the starting entry last, which finds a sole match again; without a match the
    // position is back where it began.
    for (int step = 0; step < key_function_count; ++step) {
        search_position = next_index(search_position, 1, key_function_count);
        if (function_available(search_position, context) &&
            matches(key_functions[search_position].message, typed))
            return key_functions[search_position].code;
    }
    const int assigned = function_index_of(code);
    if (assigned >= 0) {
        search_position = assigned;
        return code;
    }
    // A stored code of no function gives way to a function the row offers.
    if (function_available(search_position, context)) return key_functions[search_position].code;
    return key_functions[unassigned_function].code;
}

int extra_choice_index_of(std::uint8_t value) {
    for (int i = 0; i < extra_choice_count; ++i)
        if (extra_choices[i].value == value) return i;
    return extra_choice_count - 1;
}

std::uint8_t step_extra_choice(std::uint8_t value, int command) {
    if (command != ui::command::f2 && command != ui::command::previous_value) return value;
    const int direction = command == ui::command::f2 ? 1 : -1;
    return extra_choices[next_index(extra_choice_index_of(value), direction, extra_choice_count)]
        .value;
}

std::uint8_t search_extra_choice(std::uint8_t value, char typed, int& search_position) {
    // Brings a position left by the longer function table into 0-2: 20 becomes 2, so the first
    // entry tested is 0.
    int position = search_position % extra_choice_count;
    for (int step = 0; step < extra_choice_count; ++step) {
        position = next_index(position, 1, extra_choice_count);
        if (matches(extra_choices[position].message, typed)) {
            search_position = position;
            return extra_choices[position].value;
        }
    }
    search_position = position;
    // Without a match a listed value stays and the search resumes from it. The loop compares
    // directly because extra_choice_index_of would also report an index for an unlisted value,
    // which here gives way to the entry at position.
    for (int i = 0; i < extra_choice_count; ++i)
        if (extra_choices[i].value == value) {
            search_position = i;
            return value;
        }
    return extra_choices[position].value;
}

} // namespace signalling
