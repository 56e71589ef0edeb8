// Which group and channel numbers the model's channel table offers: the
// limits the main table and the channel form move within.
#pragma once
#include <cstdint>

namespace cli {

// The highest group (0-based): 127; 0 for an eight-channel model, 7 with its
// multi-group option.
std::uint8_t last_group();
// The highest channel of a group: 127; 15 in a wide group; 7 in an
// eight-channel model, and 0 in a group of its group list.
std::uint8_t last_channel_of(std::uint8_t group);

} // namespace cli
