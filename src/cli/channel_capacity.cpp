/*
 * Derives the highest 0-based group and channel numbers from the model flags, the multi-group
 * option and the wide group count.
 */
#include "cli/channel_capacity.hpp"

#include "model/model_table.hpp"
#include "model/radio.hpp"

namespace cli {
namespace {

bool wide(std::uint8_t group) {
    const std::uint8_t count = model::wide_group_count();
    // 0xFF counts as no wide groups; a count of 3 makes groups 0 to 2 wide.
    return model::radio.multi_group_option && count != 0xFF && group < count;
}

} // namespace

std::uint8_t last_group() {
    if (!model::is_eight_channel_model()) return 127;
    return model::radio.multi_group_option ? 7 : 0;
}

std::uint8_t last_channel_of(std::uint8_t group) {
    if (wide(group)) return 15;
    if (!model::is_eight_channel_model()) return 127;
    return model::radio.multi_group_option ? 0 : 7;
}

} // namespace cli
