/*
 * Answers whether a channel field is locked and whether code A or B may be used, from the image,
 * the model and the destination code. Nothing is stored here, so an answer holds only until the
 * image or the current group changes. The wide group is asked first and overrides the rest; then
 * each field has its own rule. Code fields and code selections share one rule through
 * code_available, so a code and its selection lock together.
 */
#include "edit/field_locks.hpp"

#include "model/channel_marks.hpp"
#include "model/channel_record.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/program_state.hpp"

namespace edit {

namespace {

constexpr std::uint8_t codes_follow_usage_bit = 0x40; // bit 6 of image 0x00FD
constexpr std::uint8_t id_mode_digits = 0x30;         // ID mode byte '0'
constexpr std::uint8_t no_ids = 3;                    // ID mode of the image

bool in_wide_group() {
    return core::program.in_wide_group != 0;
}

// Fields that a wide group locks, in both layouts.
constexpr channel_field wide_group_locked[] = {
    channel_field::id_mode,           channel_field::selector,    channel_field::channel_flag,
    channel_field::header_mark,       channel_field::common_mark, channel_field::code_usage,
    channel_field::option_code_usage, channel_field::channel_id,
};

bool locked_by_wide_group(channel_field field) {
    for (channel_field f : wide_group_locked)
        if (f == field) return in_wide_group();
    return false;
}

} // namespace

bool code_available(model::dtmf_code which, std::size_t record) {
    // The code fields are not in wide_group_locked, so this test is what locks them in a wide
    // group.
    if (in_wide_group()) return false;
    const bool follows_usage =
        (model::radio.image[model::code_option_byte] & codes_follow_usage_bit) != 0;
    // The usage limits the codes only when bit 6 is set or the model has eight channels, and not
    // on a mobile model. Otherwise both codes are free and the record is not read.
    if ((!follows_usage && !model::is_eight_channel_model()) || model::is_mobile_model())
        return true;
    const std::uint8_t usage = model::read_code_usage(record);
    if (which == model::dtmf_code::a)
        return usage == model::code_usage_a || usage == model::code_usage_both;
    return usage == model::code_usage_b || usage == model::code_usage_both;
}

bool field_locked(channel_field field, std::size_t record) {
    if (locked_by_wide_group(field)) return true;
    const std::uint8_t destination = model::destination_code();
    switch (field) {
        case channel_field::channel_id:
            // Two levels must agree before an ID can be entered: the channel's own mode byte is
            // 0x30 and the ID mode of the image is not 3.
            return model::radio.image[record + model::id_mode_field] != id_mode_digits ||
                   model::id_mode() == no_ids;
        case channel_field::header_mark:
            return !model::mark_in_force(model::channel_mark::header);
        case channel_field::common_mark:
            return !model::mark_in_force(model::channel_mark::common);
        case channel_field::switch_0:
            return destination == destination_ne;
        case channel_field::switch_1:
            // Switch 0 shuts out switch 1, except at destination_ne: there switch 0 is locked
            // itself, so its stored bit is not counted. At destination_e switch 1 is locked
            // whatever switch 0 says.
            return (model::read_switch(record, model::switch_0) && destination != destination_ne) ||
                   destination == destination_e;
        case channel_field::dtmf_code_a:
        case channel_field::code_selection_a:
            return !code_available(model::dtmf_code::a, record);
        case channel_field::dtmf_code_b:
        case channel_field::code_selection_b:
            return !code_available(model::dtmf_code::b, record);
        default:
            return false;
    }
}

} // namespace edit
