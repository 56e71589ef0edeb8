/*
 * Turns the loaded image into one for the model picked in selection. check_model_change compares
 * the image with the selection, asks the user, and erases the channels when the change is major;
 * convert_image then rewrites the model fields and the settings that depend on them. The check
 * must run first, because it reads the old model from the image that the conversion overwrites.
 * Both work from two model_values snapshots, and most conversion steps run only when particular
 * values differ between them.
 */
#include "model/conversion.hpp"

#include <cstring>

#include "model/default_image.hpp"
#include "model/directory.hpp"
#include "model/feedback.hpp"
#include "model/image_layout.hpp"
#include "model/key_positions.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"

namespace model {
namespace {

constexpr std::uint8_t layout_option_bit = 0x80; // bit 7 of 0x00AD
constexpr std::uint8_t converted_bit = 0x80;     // bit 7 of 0x00AE
constexpr std::uint8_t defaults_nibble = 0x01;   // low nibble of 0x00AE
// Stands for a band choice outside the list. Two such entries compare equal, so they do not count
// as a band change.
constexpr std::uint8_t no_entry = 0xFF;
constexpr int change_question_window = 40;

constexpr std::uint8_t destination_k = 0, destination_m = 1, destination_e = 2, destination_ne = 5;

// Header word whose value follows the family.
constexpr std::size_t family_timing_word = 0x0010;
constexpr std::uint16_t portable_timing = 600, mobile_timing = 1200, portable_timing_limit = 300;

// Keys whose codes depend on the option bits (tested in key_code_needs_reset).
constexpr std::uint8_t option_key_a = 0x44, option_key_b = 0x4D, multi_group_key = 0x4C,
                       option_key_c = 0x5D;
constexpr std::uint8_t portable_extra_default = 0xA1;
constexpr std::size_t extra_key_code_count = 16;

// Channel record bytes rewritten by the conversion.
constexpr std::size_t record_selector_byte = 0x20;
constexpr std::size_t record_selector_high = 0x21;
constexpr std::size_t record_signal_code = 0x1F;
constexpr std::size_t record_signal_words = 0x22; // 0x22-0x23
constexpr std::size_t record_signal_tail = 0x24;  // 0x24-0x27
constexpr std::uint8_t dtmf_signal_code = 0x32;   // '2'

// Common-block bytes.
constexpr std::size_t common_settings_byte = 0x0080;
constexpr std::size_t option_flags_byte = 0x0082;
constexpr std::size_t portable_only_byte = 0x008B;
constexpr std::size_t key_option_byte = 0x0090;
constexpr std::size_t eight_channel_blank_1 = 0x0094, eight_channel_blank_1_size = 8;
constexpr std::size_t eight_channel_blank_2 = 0x00D4, eight_channel_blank_2_size = 6;
constexpr std::size_t two_tone_code_entries = 0x0810, two_tone_code_entries_size = 0x90;
constexpr std::size_t portable_blocks = 0x5000, portable_block_size = 513;
// With 513-byte blocks, 2 to 9 cover 0x5402 to 0x6409. Starting at 2 keeps the fill clear of the
// five-tone codes, which end at 0x539F and are emptied by clear_five_tone_codes under a condition
// of their own.
constexpr int first_portable_block = 2, last_portable_block = 9;

// Five-tone codes 0-7 (20 characters each) and 8-15 (16 characters each).
constexpr std::size_t long_five_tone_codes = 0x5300, long_five_tone_size = 160;
constexpr std::size_t short_five_tone_codes = 0x5200, short_five_tone_size = 128;

image_bytes& img() {
    return radio.image;
}

void set_bits(std::size_t offset, std::uint8_t bits, bool on) {
    if (on)
        img()[offset] |= bits;
    else
        img()[offset] &= static_cast<std::uint8_t>(~bits);
}

void fill(std::size_t offset, std::size_t size) {
    std::memset(&img()[offset], 0xFF, size);
}

// The band-text index of the image's current band choice.
std::uint8_t current_band_entry() {
    std::uint8_t list[max_band_choices] = {};
    const int count =
        build_band_list(!is_mobile_model(), current_model_row(), destination_code(), list);
    const int choice = is_second_band_choice();
    // The second-choice flag serves as a list index. If the list has a single band, an index of 1
    // gives no_entry instead of an unused list byte.
    return choice < count ? list[choice] : no_entry;
}

std::uint8_t chosen_band_entry() {
    return selection.band_choice < selection.band_count ? selection.band_list[selection.band_choice]
                                                        : no_entry;
}

// The values a conversion compares, taken from the image or the selection.
struct model_values {
    std::uint8_t band = 0, mobile = 0, eight_channel = 0, destination = 0, signalling = 0,
                 multi_group = 0, memory_class = 0, band_entry = no_entry;
};

// Reads the live image and radio flags, so convert_image must call it before write_model_fields;
// afterwards the old model can no longer be recovered.
model_values current_values() {
    const std::uint8_t row = current_model_row();
    model_values v;
    v.band = band_code();
    v.mobile = radio.mobile_family;
    v.eight_channel = radio.eight_channel;
    v.destination = destination_code();
    v.signalling = signalling_type();
    v.multi_group = radio.multi_group_option;
    // A row outside the table gets memory class 0 rather than an out-of-range read; chosen_values
    // does the same.
    v.memory_class = row < model_row_count ? model_rows[row].memory_class : 0;
    v.band_entry = current_band_entry();
    return v;
}

model_values chosen_values() {
    const std::uint8_t row = selection.model_row;
    model_values v;
    v.band = band_code_for(row, selection.band_choice);
    // The selection counts the other way round from the radio flag: family choice 0 is the mobile
    // family, stored as 1.
    v.mobile = selection.family_choice == 0 ? 1 : 0;
    v.eight_channel = row_is_eight_channel(row) ? 1 : 0;
    v.destination = selection.destination;
    v.signalling = selection.signalling_choice;
    v.multi_group = selection.new_multi_group;
    v.memory_class = row < model_row_count ? model_rows[row].memory_class : 0;
    v.band_entry = chosen_band_entry();
    return v;
}

// Uses the question handler when one is installed, otherwise the general yes/no hook.
// check_model_change takes 1 as consent and any other answer as refusal.
int ask(const change_question& question) {
    if (conversion_questions.ask_change_question)
        return conversion_questions.ask_change_question(question);
    return model::ask_yes_no_hook(change_question_window, question.first, question.second, 0);
}

void reset_table_position() {
    auto& e = edit::edit_positions;
    e.cursor_line = 0;
    e.current_channel = 0;
    e.current_group = 0;
}

// Visits the record of every existing channel.
template <typename Visit>
void for_each_channel_record(Visit visit) {
    for (std::size_t position = 0; position < directory_positions; ++position) {
        const std::size_t entry = directory_entry_at(position);
        // A group byte of 0xFF marks a directory position without a channel.
        if (img()[entry + entry_group] == 0xFF) continue;
        const std::uint8_t block = img()[entry + entry_channel_block];
        // Keeps a damaged block number from producing a record offset beyond the record slots.
        if (block >= record_slots) continue;
        // The visitor gets both keys because records are placed by block but the name table by
        // directory position.
        visit(channel_record_at(block), position);
    }
}

// --- The steps of convert_image ---------------------------------------------------

void write_model_fields(const model_values& chosen) {
    // Indexes the table unchecked; convert_image has already rejected rows outside it.
    const model_row& row = model_rows[selection.model_row];
    auto& image = img();
    std::memcpy(&image[model_code_field], row.code, model_code_length);
    // Destination in the high nibble, band in the low one: destination 5 with band 3 gives 0x53.
    image[destination_band_byte] =
        static_cast<std::uint8_t>((chosen.destination << 4) | (chosen.band & 0x0F));
    set_bits(model_option_byte, signalling_type_bit, chosen.signalling != 0);
    // The upper nibble survives except that bit 7 is forced on, and the lower nibble becomes 1:
    // 0x25 turns into 0xA1.
    image[model_mark_byte] = static_cast<std::uint8_t>((image[model_mark_byte] & 0xF0) |
                                                       defaults_nibble | converted_bit);
    // Any other option choice leaves the layout bit and, below, its mirror as they were.
    if (selection.option_choice == option_choice::clear_bit)
        set_bits(model_option_byte, layout_option_bit, false);
    else if (selection.option_choice == option_choice::set_bit)
        set_bits(model_option_byte, layout_option_bit, true);
    radio.multi_group_option = chosen.multi_group;
    // The image stores this option inverted: the bit is set when multi-group is off.
    set_bits(model_option_byte, no_multi_group_bit, chosen.multi_group == 0);
    // layout_mirror is the opposite of the layout bit, and key_code_needs_reset relies on it later
    // in the conversion.
    if (selection.option_choice == option_choice::set_bit) radio.layout_mirror = 0;
    if (selection.option_choice == option_choice::clear_bit) radio.layout_mirror = 1;
    radio.runtime_option = 0;
    recompute_model_flags();
    // Assigned after recompute_model_flags so that the chosen family stands whatever that call
    // sets. The key clean-up and rewrite_signalling read it from here.
    radio.mobile_family = chosen.mobile;
}

// The header word that follows the family: 600 on a portable, 1200 on a mobile.
void convert_family_timing(bool now_mobile) {
    std::uint16_t value = read_word(img(), family_timing_word);
    // The exact swap is tried before the limit, so going to a portable turns 1200 into 600, not
    // 300. Other values above 300, such as 900, drop to 300, and 200 stays. Going to a mobile
    // changes 600 alone.
    if (now_mobile && value == portable_timing)
        value = mobile_timing;
    else if (!now_mobile && value == mobile_timing)
        value = portable_timing;
    else if (!now_mobile && value > portable_timing_limit)
        value = portable_timing_limit;
    write_word(img(), family_timing_word, value);
}

void reset_keys_and_flags(const model_values& old, const model_values& chosen) {
    set_key_defaults();
    // The double size runs on past the group bitmap, so one fill covers two bitmaps' worth of
    // flags.
    if (chosen.eight_channel) fill(group_flag_bitmap, 2 * flag_bitmap_size);
    if (old.mobile != chosen.mobile) convert_family_timing(chosen.mobile != 0);
    if (chosen.multi_group) set_bits(option_flags_byte, 0x10, false);
}

// Tells whether the present options rule out a key code. With layout_mirror at 1, codes 0x44 and
// 0x5D must go and 0x4D may stay; at 0, 0x4D must go and 0x5D may stay. Code 0x4C needs the
// multi-group option. The flags are read from radio, so write_model_fields has to run first.
bool key_code_needs_reset(std::uint8_t code) {
    const bool mirror = radio.layout_mirror != 0;
    return (code == option_key_a && (mirror || radio.runtime_option != 0)) ||
           (code == option_key_b && !mirror) ||
           (code == multi_group_key && radio.multi_group_option == 0) ||
           (code == option_key_c && mirror);
}

void clean_up_keys() {
    auto& image = img();
    const bool mobile = radio.mobile_family != 0;
    // The positions of the key editor: key-table slots, and on a portable the
    // extra choice, which has a default of its own.
    for (int position = 0; position < key_position_count(mobile); ++position) {
        std::uint8_t& code = image[key_position_offset(mobile, position)];
        if (!key_code_needs_reset(code)) continue;
        const std::uint8_t slot = key_position_slot(mobile, position);
        code = slot == extra_choice_slot ? portable_extra_default : default_key_code(slot, mobile);
    }
    for (std::size_t i = 0; i < extra_key_code_count; ++i)
        if (key_code_needs_reset(image[extra_key_codes + i]))
            image[extra_key_codes + i] = unassigned_key_code;
}

void follow_memory_change(const model_values& chosen) {
    edit::edit_positions.current_group = 0;
    prune_to_first_group(0);
    if (radio.multi_group_option && !recompute_wide_group_flag()) {
        edit::edit_positions.cursor_line = 0;
        edit::edit_positions.current_channel = 0;
    }
    // 0xFF is left alone because convert_image turns it into 1 afterwards; capping it here would
    // give 8 groups instead. At 8 groups free_channel_memory reaches 8 + 15 * 8 = 128 channels,
    // the same ceiling as for other models.
    if (chosen.eight_channel && img()[wide_group_count_byte] != 0xFF &&
        img()[wide_group_count_byte] > 8)
        img()[wide_group_count_byte] = 8;
}

void set_eight_channel_defaults(bool portable) {
    // Runs before the individual bits are adjusted, so that the general header defaults cannot
    // undo them.
    set_header_defaults();
    if (portable) {
        set_bits(code_option_byte, 0x40, true);
        set_bits(key_option_byte, 0x40, true);
    }
    img()[name_split_byte] = 0;
    set_bits(common_settings_byte, 0x01, true);
    fill(eight_channel_blank_1, eight_channel_blank_1_size);
    set_bits(option_flags_byte, 0x11, false);
    fill(tone_squelch_table, 256);
    fill(two_tone_code_entries, two_tone_code_entries_size);
    set_bits(code_option_byte, 0x20, true);
    // Clears both ID mode bits, so id_mode returns 0 and IDs may have up to ten digits.
    set_bits(id_mode_byte, 0x0C, false);
    if (!portable) return;
    for (int i = first_portable_block; i <= last_portable_block; ++i)
        fill(portable_blocks + portable_block_size * static_cast<std::size_t>(i),
             portable_block_size);
}

void rewrite_channel_records(const model_values& old, const model_values& chosen) {
    auto& image = img();
    const bool names_go = chosen.eight_channel != 0;
    // Applies even when the destination was already this one, whereas to_e needs an actual change
    // of destination.
    const bool to_k = chosen.destination == destination_k;
    const bool to_e = chosen.destination != old.destination &&
                      (chosen.destination == destination_e || chosen.destination == destination_ne);
    for_each_channel_record([&](std::size_t record, std::size_t position) {
        if (names_go) {
            // The record and its copy in the name table are blanked together so that they keep
            // agreeing.
            fill(record + record_name, name_length);
            std::memset(&radio.channel_names[position * name_length], 0xFF, name_length);
        }
        // Changes a two-bit value of 2 to 3 and leaves 0, 1 and 3 as they are, so repeating the
        // conversion has no further effect.
        if (to_k && (image[record + record_selector_high] & 0x03) == 0x02)
            image[record + record_selector_high] |= 0x03;
        if (to_e) image[record + record_selector_byte] |= 0x02;
    });
}

void rewrite_signalling(std::uint8_t old_signalling) {
    auto& image = img();
    for_each_channel_record([&](std::size_t record, std::size_t) {
        // The bytes suit the layout being entered, so they depend on the one being left. A nonzero
        // old value gives '2', 0, 0, just as create_channel fills an option-layout record; a zero
        // one gives 0xFF throughout.
        const bool was_dtmf = old_signalling != 0;
        image[record + record_signal_code] = was_dtmf ? dtmf_signal_code : 0xFF;
        image[record + record_signal_words] = was_dtmf ? 0 : 0xFF;
        image[record + record_signal_words + 1] = was_dtmf ? 0 : 0xFF;
        std::memset(&image[record + record_signal_tail], 0xFF, 4);
    });
    if (!radio.mobile_family) image[portable_only_byte] = 0xFF;
}

} // namespace

model_change_impact assess_model_change() {
    const model_values old = current_values();
    const model_values chosen = chosen_values();
    model_change_impact impact;
    // A major change costs the user the channels. The memory class counts only if the old image
    // used multi-group, and the band entry can differ even when the band code is the same. A
    // change of eight_channel alone is not major, but it does end same_setup.
    impact.major = old.band != chosen.band || old.mobile != chosen.mobile ||
                   old.multi_group != chosen.multi_group ||
                   (old.multi_group && old.memory_class != chosen.memory_class) ||
                   old.band_entry != chosen.band_entry;
    impact.same_setup = old.mobile == chosen.mobile && old.eight_channel == chosen.eight_channel &&
                        old.signalling == chosen.signalling &&
                        old.destination == chosen.destination &&
                        old.multi_group == chosen.multi_group;
    return impact;
}

change_question question_for(const model_change_impact& impact) {
    using namespace change_message;
    // The combined case is tested first; otherwise the plain major branch would catch it and the
    // key reset would go unmentioned.
    if (impact.major && !impact.same_setup) return {true, channels_erased, keys_reset, true};
    if (impact.major) return {true, warning, channels_erased, false};
    if (!impact.same_setup) return {true, warning, keys_reset, false};
    return {};
}

int check_model_change() {
    const model_change_impact impact = assess_model_change();
    const change_question question = question_for(impact);
    if (question.ask) {
        model::report_beep(2);
        // Refusal returns 1 before anything has been written, so the image is still intact.
        if (ask(question) != 1) return 1;
    }
    // A minor change keeps the channels; its remaining effects are left to convert_image.
    if (!impact.major) return 0;
    clear_all_channels();
    const std::uint8_t old_multi_group = radio.multi_group_option;
    if (selection.new_multi_group != old_multi_group) {
        reset_table_position();
        // Multi-group starts with one wide group. radio.multi_group_option itself is not changed
        // here, so convert_image still sees the old value and resets the keys for the difference.
        if (selection.new_multi_group) img()[wide_group_count_byte] = 1;
    }
    set_extension_defaults();
    return 0;
}

void clear_five_tone_codes() {
    fill(long_five_tone_codes, long_five_tone_size);
    fill(short_five_tone_codes, short_five_tone_size);
}

void convert_image() {
    // Leaves the image untouched for a row outside the table, before write_model_fields indexes
    // it.
    if (selection.model_row >= model_row_count) return;
    const model_values old = current_values();
    const model_values chosen = chosen_values();
    write_model_fields(chosen);

    if (old.band != chosen.band || old.mobile != chosen.mobile ||
        old.destination != chosen.destination || old.band_entry != chosen.band_entry)
        load_default_frequency_table();
    // The band is absent from this test, so a change of band alone keeps the user's keys.
    if (old.mobile != chosen.mobile || old.signalling != chosen.signalling ||
        old.eight_channel != chosen.eight_channel || old.multi_group != chosen.multi_group ||
        old.destination != chosen.destination)
        reset_keys_and_flags(old, chosen);
    // Runs on every conversion, after any reset to defaults, because a change of the layout option
    // alone can also rule out key codes.
    clean_up_keys();
    set_bits(header_option_bits, 0x10, true);
    if (chosen.destination != destination_m) set_bits(header_option_bits, 0x20, true);
    if (old.eight_channel != chosen.eight_channel) follow_memory_change(chosen);
    // Follows the capping in follow_memory_change, which passes 0xFF through to be replaced here.
    if (img()[wide_group_count_byte] == 0xFF) img()[wide_group_count_byte] = 1;
    if (chosen.eight_channel) set_eight_channel_defaults(chosen.mobile == 0);
    if (chosen.eight_channel || chosen.destination == destination_k)
        rewrite_channel_records(old, chosen);
    else if (chosen.destination != old.destination)
        rewrite_channel_records(old, chosen);
    if (chosen.eight_channel) fill(eight_channel_blank_2, eight_channel_blank_2_size);
    if (old.mobile && !chosen.mobile) img()[portable_only_byte] = 0xFF;
    if (old.signalling != chosen.signalling) rewrite_signalling(old.signalling);
    // Only the step into an eight-channel model empties these codes; converting between two
    // eight-channel models keeps them.
    if (chosen.eight_channel && !old.eight_channel) clear_five_tone_codes();
}

} // namespace model
