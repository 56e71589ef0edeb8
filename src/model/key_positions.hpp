// The programmable keys as the key editor lists them: for each model class the
// rows of the editor, each a label, the key-table slot it edits (or the extra
// choice of image 0x0124) and its help topic. Model conversion walks the same
// positions when it cleans up key codes, so both share this one table.
#pragma once
#include <cstddef>
#include <cstdint>

namespace model {

enum class key_model_class : std::uint8_t {
    mobile_eight_channel,
    mobile,
    portable_eight_channel,
    portable,
};

// The slot value of the row that edits the extra choice instead of a key.
constexpr std::uint8_t extra_choice_slot = 0xFF;
// The extra choice of portables that are not eight-channel models.
constexpr std::size_t extra_choice_byte = 0x0124;

struct key_row {
    int label;         // message number
    std::uint8_t slot; // key-table index 0-10, or extra_choice_slot
    int help_topic;
};

struct key_row_list {
    const key_row* rows;
    int count;
};

// The class of the current image: family flag and eight-channel flag.
key_model_class current_key_model_class();
key_row_list key_rows_of(key_model_class which);

// Positions the conversion's key clean-up walks: those of the editor for a
// mobile (11) or a portable (7) that is not an eight-channel model.
int key_position_count(bool mobile);
// The image offset edited at a position: the key-table byte of its slot, or
// the extra-choice byte; 0 for a position outside the list.
std::size_t key_position_offset(bool mobile, int position);
// The key-table slot of a position (extra_choice_slot for the extra choice).
std::uint8_t key_position_slot(bool mobile, int position);

} // namespace model
