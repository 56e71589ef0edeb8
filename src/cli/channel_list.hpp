// The channels of the image in memory in group and channel order, and the
// texts of a channel that both CSV flavours show.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cli {

struct channel_address {
    std::uint8_t group, channel; // 0-based
};

// Every channel with a receive frequency, in directory order (sorted by
// group, then channel).
std::vector<channel_address> existing_channels();

// The channel's name as the screens show it (the part the name split
// leaves it), trailing blanks trimmed; "" in an eight-channel model.
std::string channel_name_text(const channel_address& address);
// The group's name as the group line shows it, trailing blanks trimmed.
std::string group_name_text(std::uint8_t group);

// Leading and trailing blanks removed.
std::string trimmed(const std::string& text);

} // namespace cli
