/*
 * Builds, recognises and converts data files, with the global model::radio as the source or target
 * of the radio's data. For a save, the packed date and time go into the identification field of
 * the image first, and build_data_file then copies the image as it stands; in the other order the
 * file would carry the old stamp. For a load, the header check names the kind of file, and an
 * image with the second tag is converted in place once it is in memory.
 */
#include "files/data_file_format.hpp"

#include <cstring>

#include "model/default_image.hpp"
#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"

namespace files {

const std::uint8_t own_file_tag[data_tag_size] = {'V', 'O',  'R',  'T',  'A',
                                                  'N', 0xFF, 0xFF, 0xFF, 0xFF};
const std::uint8_t second_file_tag[data_tag_size] = {'M', 'E',  'R',  'L',  'O',
                                                     'W', 0xFF, 0xFF, 0xFF, 0xFF};
const char data_format_version[data_version_size + 1] = "V0100";

namespace {

constexpr std::size_t model_bytes_from_image = 8; // 0x00A7-0x00AE
constexpr char identification_text[] = "VORTAN10";
constexpr std::size_t identification_text_size = 8;

// The selector: bits 0-1 of channel-record byte 0x21 (bits 8-9 of the word at 0x20).
constexpr std::size_t selector_byte = 0x21;
constexpr std::uint8_t selector_bits = 0x03;
constexpr std::uint8_t second_tag_selector = 1;
constexpr std::uint8_t converted_selector = 2;
constexpr std::uint8_t case_shift = 0x20;

} // namespace

std::array<std::uint8_t, model_field_size> build_model_field() {
    std::array<std::uint8_t, model_field_size> field{};
    // The eight image bytes overwrite the front of this fill, which leaves bytes 8 and 9 at 0xFF.
    field.fill(0xFF);
    std::memcpy(field.data(), &model::radio.image[model::model_code_field], model_bytes_from_image);
    return field;
}

// Year since 1980 in bits 9-15, month in bits 5-8, day in bits 0-4. Year 15 of that count, month
// 3, day 14 gives 7680 + 96 + 14 = 7790 (0x1E6E). Years before 1980 count as 0.
std::uint16_t pack_dos_date(int year, int month, int day) {
    const int years = year < 1980 ? 0 : year - 1980;
    return static_cast<std::uint16_t>(((years & 0x7F) << 9) | ((month & 0x0F) << 5) | (day & 0x1F));
}

// Seconds are kept in steps of two, so an odd second is rounded down: 13:45:31 gives 26624 + 1440
// + 15 = 28079 (0x6DAF).
std::uint16_t pack_dos_time(int hour, int minute, int second) {
    return static_cast<std::uint16_t>(((hour & 0x1F) << 11) | ((minute & 0x3F) << 5) |
                                      ((second / 2) & 0x1F));
}

void fill_identification_field(std::uint16_t dos_date, std::uint16_t dos_time) {
    std::uint8_t* field = &model::radio.image[model::identification_field];
    std::memcpy(field, identification_text, identification_text_size);
    // Both words are split by hand, low byte first, so the stored order does not depend on the
    // processor.
    field[8] = static_cast<std::uint8_t>(dos_date & 0xFF);
    field[9] = static_cast<std::uint8_t>(dos_date >> 8);
    field[10] = static_cast<std::uint8_t>(dos_time & 0xFF);
    field[11] = static_cast<std::uint8_t>(dos_time >> 8);
}

void build_data_file(std::array<std::uint8_t, data_file_size>& out) {
    std::uint8_t* p = out.data();
    // The header pieces meet without gaps: tag 0-9, version 10-14, model field 15-24 and 0xFF in
    // 25-49. The version is copied without its NUL.
    std::memcpy(p + data_tag_offset, own_file_tag, data_tag_size);
    std::memcpy(p + data_version_offset, data_format_version, data_version_size);
    const auto model_field = build_model_field();
    std::memcpy(p + data_model_field_offset, model_field.data(), model_field_size);
    std::memset(p + data_reserved_offset, 0xFF, data_reserved_size);
    std::memcpy(p + data_image_offset, model::radio.image.data(), model::image_size);
    p[data_multi_group_offset] = model::radio.multi_group_option;
    std::memcpy(p + data_extension_offset, model::radio.extension_block.data(),
                model::radio.extension_block.size());
}

data_file_kind check_data_file_header(const std::uint8_t* header50) {
    // Model field bytes 1-4 are model-code characters 2-5; byte 5 holds the
    // destination in its high nibble.
    const std::uint8_t* model_field = header50 + data_model_field_offset;
    // The model is looked up before the tags, so a known tag with an unknown model is still
    // invalid. Byte 0 of the field is not passed on, so the case of the family letter plays no
    // part.
    if (model::lookup_model_row(model_field + 1, model_field[5] >> 4) == model::no_model_row)
        return data_file_kind::invalid;
    if (std::memcmp(header50 + data_tag_offset, own_file_tag, data_tag_size) == 0)
        return data_file_kind::own;
    if (std::memcmp(header50 + data_tag_offset, second_file_tag, data_tag_size) == 0)
        return data_file_kind::second_tag;
    return data_file_kind::invalid;
}

void convert_second_tag_image() {
    auto& img = model::radio.image;
    for (std::size_t position = 0; position < model::directory_positions; ++position) {
        const std::uint8_t* entry = &img[model::directory_entry_at(position)];
        const int group = entry[model::entry_group] - 1;
        const int channel = entry[model::entry_channel] - 1;
        // Entries count from 1, so a stored 0 becomes -1 and 0xFF becomes 254; both are skipped,
        // and 1-128 remain.
        if (group < 0 || group > 127 || channel < 0 || channel > 127) continue;
        // The record the directory search finds for the pair, as every editor does.
        const std::uint16_t record = model::get_channel_record_offset(
            static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(channel));
        if (record == 0) continue;
        std::uint8_t& selector = img[record + selector_byte];
        // Only selector 1 changes and the upper six bits stay: 0x35 becomes 0x36. A record reached
        // twice is left alone the second time.
        if ((selector & selector_bits) == second_tag_selector)
            selector = static_cast<std::uint8_t>((selector & ~selector_bits) | converted_selector);
    }
    // Unlike the selector change, this addition is not repeatable: 0x41 becomes 0x61, but a second
    // run would shift it again. Convert an image once per load.
    img[model::model_code_field] =
        static_cast<std::uint8_t>(img[model::model_code_field] + case_shift);
    img[model::model_option_byte] |= model::signalling_type_bit;
    model::set_signalling_defaults();
}

} // namespace files
