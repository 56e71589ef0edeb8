/*
 * Keeps one-bit flags for channels and groups in two bitmaps inside the radio image. Calls that
 * take a group and channel first look the pair up in the directory to get a block number, and the
 * block then picks the byte and bit. Without a record there is no block, so tests read 0 and
 * writes change nothing; the record has to exist before its flag can be set.
 */
#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"

namespace model {

namespace {

std::size_t bitmap_of(flag_kind which) {
    return which == flag_kind::group ? group_flag_bitmap : channel_flag_bitmap;
}

// The block whose bit a (group, channel) pair names: the channel's own block,
// or the block of the group's record. No block when the pair or group is absent.
int block_for(std::uint8_t group, std::uint8_t channel, flag_kind which) {
    if (which == flag_kind::group) {
        const std::uint16_t record = get_group_record_offset(group);
        if (record == 0) return -1;
        // Offset 0 has to be ruled out first, as it lies outside the record table and would give a
        // meaningless block.
        return static_cast<int>((record - group_records) / group_record_size);
    }
    if (get_channel_record_offset(group, channel) == 0) return -1;
    return channel_block_of(group, channel);
}

} // namespace

std::uint8_t read_block_flag(flag_kind which, std::uint8_t block) {
    if (block >= record_slots) return 0;
    // Eight blocks share a byte, lowest bit first: block 13 is bit 5 of byte 1.
    return (radio.image[bitmap_of(which) + block / 8] >> (block % 8)) & 1;
}

void write_block_flag(flag_kind which, std::uint8_t block, std::uint8_t value) {
    if (block >= record_slots) return;
    auto& byte = radio.image[bitmap_of(which) + block / 8];
    const auto bit = static_cast<std::uint8_t>(1u << (block % 8));
    // Any nonzero value sets the bit; the other seven blocks in the byte keep theirs.
    byte = static_cast<std::uint8_t>(value ? byte | bit : byte & ~bit);
}

std::uint8_t test_group_flag(std::uint8_t group) {
    // The channel argument is a filler, since block_for ignores it for group flags.
    const int block = block_for(group, 0, flag_kind::group);
    return block < 0 ? 0 : read_block_flag(flag_kind::group, static_cast<std::uint8_t>(block));
}

std::uint8_t test_channel_flag(std::uint8_t group, std::uint8_t channel) {
    const int block = block_for(group, channel, flag_kind::channel);
    return block < 0 ? 0 : read_block_flag(flag_kind::channel, static_cast<std::uint8_t>(block));
}

void write_flag(std::uint8_t group, std::uint8_t channel, flag_kind which, std::uint8_t value) {
    const int block = block_for(group, channel, which);
    if (block >= 0) write_block_flag(which, static_cast<std::uint8_t>(block), value);
}

void set_flag(std::uint8_t group, std::uint8_t channel, flag_kind which) {
    write_flag(group, channel, which, 1);
}

void toggle_flag(std::uint8_t group, std::uint8_t channel, flag_kind which) {
    const int block = block_for(group, channel, which);
    if (block < 0) return;
    const auto b = static_cast<std::uint8_t>(block);
    write_block_flag(which, b, read_block_flag(which, b) ? 0 : 1);
}

} // namespace model
