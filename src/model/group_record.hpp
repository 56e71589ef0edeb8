// The 16-byte group record: field offsets and the group name.
#pragma once
#include <cstddef>
#include <cstdint>

namespace model {

constexpr std::size_t group_number_byte = 0;        // group + 1
constexpr std::size_t group_channel_count_byte = 1; // 0xFF = none
constexpr std::size_t group_name_field = 2;         // 8 characters, first name-split used

// Writes the 8 name bytes into the group record and the group-name table.
// Returns 0, or 1 when the group has no record.
int write_group_name(std::uint8_t group, const std::uint8_t* name8);
// Copies the group's 8 name bytes (from the record) into name8; 1 when the group has no record.
int read_group_name(std::uint8_t group, std::uint8_t* name8);
// Writes the 8 name bytes into the channel record and the channel-name table.
int write_channel_name(std::uint8_t group, std::uint8_t channel, const std::uint8_t* name8);

} // namespace model
