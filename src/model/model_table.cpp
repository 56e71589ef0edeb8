/*
 * Holds the model table and answers questions about the current model from it. A row is found by
 * the code and destination in the image, and family and display name follow from the row number
 * alone. recompute_model_flags stores family and memory in radio, and is_mobile_model and
 * is_eight_channel_model read those stored flags, so they go stale if the model fields change
 * without a recompute. The wide-group flag lives in core::program and also depends on the current
 * group.
 */
#include "model/model_table.hpp"

#include <cstring>

#include "model/image_layout.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"

namespace model {

namespace {
constexpr std::uint8_t dest_e = 2;
constexpr std::uint8_t dest_ne = 5;
} // namespace

// Rows come in pairs with the same code, destination 2 first and 5 second, with mobiles in 0-7 and
// portables in 8-15. model_index_of_row, family_of_row and the row numbers tested in
// is_eight_channel_model rely on this order.
const model_row model_rows[model_row_count] = {
    {"r5100", dest_e, 0, 0},  {"r5100", dest_ne, 0, 0}, {"r5000", dest_e, 0, 1},
    {"r5000", dest_ne, 0, 1}, {"r6100", dest_e, 1, 0},  {"r6100", dest_ne, 1, 0},
    {"r6000", dest_e, 1, 1},  {"r6000", dest_ne, 1, 1}, {"s3100", dest_e, 0, 0},
    {"s3100", dest_ne, 0, 0}, {"s3200", dest_e, 0, 1},  {"s3200", dest_ne, 0, 1},
    {"s4100", dest_e, 1, 0},  {"s4100", dest_ne, 1, 0}, {"s4200", dest_e, 1, 1},
    {"s4200", dest_ne, 1, 1},
};

const char* const model_display_names[8] = {"RM-510", "RM-500", "RM-610", "RM-600",
                                            "RP-310", "RP-320", "RP-410", "RP-420"};
const char* const band_class_texts[2] = {"VHF", "UHF"};
const char* const memory_class_texts[4] = {"8CH", "128CH", "16CH", "32CH"};
const char* const band_texts[16] = {
    "148 - 174MHz", "136 - 162MHz", "146 - 174MHz", "150 - 174MHz", "136 - 150MHz", "450 - 490MHz",
    "485 - 512MHz", "400 - 430MHz", "485 - 520MHz", "440 - 470MHz", "450 - 470MHz", "490 - 512MHz",
    "403 - 430MHz", "470 - 490MHz", "490 - 520MHz", "400 - 420MHz",
};

const char* destination_text(std::uint8_t destination) {
    static const char* const texts[6] = {"K", "M", "E", "C", " ", "(N)E"};
    return destination < 6 ? texts[destination] : "";
}

std::uint8_t lookup_model_row(const std::uint8_t* code_chars_2_to_5, std::uint8_t destination) {
    for (std::uint8_t row = 0; row < model_row_count; ++row) {
        // The family letter is skipped, as the four digits alone tell the models apart. Exactly
        // four bytes are compared, so the image field needs no terminator. "5100" with destination
        // 5 gives row 1.
        if (std::memcmp(code_chars_2_to_5, model_rows[row].code + 1, 4) == 0 &&
            destination == model_rows[row].destination)
            return row;
    }
    return no_model_row;
}

std::uint8_t lookup_model_row(const char* code_chars_2_to_5, std::uint8_t destination) {
    return lookup_model_row(reinterpret_cast<const std::uint8_t*>(code_chars_2_to_5), destination);
}

std::uint8_t model_index_of_row(std::uint8_t row) {
    return row < model_row_count ? static_cast<std::uint8_t>(row / 2) : 0;
}

family family_of_row(std::uint8_t row) {
    return row >= 8 && row < model_row_count ? family::portable : family::mobile;
}

bool row_is_eight_channel(std::uint8_t row) {
    return row < model_row_count && model_rows[row].memory_class == 0;
}

std::uint8_t destination_code() {
    // A byte of 0x26 holds destination 2 and band code 6.
    return radio.image[destination_band_byte] >> 4;
}
std::uint8_t band_code() {
    return radio.image[destination_band_byte] & 0x0F;
}
std::uint8_t signalling_type() {
    return (radio.image[model_option_byte] & signalling_type_bit) ? 1 : 0;
}
std::uint8_t wide_group_count() {
    return radio.image[wide_group_count_byte];
}
std::uint8_t name_split() {
    return radio.image[name_split_byte];
}

std::uint8_t current_model_row() {
    return lookup_model_row(&radio.image[model_code_field + 1], destination_code());
}

void recompute_model_flags() {
    const std::uint8_t row = current_model_row();
    // An unknown row yields mobile and not eight-channel.
    radio.mobile_family = family_of_row(row) == family::mobile ? 1 : 0;
    radio.eight_channel = row_is_eight_channel(row) ? 1 : 0;
}

void update_family_flag() {
    const std::uint8_t letter = radio.image[model_code_field];
    if (letter == 'r') radio.mobile_family = 1;
    if (letter == 's') radio.mobile_family = 0;
    core::program.in_wide_group = 0;
}

bool is_mobile_model() {
    return radio.mobile_family != 0;
}

bool is_eight_channel_model(bool portables_only) {
    if (!radio.eight_channel) return false;
    if (!portables_only) return true;
    const std::uint8_t row = current_model_row();
    // These are the mobile 8CH rows, so among known rows only 8, 9, 12 and 13 pass.
    return !(row == 0 || row == 1 || row == 4 || row == 5);
}

std::uint8_t recompute_wide_group_flag() {
    const std::uint8_t count = wide_group_count();
    // 0xFF needs its own test, since as a plain count it would put groups 0 to 254 in a wide
    // group. A count of 3 makes groups 0 to 2 wide.
    const bool wide = radio.multi_group_option != 0 && count != 0xFF &&
                      edit::edit_positions.current_group < count;
    core::program.in_wide_group = wide ? 1 : 0;
    return core::program.in_wide_group;
}

} // namespace model
