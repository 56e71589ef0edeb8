// The default image of a model row, made over the image the caller has
// cleared: the row's model code, destination and band, the given option byte
// and multi-group option, then the defaults the program builds for them.
#pragma once
#include <cstdint>
#include <cstring>

#include "model/default_image.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"

namespace support {

// band 0 takes the row's first offered band.
inline void build_model_image(std::uint8_t row, std::uint8_t option_byte, std::uint8_t band = 0,
                              std::uint8_t multi_group = 0) {
    const model::model_row& m = model::model_rows[row];
    std::memcpy(&model::radio.image[model::model_code_field], m.code, 5);
    if (band == 0) band = m.band_class == 0 ? 4 : 6;
    model::radio.image[model::destination_band_byte] =
        static_cast<std::uint8_t>((m.destination << 4) | band);
    model::radio.image[model::model_option_byte] = option_byte;
    model::radio.multi_group_option = multi_group;
    model::recompute_model_flags();
    model::build_default_image(false);
}

} // namespace support
