// The default content of a radio image: the whole image, and the parts of
// it that model conversion and file loading rebuild on their own.
#pragma once
#include <cstdint>

namespace model {

void blank_image();
// full also resets the model to row 0 (RM-510, E, band 4).
void build_default_image(bool full);
void set_header_defaults();
void set_signalling_defaults();
void set_extension_defaults();
void set_key_defaults();
// Function code of key 0-10 for the family, the signalling type of the image
// and the eight-channel flag; 0x4F (unassigned) for other keys.
std::uint8_t default_key_code(int key, bool mobile);
// Fills the frequency table with the defaults of the band, destination and family.
void load_default_frequency_table();

constexpr std::uint8_t unassigned_key_code = 0x4F;

} // namespace model
