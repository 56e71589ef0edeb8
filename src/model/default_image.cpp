/*
 * Writes the default content of the radio image as fixed values at fixed offsets.
 * build_default_image resets the session state, on request writes the model fields, and then runs
 * the set_ steps and the frequency table. The model fields come first because later steps depend
 * on family, destination and options. It does not blank the image itself: bytes that no step
 * writes keep their content, and blank_image is the separate call for that. The public set_
 * functions each cover one area and can be run alone on an existing image.
 */
#include "model/default_image.hpp"

#include <cstring>

#include "model/directory.hpp"
#include "model/five_tone_edges.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/program_state.hpp"

namespace model {

namespace {

auto& img() {
    return radio.image;
}

void set_bits(std::size_t offset, std::uint8_t bits) {
    img()[offset] |= bits;
}
void clear_bits(std::size_t offset, std::uint8_t bits) {
    img()[offset] = static_cast<std::uint8_t>(img()[offset] & ~bits);
}
// Copies the characters without a terminator and without padding. Where a short text must be
// followed by 0xFF, the field has to be filled first, as set_signalling_defaults does.
void put_text(std::size_t offset, const char* text) {
    std::memcpy(&img()[offset], text, std::strlen(text));
}
void fill_ff(std::size_t offset, std::size_t length) {
    std::memset(&img()[offset], 0xFF, length);
}

constexpr std::uint8_t destination_c = 3;

struct word_default {
    std::uint16_t offset, value;
};
struct byte_default {
    std::uint16_t offset;
    std::uint8_t value;
};

// Two-tone tone entries and time word.
constexpr std::uint16_t two_tone_words[10] = {0x0C91, 0x0CD1, 0x0C51, 0x2441, 0x24FB,
                                              0x2387, 0x1779, 0x17F1, 0x1701, 0x000A};

constexpr word_default common_words[] = {
    {0x02E9, 2000}, {0x008E, 4000}, {0x0010, 60}, {0x0012, 0}, {0x0014, 0}, {0x0016, 0},
};
constexpr byte_default common_bytes[] = {
    {0x02D9, 1}, {0x01EA, 0}, {0x001F, 50}, {0x001E, 5}, {wide_group_count_byte, 1},
};
constexpr word_default timing_words[] = {
    {0x00F7, 50}, {0x00FB, 50}, {0x00F9, 50}, {0x00F1, 100}, {0x00F3, 100}, {0x00F5, 10},
};

// Five-tone settings: (offset, width, value).
struct setting_default {
    // The entries run without gaps from 0x0240 to 0x0255, so each offset is the previous one plus
    // its width: 0x0242 with width 2 is followed by 0x0244.
    std::uint16_t offset;
    std::uint8_t width;
    std::uint16_t value;
};
constexpr setting_default five_tone_setting_defaults[] = {
    {0x0240, 1, 0},   {0x0241, 1, 40},  {0x0242, 2, 60},   {0x0244, 1, 0xFF}, {0x0245, 2, 40},
    {0x0247, 2, 120}, {0x0249, 1, 10},  {0x024A, 1, 0xFF}, {0x024B, 2, 120},  {0x024D, 1, 0},
    {0x024E, 2, 120}, {0x0250, 2, 120}, {0x0252, 2, 10},   {0x0254, 1, 0},    {0x0255, 1, 0},
};

// The position is the table index, and the values are not in rising order (22700 stands before
// 20980). Sorting them would move frequencies to other indexes.
constexpr std::uint16_t five_tone_nominals[15] = {8150,  8820,  9540,  10320, 11170,
                                                  12090, 13080, 14150, 15310, 16570,
                                                  19390, 22700, 20980, 24570, 17920};

void write_defaults(const word_default* words, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) write_word(img(), words[i].offset, words[i].value);
}

// Depends on the family, the destination and radio.multi_group_option, so these must be final
// before the call.
void set_common_defaults() {
    img()[name_split_byte] = 0;
    img()[0x008A] = is_mobile_model() ? 8 : 0;
    write_defaults(common_words, std::size(common_words));
    for (const auto& b : common_bytes) img()[b.offset] = b.value;
    clear_bits(0x0080, 0x12);
    // The mask 0x1F includes bit 4, which the next statement may set again; in the reverse order
    // that bit would be lost.
    clear_bits(0x0082, 0x1F);
    if (destination_code() == destination_c && !radio.multi_group_option) set_bits(0x0082, 0x10);
    clear_bits(header_option_bits, 0x06);
}

void set_two_tone_defaults() {
    for (std::size_t i = 0; i < std::size(two_tone_words); ++i)
        write_word(img(), two_tone_tone_words + 2 * i, two_tone_words[i]);
    // First entry of the two-tone table: two tone words, an eight-character name in bytes 4 to 11
    // and a word at 12. The spaces in the name pad it to the full eight bytes.
    write_word(img(), two_tone_table + 0, 0x0C91);
    write_word(img(), two_tone_table + 2, 0x2441);
    put_text(two_tone_table + 4, "CODE 1  ");
    write_word(img(), two_tone_table + 12, 0);
}

void set_timing_defaults() {
    write_defaults(timing_words, std::size(timing_words));
    img()[0x00ED] = 0;
    clear_bits(id_mode_byte, 0x0C);
    img()[0x00EE] = 35;
}

} // namespace

