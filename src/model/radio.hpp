// The radio image and what travels beside it: the two name tables, the
// extension block and code, and the run-time flags derived from the image.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace model {

constexpr std::size_t image_size = 32768;
using image_bytes = std::array<std::uint8_t, image_size>;

struct radio_state {
    image_bytes image{};
    std::array<std::uint8_t, 1024> group_names{};   // 128 x 8, by group block
    std::array<std::uint8_t, 1024> channel_names{}; // 128 x 8, by directory position
    std::array<std::uint8_t, 396> extension_block{};
    std::array<char, 6> extension_code{}; // 5 characters and a NUL
    std::uint8_t multi_group_option = 0;

    // Run-time flags (state file bytes 48-50 and 55).
    std::uint8_t mobile_family = 0;
    std::uint8_t layout_mirror = 0;   // 1 when bit 7 of image 0x00AD is clear
    std::uint8_t runtime_option = 0;  // cleared by every load and by conversion
    std::uint8_t runtime_byte_55 = 0; // cleared by the defaults
    std::uint8_t eight_channel = 0;

    void reset() {
        *this = radio_state{};
        image.fill(0xFF);
    }
};

inline radio_state radio;

// Little-endian access to the image.
inline std::uint16_t read_word(const image_bytes& img, std::size_t offset) {
    return static_cast<std::uint16_t>(img[offset] | (img[offset + 1] << 8));
}
inline void write_word(image_bytes& img, std::size_t offset, std::uint16_t value) {
    img[offset] = static_cast<std::uint8_t>(value & 0xFF);
    img[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace model
