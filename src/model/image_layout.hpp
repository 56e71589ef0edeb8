// Where everything lives in the 32768-byte radio image. Every region and
// every byte that more than one screen reads is named here, so no screen
// carries a magic offset of its own.
#pragma once
#include <cstddef>
#include <cstdint>

namespace model {

// --- Image header (0x0000-0x005F) -------------------------------------------
constexpr std::size_t page_range_words = 0x0000;    // six words, see recompute_page_ranges
constexpr std::size_t group_count_byte = 0x000E;    // 0xFF = no group (never 0)
constexpr std::size_t channel_count_byte = 0x000F;  // 0xFF = no channel (never 0)
constexpr std::size_t two_tone_tone_words = 0x0030; // ten words up to 0x0043
constexpr std::size_t header_mark_switch = 0x0020;  // the header mark is in force while 0x30
constexpr std::size_t header_mark_group = 0x002B;
constexpr std::size_t header_mark_channel = 0x002C;
constexpr std::size_t header_option_bits = 0x002D;

// --- Flag bitmaps: one bit per block -----------------------------------------
constexpr std::size_t group_flag_bitmap = 0x0060;
constexpr std::size_t channel_flag_bitmap = 0x0070;
constexpr std::size_t flag_bitmap_size = 16;

// --- Common block (0x0080-0x02FF) --------------------------------------------
constexpr std::size_t common_block = 0x0080;
constexpr std::size_t common_block_size = 640;
constexpr std::size_t wide_group_count_byte = 0x0087; // 0xFF = none
constexpr std::size_t common_mark_channel = 0x0088;
constexpr std::size_t common_mark_group = 0x0089;
constexpr std::size_t name_split_byte = 0x008D;
constexpr std::size_t model_code_field = 0x00A7; // 5 characters, family letter first
constexpr std::size_t model_code_length = 5;
constexpr std::size_t destination_band_byte = 0x00AC; // high nibble destination, low band
constexpr std::size_t model_option_byte = 0x00AD;     // bit 2 signalling type, bit 5 no multi-group
constexpr std::size_t model_mark_byte = 0x00AE;
constexpr std::size_t version_text_field = 0x00BB; // "V1.00"
constexpr std::size_t code_option_byte = 0x00FD;   // bit 6: codes follow the code usage
constexpr std::size_t id_mode_byte = 0x00FF;       // bits 2-3: the ID mode
constexpr std::size_t key_codes = 0x0100;          // 16 bytes 0x20..0x2F
constexpr std::size_t key_table = 0x0110;          // programmable-key codes
constexpr std::size_t key_table_keys = 11;
constexpr std::size_t key_table_size = 20;      // 0x0110-0x0123
constexpr std::size_t extra_key_codes = 0x0130; // 16 bytes
constexpr std::size_t frequency_table = 0x0140; // 16 entries of 10 bytes
constexpr std::size_t frequency_table_entries = 16;
constexpr std::size_t frequency_table_entry_size = 10;
constexpr std::size_t two_line_text = 0x0200;
constexpr std::size_t five_tone_settings = 0x0240;

constexpr std::uint8_t signalling_type_bit = 0x04; // in model_option_byte
constexpr std::uint8_t no_multi_group_bit = 0x20;  // in model_option_byte
constexpr std::uint8_t common_mark_key_code =
    53; // a key with this code puts the common mark in force

// --- Channel directory (0x0300) ----------------------------------------------
constexpr std::size_t directory = 0x0300;
constexpr std::size_t directory_size = 1024;
constexpr std::size_t directory_entry_size = 4;
constexpr std::size_t directory_positions = 128;   // searches scan positions 0-127
constexpr std::size_t directory_shift_slots = 250; // shifts work over positions 0-249

// Bytes of a directory entry.
constexpr std::size_t entry_group = 0;   // group number + 1, 0xFF = free entry
constexpr std::size_t entry_channel = 1; // channel number + 1
constexpr std::size_t entry_group_block = 2;
constexpr std::size_t entry_channel_block = 3;

// --- Tables edited elsewhere -------------------------------------------------
constexpr std::size_t tone_squelch_table = 0x0700; // 256 bytes
constexpr std::size_t two_tone_table = 0x0800;     // 16 entries of 16 bytes
constexpr std::size_t two_tone_entry_size = 16;
constexpr std::size_t five_tone_frequency_table = 0x0900; // 1792 bytes
constexpr std::size_t five_tone_nominal_words = 0x093C;   // fifteen words
constexpr std::size_t five_tone_codes = 0x5200;           // 436 bytes
constexpr std::size_t five_tone_codes_size = 436;
constexpr std::size_t identification_field = 0x5820; // 12 bytes, filled at every save
constexpr std::size_t identification_field_size = 12;

// --- Record pools ------------------------------------------------------------
constexpr std::size_t record_slots = 128; // slots 0-127 of each pool are used
constexpr std::size_t group_records = 0x1000;
constexpr std::size_t group_record_size = 16;
constexpr std::size_t group_records_size = 4096;
constexpr std::size_t channel_records = 0x2000;
constexpr std::size_t channel_record_size = 48;
constexpr std::size_t channel_records_size = 12288;
constexpr std::size_t record_name = 2; // bytes 2-9 of both kinds of record
constexpr std::size_t name_length = 8;

// --- Side tables, one entry per channel block --------------------------------
constexpr std::size_t dtmf_code_a_table = 0x6000;
constexpr std::size_t dtmf_code_b_table = 0x6800;
constexpr std::size_t dtmf_entry_size = 16;
constexpr std::size_t channel_id_table = 0x7000;
constexpr std::size_t channel_id_entry_size = 5;

// First pages of the three regions the radio transfer sends in pages.
constexpr std::uint16_t directory_first_page = 3;
constexpr std::uint16_t group_records_first_page = 16;
constexpr std::uint16_t channel_records_first_page = 32;

constexpr std::size_t group_record_at(std::size_t block) {
    return group_records + group_record_size * block;
}
constexpr std::size_t channel_record_at(std::size_t block) {
    return channel_records + channel_record_size * block;
}
constexpr std::size_t directory_entry_at(std::size_t position) {
    return directory + directory_entry_size * position;
}

} // namespace model
