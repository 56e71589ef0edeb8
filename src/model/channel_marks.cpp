/*
 * Keeps two channel marks as group and channel byte pairs in the image, each valid only while a
 * separate setting enables it. is_marked checks that setting as well as the pair, so a stale pair
 * does not count as a mark. toggle_mark wipes stale pairs first, then clears or overwrites the one
 * asked for.
 */
#include "model/channel_marks.hpp"

#include "model/image_layout.hpp"
#include "model/radio.hpp"

namespace model {

namespace {

struct mark_bytes {
    std::size_t group, channel;
};

// Indexed by the value of channel_mark, so the header pair must stay first.
constexpr mark_bytes mark_places[2] = {
    {model::header_mark_group, model::header_mark_channel},
    {model::common_mark_group, model::common_mark_channel},
};

const mark_bytes& place(channel_mark which) {
    return mark_places[static_cast<int>(which)];
}

void clear_mark(channel_mark which) {
    model::radio.image[place(which).group] = 0xFF;
    model::radio.image[place(which).channel] = 0xFF;
}

} // namespace

bool mark_in_force(channel_mark which) {
    const auto& img = model::radio.image;
    if (which == channel_mark::header) return img[model::header_mark_switch] == 0x30;
    // One key with the code is enough. Reassigning the last such key disables the mark but leaves
    // its stored pair until drop_marks_not_in_force runs.
    for (std::size_t k = 0; k < model::key_table_keys; ++k)
        if (img[model::key_table + k] == model::common_mark_key_code) return true;
    return false;
}

void drop_marks_not_in_force() {
    for (channel_mark which : {channel_mark::header, channel_mark::common})
        if (!mark_in_force(which)) clear_mark(which);
}

bool is_marked(channel_mark which, std::uint8_t group, std::uint8_t channel) {
    const auto& img = model::radio.image;
    return mark_in_force(which) && img[place(which).group] == group &&
           img[place(which).channel] == channel;
}

void toggle_mark(channel_mark which, std::uint8_t group, std::uint8_t channel) {
    drop_marks_not_in_force();
    if (is_marked(which, group, channel)) {
        clear_mark(which);
        return;
    }
    // Also reached while the mark is not in force: the pair is stored, but is_marked stays false
    // until the setting is on.
    model::radio.image[place(which).group] = group;
    model::radio.image[place(which).channel] = channel;
}

} // namespace model