void blank_image() {
    radio.image.fill(0xFF);
}

// Without full, the model fields and the family and option flags stay as they are, and the
// defaults are built for the model already set.
void build_default_image(bool full) {
    core::program.in_wide_group = 0;
    radio.layout_mirror = 0;
    radio.runtime_option = 0;
    // Works from the group count, channel count and records already in the image, so channels
    // present at this point still determine the page ranges.
    recompute_page_ranges();

    if (full) {
        put_text(model_code_field, "r5100");
        img()[destination_band_byte] = 0x24;
        clear_bits(model_option_byte, signalling_type_bit);
        radio.mobile_family = 1;
        radio.multi_group_option = 0;
        radio.eight_channel = 1;
    }
    // Replaces the low four bits and keeps the high ones: 0xFF becomes 0xF1.
    img()[model_mark_byte] = static_cast<std::uint8_t>((img()[model_mark_byte] & 0xF0) | 0x01);
    radio.runtime_byte_55 = 0;
    put_text(version_text_field, "V1.00");

    set_common_defaults();
    set_key_defaults();
    set_header_defaults();
    set_two_tone_defaults();
    set_signalling_defaults();
    set_timing_defaults();
    set_extension_defaults();
    load_default_frequency_table();
    // 0xFF is the empty value for names, the same one directory.cpp writes when it vacates a name.
    radio.group_names.fill(0xFF);
    radio.channel_names.fill(0xFF);
}

void set_header_defaults() {
    img()[header_mark_switch] = 0xFF;
    img()[0x0029] = '0';
    write_word(img(), 0x0021, 500);
    write_word(img(), 0x0023, 2000);
    write_word(img(), 0x0025, 3);
    write_word(img(), 0x0027, 3);
    img()[0x002A] = '0';
    set_bits(header_option_bits, 0x01);
    // 0xFF in both mark bytes means no channel is marked, the state clear_channel_marks also
    // leaves.
    img()[header_mark_group] = 0xFF;
    img()[header_mark_channel] = 0xFF;
}

void set_signalling_defaults() {
    for (const auto& s : five_tone_setting_defaults) {
        if (s.width == 2)
            write_word(img(), s.offset, s.value);
        else
            img()[s.offset] = static_cast<std::uint8_t>(s.value);
    }

    const std::size_t codes = five_tone_codes;
    put_text(codes + 0, "12345");
    fill_ff(codes + 16, 9 * 16);
    // Blanks three cells of 8 bytes before the short texts go in, so "ID" is followed by six 0xFF
    // bytes and no remains of an older text.
    fill_ff(codes + 232, 3 * 8);
    put_text(codes + 232, "ID");
    put_text(codes + 240, "SEL");
    put_text(codes + 248, "CAL");
    put_text(codes + 256, "12345");
    fill_ff(codes + 276, 8 * 20);

    // Each nominal fills one word in the first table and a lower and upper edge in the second. For
    // index 2, 9540 goes to byte 4 of the nominal words and its edges to bytes 8 and 10 of the
    // frequency table.
    for (std::size_t i = 0; i < std::size(five_tone_nominals); ++i) {
        const std::uint16_t nominal = five_tone_nominals[i];
        write_word(img(), five_tone_nominal_words + 2 * i, nominal);
        write_word(img(), five_tone_frequency_table + 4 * i, five_tone_lower_edge(nominal));
        write_word(img(), five_tone_frequency_table + 4 * i + 2, five_tone_upper_edge(nominal));
    }
}

void set_extension_defaults() {
    auto& block = radio.extension_block;
    // The block holds characters, so the base is '0' (0x30) and not zero; the statements below
    // write the exceptions over it and must follow this fill.
    block.fill('0');
    block[2] = 'E';
    block[3] = '5';
    block[11] = '3';
    block[15] = '1';
    block[79] = 'F';
    block[83] = '1';
    // Sixteen groups of four characters fill bytes 100 to 163. Bytes 164 and 165 follow as 'F',
    // 166 and 167 keep the '0' of the fill, and from 168 on everything is 'F'.
    for (std::size_t i = 0; i < 16; ++i) std::memcpy(&block[100 + 4 * i], "000F", 4);
    block[164] = 'F';
    block[165] = 'F';
    for (std::size_t i = 168; i < block.size(); ++i) block[i] = 'F';
    radio.extension_code.fill(0);
}

} // namespace model
