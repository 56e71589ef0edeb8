// The two marked channels of an image: the header channel mark (in force
// while image 0x0020 is 0x30) and the common channel mark (in force while a
// programmable key has code 53).
#pragma once
#include <cstdint>

namespace model {

enum class channel_mark : std::uint8_t { header = 0, common = 1 };

bool mark_in_force(channel_mark which);
// Sets both bytes of every mark that is not in force to 0xFF.
void drop_marks_not_in_force();
// The channel holds the mark and the mark is in force.
bool is_marked(channel_mark which, std::uint8_t group, std::uint8_t channel);
// Marks the channel, or clears the mark when the channel already holds it.
void toggle_mark(channel_mark which, std::uint8_t group, std::uint8_t channel);

} // namespace model
