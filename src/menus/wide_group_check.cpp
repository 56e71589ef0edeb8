/*
 * Looks through the wide groups for one whose used channels are not in an unbroken run from
 * channel 0, and stops at the first it finds.
 */
#include "menus/wide_group_check.hpp"

#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"

namespace menus {
namespace {

constexpr int wide_group_channels = 16;
constexpr int group_count = 128;

// Channels 0, 1 and 3 in use give true, because 3 follows the free 2. An empty group, a full one,
// or one with only its tail free gives false.
bool has_gap(std::uint8_t group) {
    bool free_seen = false;
    for (int channel = 0; channel < wide_group_channels; ++channel) {
        const bool used = model::channel_exists(group, static_cast<std::uint8_t>(channel), true);
        if (used && free_seen) return true;
        if (!used) free_seen = true;
    }
    return false;
}

} // namespace

bool check_wide_group_layout() {
    if (model::radio.multi_group_option == 0) return false;
    const std::uint8_t count = model::wide_group_count();
    // A count of 0xFF is taken as no usable count, and nothing is checked.
    if (count == 0xFF) return false;
    for (int group = 0; group < count && group < group_count; ++group)
        if (has_gap(static_cast<std::uint8_t>(group))) return true;
    return false;
}

} // namespace menus
