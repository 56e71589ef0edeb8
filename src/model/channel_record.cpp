/*
 * Reads and changes channel records in place in radio.image, addressed by image offset, with 0
 * standing for no channel. Small settings share one 16-bit switch word, so their writers read the
 * word, change their own bits and store it whole. create_channel joins a new record to the
 * directory, the name table, the flags and the ID and DTMF tables, and leaves the receive
 * frequency to its caller.
 */
#include "model/channel_record.hpp"

#include <cstring>

#include "model/channel_codes.hpp"
#include "model/directory.hpp"
#include "model/frequency_digits.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/program_state.hpp"

namespace model {

namespace {

auto& img() {
    return model::radio.image;
}

bool both_ff(std::size_t offset) {
    return img()[offset] == 0xFF && img()[offset + 1] == 0xFF;
}

constexpr std::uint16_t two_bit_mask = 0x3;

} // namespace

bool is_id_layout() {
    return (img()[model::model_option_byte] & model::signalling_type_bit) != 0;
}

std::uint8_t id_mode() {
    // Bits 2-3 moved down to 0-3: a byte of 0x04 gives 1, 0x0C gives 3.
    return (img()[model::id_mode_byte] >> 2) & 0x3;
}

bool has_receive_frequency(std::size_t record) {
    return !both_ff(record + receive_frequency_field);
}
bool has_transmit_frequency(std::size_t record) {
    return !both_ff(record + transmit_frequency_field);
}

std::uint16_t live_channel_record(std::uint8_t group, std::uint8_t channel) {
    const std::uint16_t record = model::get_channel_record_offset(group, channel);
    // The zero test comes first; without it a missing channel would be judged by the image bytes
    // at offset 12.
    return record != 0 && has_receive_frequency(record) ? record : 0;
}

std::uint16_t read_switch_word(std::size_t record) {
    return model::read_word(img(), record + switch_word_field);
}
void write_switch_word(std::size_t record, std::uint16_t word) {
    model::write_word(img(), record + switch_word_field, word);
}

bool read_switch(std::size_t record, std::uint16_t bit) {
    return (read_switch_word(record) & bit) != 0;
}
void write_switch(std::size_t record, std::uint16_t bit, bool on) {
    const std::uint16_t word = read_switch_word(record);
    // The other bits of the word pass through unchanged: 0x0005 with switch_1 on becomes 0x0007,
    // and with switch_2 off becomes 0x0001.
    write_switch_word(record, static_cast<std::uint16_t>(on ? word | bit : word & ~bit));
}

namespace {
std::uint8_t read_two_bits(std::size_t record, unsigned shift) {
    return static_cast<std::uint8_t>((read_switch_word(record) >> shift) & two_bit_mask);
}
void write_two_bits(std::size_t record, unsigned shift, std::uint8_t value) {
    std::uint16_t word = read_switch_word(record);
    // The old field is cleared before the new value is merged, since OR alone could not lower it.
    // For shift 6, value 2 turns 0x00C1 into 0x0001 and then 0x0081. Masking the value keeps an
    // oversized one out of the neighbouring bits.
    word = static_cast<std::uint16_t>(word & ~(two_bit_mask << shift));
    word = static_cast<std::uint16_t>(word | ((value & two_bit_mask) << shift));
    write_switch_word(record, word);
}
} // namespace

std::uint8_t read_code_usage(std::size_t record) {
    return read_two_bits(record, code_usage_shift);
}
void write_code_usage(std::size_t record, std::uint8_t usage) {
    write_two_bits(record, code_usage_shift, usage);
}
std::uint8_t read_selector(std::size_t record) {
    return read_two_bits(record, selector_shift);
}
void write_selector(std::size_t record, std::uint8_t selector) {
    write_two_bits(record, selector_shift, selector);
}

void write_frequency(std::size_t record, bool transmit, std::uint32_t tens_of_hertz,
                     char step_code) {
    // Digits and step code are stored together so that the step always belongs to the frequency
    // beside it.
    pack_frequency(&img()[record + (transmit ? transmit_frequency_field : receive_frequency_field)],
                   tens_of_hertz);
    img()[record + (transmit ? transmit_step_byte : receive_step_byte)] =
        static_cast<std::uint8_t>(step_code);
}

void clear_transmit_frequency(std::size_t record) {
    // All four bytes become 0xFF, which makes has_transmit_frequency return false.
    std::memset(&img()[record + transmit_frequency_field], 0xFF, 4);
    img()[record + transmit_step_byte] = 0xFF;
    model::write_word(img(), record + transmit_tone_word, no_tone);
}

std::uint16_t create_channel(std::uint8_t group, std::uint8_t channel) {
    // The directory entry must exist before the record offset, name position and block can be
    // looked up. A nonzero result is a failure, and nothing further is written.
    if (model::add_channel(group, channel) != 0) return 0;
    const std::uint16_t record = model::get_channel_record_offset(group, channel);
    if (!model::radio.eight_channel) {
        model::set_default_channel_name(group, channel, true);
    } else {
        // The name stays empty; the table slot the directory shift left must mirror it.
        const std::size_t position = model::find_directory_position(group, channel);
        std::memcpy(&model::radio.channel_names[position * model::name_length],
                    &img()[record + channel_name_field], model::name_length);
    }
    if (core::program.in_wide_group) model::write_flag(group, channel, model::flag_kind::group, 0);
    // Only the option layout needs these three bytes set here; under the ID layout they stay as
    // add_channel left them.
    if (!is_id_layout()) {
        img()[record + id_mode_field] = option_layout_id_mode;
        img()[record + option_byte_34] = 0;
        img()[record + option_byte_35] = 0;
    }
    model::write_flag(group, channel, model::flag_kind::channel, 1);
    // The ID and DTMF tables are indexed by block, so all three entries are rewritten and whatever
    // the block held before is gone.
    const std::uint8_t block = model::channel_block_of(group, channel);
    write_default_id(block);
    clear_dtmf_code(dtmf_code::a, block);
    clear_dtmf_code(dtmf_code::b, block);
    return record;
}

std::size_t channel_name_width() {
    const std::uint8_t split = model::name_split();
    // A split of 3 leaves 5 characters for the channel name and 3 for the group name. Above 8
    // there is no split and the channel name takes the full length; group_name_width must use the
    // same limit so that the two add up to name_length.
    return split <= 8 ? model::name_length - split : model::name_length;
}

std::size_t group_name_width() {
    const std::uint8_t split = model::name_split();
    return split <= 8 ? split : 0;
}

} // namespace model
