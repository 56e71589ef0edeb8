#include <cstdio>

#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"

namespace model {

std::uint16_t free_channel_memory() {
    // Channels the radio's memory holds: an eight-channel model grows by 15
    // channels per wide group under the multi-group option (8-bit, as the radio counts).
    std::uint8_t cap = 128;
    if (radio.eight_channel)
        cap = radio.multi_group_option
                  ? static_cast<std::uint8_t>(8 + 15 * radio.image[wide_group_count_byte])
                  : 8;
    const std::uint8_t used = radio.image[channel_count_byte];
    const unsigned free_channels = used <= cap ? cap - used : cap;
    return static_cast<std::uint16_t>(free_channels * channel_record_size);
}

void format_free_channel_memory(const char* label, char* out, std::size_t out_size) {
    if (out_size == 0) return;
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, "%d bytes", free_channel_memory());
    std::snprintf(out, out_size, "%10s : %-13s", label ? label : "", bytes);
}

} // namespace model
