/*
 * Fills the programmable-key area of the image with default codes. set_key_defaults takes each
 * code from default_key_code, which picks a row of one table by family, signalling type and
 * memory, and then overwrites the exceptions. The family and eight-channel flags and image byte
 * 0x00AD are read here, not derived, so they must already describe the current model.
 */
#include <cstring>

#include "model/default_image.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"

namespace model {

namespace {

constexpr std::size_t default_keys = 11;

// By family (mobile, portable), signalling type (sequential tone, DTMF and
// two-tone) and memory (8CH, 128CH).
constexpr std::uint8_t key_code_tables[2][2][2][default_keys] = {
    {
        {{0x43, 0x4F, 0x4F, 0x60, 0x47, 0x4F, 0x4F, 0x38, 0x37, 0x51, 0x50},
         {0x60, 0x48, 0x4F, 0x4F, 0x47, 0x43, 0x4F, 0x38, 0x37, 0x51, 0x50}},
        {{0x40, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F, 0x38, 0x37, 0x51, 0x50},
         {0x4F, 0x4F, 0x4F, 0x4F, 0x4F, 0x40, 0x4F, 0x38, 0x37, 0x51, 0x50}},
    },
    {
        {{0x48, 0x3A, 0x46, 0x60, 0x47, 0x43, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F},
         {0x48, 0x3A, 0x46, 0x60, 0x47, 0x43, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F}},
        {{0x48, 0x52, 0x46, 0x4F, 0x47, 0x40, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F},
         {0x48, 0x52, 0x46, 0x3A, 0x47, 0x40, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F}},
    },
};

constexpr std::uint8_t destination_c = 3;

} // namespace

// The family comes from the caller, while memory and signalling type come from the radio state.
// Key 3 of a portable with signalling type 1 gets 0x3A with 128CH and 0x4F with 8CH.
std::uint8_t default_key_code(int key, bool mobile) {
    if (key < 0 || key >= static_cast<int>(default_keys)) return unassigned_key_code;
    const int family_index = mobile ? 0 : 1;
    const int memory_index = radio.eight_channel ? 0 : 1;
    return key_code_tables[family_index][signalling_type()][memory_index][key];
}

void set_key_defaults() {
    auto& img = radio.image;
    for (std::size_t k = 0; k < 16; ++k) img[key_codes + k] = static_cast<std::uint8_t>(0x20 + k);

    const bool mobile = is_mobile_model();
    std::memset(&img[key_table], 0xFF, key_table_size);
    for (std::size_t key = 0; key < default_keys; ++key)
        img[key_table + key] = default_key_code(static_cast<int>(key), mobile);
    // Must follow the loop, which would otherwise put the table code back in key 1.
    if (!mobile && destination_code() == destination_c) img[key_table + 1] = unassigned_key_code;

    std::memset(&img[key_table + default_keys], unassigned_key_code, 9); // 0x011B-0x0123
    img[0x0124] = mobile ? unassigned_key_code : 0xA1;
    img[0x0125] = unassigned_key_code;
    // Sets bit 6 and keeps the other seven bits of the byte.
    img[0x0090] |= 0x40;
    std::memset(&img[extra_key_codes], unassigned_key_code, 16);
}

} // namespace model
