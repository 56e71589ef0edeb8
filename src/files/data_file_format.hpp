// The data file (".DAT", ".SDT"): a 50-byte header, the radio image, the
// multi-group option and the extension block. Sibling programs and other
// copies of this program read these files, so every byte is fixed.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace files {

// Layout of a data file (byte offsets).
constexpr std::size_t data_tag_offset = 0;
constexpr std::size_t data_tag_size = 10;
constexpr std::size_t data_version_offset = 10;
constexpr std::size_t data_version_size = 5;
constexpr std::size_t data_model_field_offset = 15;
constexpr std::size_t model_field_size = 10;
constexpr std::size_t data_reserved_offset = 25;
constexpr std::size_t data_reserved_size = 25;
constexpr std::size_t data_header_size = 50;
constexpr std::size_t data_image_offset = 50;
constexpr std::size_t data_multi_group_offset = 32818;
constexpr std::size_t data_extension_offset = 32819;
constexpr std::size_t data_file_size = 33215;

// The two file tags: six characters and four 0xFF bytes.
extern const std::uint8_t own_file_tag[data_tag_size];        // "VORTAN"
extern const std::uint8_t second_file_tag[data_tag_size];     // "MERLOW": converted on loading
extern const char data_format_version[data_version_size + 1]; // "V0100"

// Image bytes 0x00A7-0x00AE followed by 0xFF, 0xFF.
std::array<std::uint8_t, model_field_size> build_model_field();

// The identification field at image 0x5820: "VORTAN10" (this program, format
// of version 1.0), then the DOS date and time words of the save.
void fill_identification_field(std::uint16_t dos_date, std::uint16_t dos_time);
std::uint16_t pack_dos_date(int year, int month, int day);
std::uint16_t pack_dos_time(int hour, int minute, int second);

// The whole file from the image in memory (the identification field as it
// is in the image: the caller fills it first).
void build_data_file(std::array<std::uint8_t, data_file_size>& out);

// What a header says about a file.
enum class data_file_kind : std::uint8_t { own = 0, second_tag = 1, invalid = 2 };
// Checks the model field (a known model row) and the tag.
data_file_kind check_data_file_header(const std::uint8_t* header50);

// The second tag's conversion after loading: selector 01 becomes 10 in every
// channel, the family letter goes to lower case, the signalling type becomes
// DTMF and two-tone, and the signalling defaults are written.
void convert_second_tag_image();

} // namespace files
