/*
 * Maps rows of the key editor to the image bytes they edit, using four constant lists indexed by
 * model class. current_key_model_class picks a class from the family and eight-channel flags,
 * while the position functions walk the full mobile or portable list whatever the eight-channel
 * flag says. A position is a row index, not a key number, and runs from 0 to key_position_count -
 * 1.
 */
#include "model/key_positions.hpp"

#include <iterator>

#include "model/image_layout.hpp"
#include "model/model_table.hpp"

namespace model {
namespace {

constexpr std::uint8_t x = extra_choice_slot;

constexpr key_row mobile_eight_channel_rows[] = {
    {207, 0, 159}, {217, 1, 116}, {218, 2, 117},  {208, 3, 107}, {215, 7, 109},
    {216, 8, 110}, {210, 9, 111}, {211, 10, 112}, {212, 6, 115},
};
constexpr key_row mobile_rows[] = {
    {197, 4, 100}, {208, 0, 107},  {209, 1, 108}, {207, 5, 159}, {215, 7, 109}, {216, 8, 110},
    {210, 9, 111}, {211, 10, 112}, {213, 3, 113}, {214, 2, 114}, {212, 6, 115},
};
constexpr key_row portable_eight_channel_rows[] = {
    {202, 3, 104},
    {201, 5, 105},
};
constexpr key_row portable_rows[] = {
    {217, 4, 116}, {218, 0, 117}, {199, 1, 102}, {200, 2, 103},
    {202, 3, 104}, {201, 5, 105}, {203, x, 106},
};

// The order must match key_model_class, whose values index this array.
constexpr key_row_list row_lists[] = {
    {mobile_eight_channel_rows, static_cast<int>(std::size(mobile_eight_channel_rows))},
    {mobile_rows, static_cast<int>(std::size(mobile_rows))},
    {portable_eight_channel_rows, static_cast<int>(std::size(portable_eight_channel_rows))},
    {portable_rows, static_cast<int>(std::size(portable_rows))},
};

const key_row_list& clean_up_rows(bool mobile) {
    return row_lists[static_cast<int>(mobile ? key_model_class::mobile
                                             : key_model_class::portable)];
}

} // namespace

key_model_class current_key_model_class() {
    const bool eight = is_eight_channel_model();
    if (is_mobile_model())
        return eight ? key_model_class::mobile_eight_channel : key_model_class::mobile;
    return eight ? key_model_class::portable_eight_channel : key_model_class::portable;
}

key_row_list key_rows_of(key_model_class which) {
    return row_lists[static_cast<int>(which)];
}

int key_position_count(bool mobile) {
    return clean_up_rows(mobile).count;
}

// 0xFF comes back both for the extra choice and for a position out of range, so a caller can tell
// them apart only by checking against key_position_count.
std::uint8_t key_position_slot(bool mobile, int position) {
    const key_row_list& list = clean_up_rows(mobile);
    if (position < 0 || position >= list.count) return extra_choice_slot;
    return list.rows[position].slot;
}

std::size_t key_position_offset(bool mobile, int position) {
    const key_row_list& list = clean_up_rows(mobile);
    if (position < 0 || position >= list.count) return 0;
    const std::uint8_t slot = list.rows[position].slot;
    // Mobile position 0 has slot 4 and gives 0x0114; portable position 6 gives 0x0124. Without the
    // test, slot 0xFF would give 0x020F, beyond the key table.
    return slot == extra_choice_slot ? extra_choice_byte : key_table + slot;
}

} // namespace model
