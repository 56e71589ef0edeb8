/*
 * Copies channel and group names between the image records and the two tables beside the image,
 * and handles default and blank names. Channel names are filed by directory position but group
 * names by block, so the directory entry is needed to pair a channel name with its record.
 */
#include <cstdio>
#include <cstring>

#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"

namespace model {

namespace {

std::uint8_t* channel_table_name(std::size_t position) {
    return &radio.channel_names[position * name_length];
}
std::uint8_t* group_table_name(std::size_t block) {
    return &radio.group_names[block * name_length];
}

void copy_name(std::uint8_t* record_name_bytes, std::uint8_t* table_name, name_sync direction) {
    if (direction == name_sync::image_to_tables)
        std::memcpy(table_name, record_name_bytes, name_length);
    else
        std::memcpy(record_name_bytes, table_name, name_length);
}

} // namespace

void sync_name_tables(name_sync direction) {
    for (std::size_t pos = 0; pos < directory_positions; ++pos) {
        const std::uint8_t* e = &radio.image[directory_entry_at(pos)];
        // Table slots of free entries keep their old content. A group used by several entries is
        // copied once for each, with the same bytes every time.
        if (e[entry_group] == 0xFF) continue;
        copy_name(&radio.image[channel_record_at(e[entry_channel_block]) + record_name],
                  channel_table_name(pos), direction);
        // The group-name table has room for the 128 blocks of an intact image only.
        if (e[entry_group_block] < record_slots)
            copy_name(&radio.image[group_record_at(e[entry_group_block]) + record_name],
                      group_table_name(e[entry_group_block]), direction);
    }
}

std::uint8_t set_default_channel_name(std::uint8_t group, std::uint8_t channel, bool write) {
    const std::uint8_t split = radio.image[name_split_byte];
    if (!write) return split;
    const std::uint16_t record = get_channel_record_offset(group, channel);
    // Zero is taken as no record for this channel, and neither the image nor the table is changed.
    if (record == 0) return split;

    // Characters the group name takes: none for 0xFF, all eight for 9-254.
    const std::size_t group_part = split == 0xFF ? 0 : split > 8 ? 8 : split;
    char text[name_length + 1];
    // channel + 1 is at most 256, so the text always has eight characters and fits with its
    // terminator.
    std::snprintf(text, sizeof text, " CH %3d ", channel + 1);
    std::memset(text + name_length - group_part, ' ', group_part);

    std::uint8_t* name = &radio.image[record + record_name];
    std::memcpy(name, text, name_length);
    std::memcpy(channel_table_name(find_directory_position(group, channel)), name, name_length);
    return split;
}

int normalise_blank_name(std::uint8_t* field, std::size_t length) {
    // Nothing is written until the whole field is known to be blank. Spaces and 0xFF may be mixed,
    // a zero byte counts as text, and length 0 returns 1.
    for (std::size_t i = 0; i < length; ++i)
        if (field[i] != ' ' && field[i] != 0xFF) return 0;
    std::memset(field, 0xFF, length);
    return 1;
}

} // namespace model
