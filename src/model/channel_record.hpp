// The 48-byte channel record: field offsets and accessors. Offsets passed in
// are image offsets of a record, as get_channel_record_offset returns them.
#pragma once
#include <cstddef>
#include <cstdint>

namespace model {

// Byte offsets inside a channel record.
constexpr std::size_t channel_number_byte = 0; // channel + 1
constexpr std::size_t channel_group_byte = 1;  // group + 1
constexpr std::size_t channel_name_field = 2;  // 8 characters
constexpr std::size_t receive_frequency_field = 12;
constexpr std::size_t transmit_frequency_field = 16;
constexpr std::size_t receive_step_byte = 20;
constexpr std::size_t transmit_step_byte = 21;
constexpr std::size_t receive_tone_word = 22;
constexpr std::size_t transmit_tone_word = 24;
constexpr std::size_t option_number_byte = 30;
constexpr std::size_t id_mode_field = 31; // ID layout 0xFF/'0'/'1'; option layout '2'
constexpr std::size_t switch_word_field = 32;
constexpr std::size_t option_byte_34 = 34;
constexpr std::size_t option_byte_35 = 35;
constexpr std::size_t option_byte_36 = 36;
constexpr std::size_t option_byte_37 = 37;
constexpr std::size_t code_selection_a_byte = 38;
constexpr std::size_t code_selection_b_byte = 39;

constexpr std::uint8_t option_layout_id_mode = '2';
constexpr std::uint16_t no_tone = 0xFFFF;

// Bits of the switch word.
constexpr std::uint16_t switch_0 = 1u << 0;
constexpr std::uint16_t switch_1 = 1u << 1;
constexpr std::uint16_t switch_2 = 1u << 2;
constexpr std::uint16_t switch_5 = 1u << 5;
constexpr unsigned code_usage_shift = 6; // 0 A only, 1 B only, 2 both, 3 none
constexpr unsigned selector_shift = 8;   // 1, 2 or 3; 0 shows like 3
constexpr std::uint16_t code_usage_changed = 1u << 10;

constexpr std::uint8_t code_usage_a = 0, code_usage_b = 1, code_usage_both = 2, code_usage_none = 3;

// Bit 2 of 0x00AD: the ID layout (set) or the option layout (clear) of every channel.
bool is_id_layout();
// The ID mode of the image, bits 2-3 of 0x00FF: 1 three digits, 3 no IDs, 0/2 up to ten.
std::uint8_t id_mode();

bool has_receive_frequency(std::size_t record);  // bytes 12-13 not both 0xFF
bool has_transmit_frequency(std::size_t record); // bytes 16-17 not both 0xFF
// The record of an existing channel with a receive frequency, else 0: every
// editor treats a channel without one as absent.
std::uint16_t live_channel_record(std::uint8_t group, std::uint8_t channel);

std::uint16_t read_switch_word(std::size_t record);
void write_switch_word(std::size_t record, std::uint16_t word);
bool read_switch(std::size_t record, std::uint16_t bit);
void write_switch(std::size_t record, std::uint16_t bit, bool on);
std::uint8_t read_code_usage(std::size_t record);
void write_code_usage(std::size_t record, std::uint8_t usage);
std::uint8_t read_selector(std::size_t record);
void write_selector(std::size_t record, std::uint8_t selector);

// Stores a frequency (units of 10 Hz) and its step code; the receive or the
// transmit field by `transmit`.
void write_frequency(std::size_t record, bool transmit, std::uint32_t tens_of_hertz,
                     char step_code);
// Clears the transmit frequency, its step code and the transmit tone.
void clear_transmit_frequency(std::size_t record);

// Creates the channel with the defaults every new channel gets (name, flag
// bits, layout bytes, ID 000, empty DTMF codes); the caller stores the
// receive frequency next. Returns the record offset, 0 when it could not be created.
std::uint16_t create_channel(std::uint8_t group, std::uint8_t channel);

// Width of the channel name and of the group name under the image's name split.
std::size_t channel_name_width();
std::size_t group_name_width();

} // namespace model
