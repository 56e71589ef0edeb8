// The texts that describe a model: the lines of the model list, the model
// and band lines of the current image, and the band list of a model row.
#pragma once
#include <cstddef>
#include <cstdint>

namespace model {

constexpr std::size_t max_band_choices = 2;
constexpr const char* no_text_suffix = ",(N)T"; // rows 9 and 11

// The band-text indices offered for a model row; returns their count (0 for
// an unknown row).
int build_band_list(bool portable, std::uint8_t row, std::uint8_t destination,
                    std::uint8_t (&out)[max_band_choices]);
// The band code of a band choice for a model row (0 for rows 16 and above).
std::uint8_t band_code_for(std::uint8_t row, std::uint8_t choice);
// 1 when the image's band code is a second choice (5 or 9).
int is_second_band_choice();
// 1 when bit 7 of image 0x00AD is clear.
int option_bit_clear();

// "RM-510E", "RP-310(N)E,(N)T": display name, destination, suffix.
void format_model_name(std::uint8_t row, char* out, std::size_t size);
// A line of the model list: " 1.RM-510[VHF:8CH]E".
void format_model_list_line(int line, std::uint8_t row, char* out, std::size_t size);
// band false: the model line of the current image ("" for an unknown model);
// true: the band line ("VHF : 146 - 174MHz"; "" for other band codes).
void describe_model(bool band, char* out, std::size_t size);

} // namespace model
