/*
 * Walks the channel directory of the image in memory and gives out the addresses of live channels,
 * from which the name functions then fetch texts. Nothing here changes the image. Names come back
 * with trailing blanks removed, and a name that cannot be read comes back empty.
 */
#include "cli/channel_list.hpp"

#include "edit/field_catalogue.hpp"
#include "model/channel_record.hpp"
#include "model/group_record.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"

namespace cli {
namespace {

std::string shown_name(const std::uint8_t* name, std::size_t width) {
    std::string text;
    // Unused bytes become blanks so that later characters keep their places.
    for (std::size_t i = 0; i < width; ++i)
        text += name[i] == 0xFF || name[i] == 0 ? ' ' : static_cast<char>(name[i]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

} // namespace

std::vector<channel_address> existing_channels() {
    std::vector<channel_address> channels;
    const auto& img = model::radio.image;
    for (std::size_t position = 0; position < model::directory_positions; ++position) {
        const std::size_t entry = model::directory + position * model::directory_entry_size;
        // A group byte of 0xFF marks a free entry; it is skipped before 1 is subtracted, or it
        // would pass as group index 254.
        if (img[entry + model::entry_group] == 0xFF) continue;
        const channel_address address{
            static_cast<std::uint8_t>(img[entry + model::entry_group] - 1),
            static_cast<std::uint8_t>(img[entry + model::entry_channel] - 1)};
        if (model::live_channel_record(address.group, address.channel) != 0)
            channels.push_back(address);
    }
    return channels;
}

std::string channel_name_text(const channel_address& address) {
    const auto field = edit::format_channel_field(edit::current_catalogue(), 4, address.group,
                                                  address.channel, true);
    std::string text = field.text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string group_name_text(std::uint8_t group) {
    std::uint8_t name[model::name_length];
    if (model::read_group_name(group, name) != 0) return "";
    return shown_name(name, model::group_name_width());
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Text of blanks alone has no first character, and substr would throw on that position.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace cli
