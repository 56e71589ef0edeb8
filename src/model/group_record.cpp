/*
 * Copies eight-byte names between caller buffers and the records in the radio image. Writes also
 * update the name table in memory, so that record and table agree. Every function asks the
 * directory for the record first and returns 1 with nothing copied when there is none.
 */
#include "model/group_record.hpp"

#include <cstring>

#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"

namespace model {

int write_group_name(std::uint8_t group, const std::uint8_t* name8) {
    const std::uint16_t record = model::get_group_record_offset(group);
    if (record == 0) return 1;
    std::memcpy(&model::radio.image[record + group_name_field], name8, model::name_length);
    // The group-name table is indexed by the record's block, not by the group number.
    const std::size_t block = (record - model::group_records) / model::group_record_size;
    if (block < model::record_slots)
        std::memcpy(&model::radio.group_names[block * model::name_length], name8,
                    model::name_length);
    return 0;
}

int read_group_name(std::uint8_t group, std::uint8_t* name8) {
    const std::uint16_t record = model::get_group_record_offset(group);
    if (record == 0) return 1;
    std::memcpy(name8, &model::radio.image[record + group_name_field], model::name_length);
    return 0;
}

int write_channel_name(std::uint8_t group, std::uint8_t channel, const std::uint8_t* name8) {
    const std::uint16_t record = model::get_channel_record_offset(group, channel);
    if (record == 0) return 1;
    std::memcpy(&model::radio.image[record + model::record_name], name8, model::name_length);
    // The channel-name table is indexed by directory position, unlike the group table; the lookup
    // comes after the record test, so the pair is known to exist.
    const std::size_t position = model::find_directory_position(group, channel);
    std::memcpy(&model::radio.channel_names[position * model::name_length], name8,
                model::name_length);
    return 0;
}

} // namespace model
