/*
 * Checks the bytes that the default-image builders write into the global radio image. A test
 * normally blanks the image, stores the model code, destination, band and option bytes or sets the
 * flags directly, and then builds, because the defaults are chosen from that state.
 * build_default_image(true) starts over as the first model, while false keeps the model bytes
 * already stored, which new_file_for depends on. Narrower tests call one builder, such as
 * set_key_defaults or load_default_frequency_table, after preparing the state it reads.
 */
#include <cstring>
#include <string>
#include <vector>

#include "model/default_image.hpp"
#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model_fixture.hpp"

namespace {

using namespace model;
using byte_list = std::vector<std::uint8_t>;

class default_image : public model_test::blank_radio {
  protected:
    // A new file for a model row: blank image with the model bytes kept, then the defaults.
    static void new_file_for(std::uint8_t row, std::uint8_t band, std::uint8_t option_bits) {
        // The order matters: blanking comes first so that it cannot wipe the model bytes, and the
        // flags are recomputed from those bytes before the build reads them.
        blank_image();
        std::memcpy(&radio.image[model_code_field], model_rows[row].code, 5);
        // The destination takes the high nibble and the band the low one, so destination 2 with
        // band 4 gives 0x24.
        radio.image[destination_band_byte] =
            static_cast<std::uint8_t>(model_rows[row].destination << 4 | band);
        radio.image[model_option_byte] = option_bits;
        recompute_model_flags();
        build_default_image(false);
    }
    // Takes exactly length bytes and does not stop at a zero, so padding bytes take part in the
    // comparison too.
    static std::string text(std::size_t offset, std::size_t length) {
        return std::string(reinterpret_cast<const char*>(&radio.image[offset]), length);
    }
};

TEST_F(default_image, full_defaults_start_as_the_first_model) {
    blank_image();
    radio.image[model_option_byte] = 0xFF;
    build_default_image(true);
    EXPECT_EQ(text(model_code_field, 5), "r5100");
    EXPECT_EQ(byte(destination_band_byte), 0x24);
    // 0xFF loses bit 2 (0x04), the signalling type bit, so the first model starts with signalling
    // type 0.
    EXPECT_EQ(byte(model_option_byte), 0xFB);
    EXPECT_EQ(current_model_row(), 0);
    EXPECT_EQ(radio.mobile_family, 1);
    EXPECT_EQ(radio.eight_channel, 1);
    EXPECT_EQ(radio.multi_group_option, 0);
    // An entry is two frequencies of four BCD bytes, lowest digits first, then two characters. 00
    // 50 00 16 reads backwards as 16 00 50 00, which is 160.05000 MHz.
    EXPECT_EQ(bytes(frequency_table, 10),
              (byte_list{0x00, 0x50, 0x00, 0x16, 0x00, 0x00, 0x01, 0x16, '6', '2'}));
    EXPECT_EQ(text(version_text_field, 5), "V1.00");
    // The low nibble becomes 1 and the high nibble keeps the F of the blank image.
    EXPECT_EQ(byte(model_mark_byte), 0xF1);
    // With no channels, the page words and the group count hold all ones, not zero.
    EXPECT_EQ(word(page_range_words), 0xFFFF);
    EXPECT_EQ(byte(group_count_byte), 0xFF);
    EXPECT_EQ(byte_list(radio.group_names.begin(), radio.group_names.end()), byte_list(1024, 0xFF));
}

TEST_F(default_image, fixed_settings_of_every_default_image) {
    // These fields start with values that differ from the defaults, so a field the build forgets
    // to reset fails its check.
    radio.channel_names.fill(0);
    core::program.in_wide_group = 1;
    radio.layout_mirror = 1;
    radio.runtime_option = 1;
    radio.runtime_byte_55 = 1;
    blank_image();
    build_default_image(true);
    EXPECT_EQ(core::program.in_wide_group, 0);
    EXPECT_EQ(radio.layout_mirror, 0);
    EXPECT_EQ(radio.runtime_option, 0);
    EXPECT_EQ(radio.runtime_byte_55, 0);
    EXPECT_EQ(radio.channel_names[0], 0xFF);

    struct word_case {
        std::uint16_t offset, value;
    };
    // 0x0800 and 0x0802 repeat the words stored at 0x0030 and 0x0036; a change to one pair does
    // not show up in the other's check.
    const word_case words[] = {
        {0x02E9, 2000},   {0x008E, 4000},   {0x0010, 60},     {0x0012, 0},      {0x0014, 0},
        {0x0016, 0},      {0x0021, 500},    {0x0023, 2000},   {0x0025, 3},      {0x0027, 3},
        {0x0030, 0x0C91}, {0x0032, 0x0CD1}, {0x0034, 0x0C51}, {0x0036, 0x2441}, {0x0038, 0x24FB},
        {0x003A, 0x2387}, {0x003C, 0x1779}, {0x003E, 0x17F1}, {0x0040, 0x1701}, {0x0042, 0x000A},
        {0x0800, 0x0C91}, {0x0802, 0x2441}, {0x080C, 0},      {0x00F7, 50},     {0x00FB, 50},
        {0x00F9, 50},     {0x00F1, 100},    {0x00F3, 100},    {0x00F5, 10},     {0x0242, 60},
        {0x0245, 40},     {0x0247, 120},    {0x024B, 120},    {0x024E, 120},    {0x0250, 120},
        {0x0252, 10},
    };
    for (const auto& w : words) EXPECT_EQ(word(w.offset), w.value) << std::hex << w.offset;

    struct byte_case {
        std::uint16_t offset;
        std::uint8_t value;
    };
    // Some of these bytes are the blank 0xFF with bits cleared. 0xED at 0x0080 is 0xFF without
    // bits 1 and 4, and the last test shows that the same byte stays 0x00 when it starts as 0x00.
    const byte_case bytes_expected[] = {
        {0x008D, 0},    {0x008A, 8},    {0x02D9, 1},    {0x01EA, 0},    {0x001F, 50},
        {0x001E, 5},    {0x0087, 1},    {0x0080, 0xED}, {0x0082, 0xE0}, {0x002D, 0xF9},
        {0x0020, 0xFF}, {0x0029, '0'},  {0x002A, '0'},  {0x002B, 0xFF}, {0x002C, 0xFF},
        {0x00ED, 0},    {0x00FF, 0xF3}, {0x00EE, 35},   {0x0240, 0},    {0x0241, 40},
        {0x0244, 0xFF}, {0x0249, 10},   {0x024A, 0xFF}, {0x024D, 0},    {0x0254, 0},
        {0x0255, 0},    {0x0090, 0xFF},
    };
    for (const auto& b : bytes_expected) EXPECT_EQ(byte(b.offset), b.value) << std::hex << b.offset;
    EXPECT_EQ(text(0x0804, 8), "CODE 1  ");
}

TEST_F(default_image, five_tone_area_and_tone_table) {
    blank_image();
    // The 0x11 filler differs from the defaults and from 0xFF, so bytes that
    // set_signalling_defaults skips can be told from those it writes.
    std::memset(&radio.image[five_tone_codes], 0x11, five_tone_codes_size);
    set_signalling_defaults();
    // Offsets from c: a code at 0, blank bytes at 16 to 159, three 8-byte names from 232, a second
    // code at 256 and blank bytes at 276 to 435. Bytes 261 to 275 are not compared.
    const std::size_t c = five_tone_codes;
    EXPECT_EQ(text(c, 5), "12345");
    EXPECT_EQ(bytes(c + 5, 11), byte_list(11, 0x11)); // untouched between the fields
    EXPECT_EQ(bytes(c + 16, 144), byte_list(144, 0xFF));
    EXPECT_EQ(bytes(c + 160, 72), byte_list(72, 0x11));
    // Names shorter than eight characters are padded with 0xFF, not with spaces or zeros.
    EXPECT_EQ(bytes(c + 232, 8), (byte_list{'I', 'D', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes(c + 240, 8), (byte_list{'S', 'E', 'L', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes(c + 248, 8), (byte_list{'C', 'A', 'L', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(text(c + 256, 5), "12345");
    EXPECT_EQ(bytes(c + 276, 160), byte_list(160, 0xFF));

    // low and high lie 2.5 percent either side of nominal, with the fraction dropped: 8150 x 0.975
    // = 7946.25 gives 7946, and 8150 x 1.025 = 8353.75 gives 8353.
    struct tone_case {
        int index;
        std::uint16_t nominal, low, high;
    };
    // Products that are whole in decimals come out one lower (10320 x 0.975 =
    // 10062 gives 10061), as when the five-tone editor computes them.
    const tone_case tones[] = {
        {0, 8150, 7946, 8353},     {3, 10320, 10061, 10577},  {6, 13080, 12752, 13406},
        {12, 20980, 20455, 21504}, {14, 17920, 17471, 18367},
    };
    for (const auto& t : tones) {
        // Nominal values take two bytes per tone from 0x093C, limits four bytes per tone from
        // 0x0900. Fifteen tones of limits fill 60 bytes, ending right where the nominal values
        // begin, and those end at 0x093C + 30 = 0x095A.
        EXPECT_EQ(word(0x093C + 2 * t.index), t.nominal);
        EXPECT_EQ(word(0x0900 + 4 * t.index), t.low);
        EXPECT_EQ(word(0x0902 + 4 * t.index), t.high);
    }
    EXPECT_EQ(byte(0x095A), 0xFF); // the defaults end with the fifteenth nominal value
}

TEST_F(default_image, extension_block_defaults) {
    // A non-zero code is stored first, so the last check proves that the defaults clear it.
    radio.extension_code = {'A', 'B', 'C', 'D', 'E', 0};
    set_extension_defaults();
    const auto& b = radio.extension_block;
    const std::string block(b.begin(), b.end());
    // The two literals join into one string of 20 characters. Characters 20 to 75 and 86 to 99 of
    // the block are not compared.
    EXPECT_EQ(block.substr(0, 20), "00E5000000030001"
                                   "0000");
    EXPECT_EQ(block.substr(76, 10), "000F000100");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(block.substr(100 + 4 * i, 4), "000F");
    EXPECT_EQ(block.substr(164, 4), "FF00");
    // substr runs to the end, so this also fixes the block's length: 168 + 228 = 396 characters.
    EXPECT_EQ(block.substr(168), std::string(228, 'F'));
    EXPECT_EQ(radio.extension_code, (std::array<char, 6>{}));
}

// Each model row's default image, spot-checked: family byte, key table, the
// portable key byte and the first frequency-table entry of the row's first band.
TEST_F(default_image, every_model_row) {
    // band is the code of the row's first band. byte_8a is 8 for the mobile rows and 0 for the
    // portable ones.
    struct row_case {
        std::uint8_t row, band;
        std::uint8_t byte_8a, byte_124;
        byte_list keys; // 0x0110-0x011A, sequential tone
        byte_list first_entry;
    };
    const byte_list mobile_8 = {0x43, 0x4F, 0x4F, 0x60, 0x47, 0x4F, 0x4F, 0x38, 0x37, 0x51, 0x50};
    const byte_list mobile_128 = {0x60, 0x48, 0x4F, 0x4F, 0x47, 0x43, 0x4F, 0x38, 0x37, 0x51, 0x50};
    const byte_list portable = {0x48, 0x3A, 0x46, 0x60, 0x47, 0x43, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F};
    // 160.05000 / 160.10000 (6, 2), and the others from the band 4 and 6 tables.
    const byte_list vhf_e_mobile = {0x00, 0x50, 0x00, 0x16, 0x00, 0x00, 0x01, 0x16, '6', '2'};
    // Mobiles and portables share the first frequency of the entry, but the second is 160.10000
    // for a mobile and 160.00000 for a portable.
    const byte_list vhf_e_portable = {0x00, 0x50, 0x00, 0x16, 0x00, 0x00, 0x00, 0x16, '6', '2'};
    // 455.05000 with 455.10000 here; the portable entry below has 455.00000 as its second
    // frequency.
    const byte_list uhf_e_mobile = {0x00, 0x50, 0x50, 0x45, 0x00, 0x00, 0x51, 0x45, '5', '2'};
    const byte_list uhf_e_portable = {0x00, 0x50, 0x50, 0x45, 0x00, 0x00, 0x50, 0x45, '5', '2'};
    const row_case rows[] = {
        {0, 4, 8, 0x4F, mobile_8, vhf_e_mobile},    {1, 4, 8, 0x4F, mobile_8, vhf_e_mobile},
        {2, 4, 8, 0x4F, mobile_128, vhf_e_mobile},  {3, 4, 8, 0x4F, mobile_128, vhf_e_mobile},
        {4, 6, 8, 0x4F, mobile_8, uhf_e_mobile},    {5, 6, 8, 0x4F, mobile_8, uhf_e_mobile},
        {6, 6, 8, 0x4F, mobile_128, uhf_e_mobile},  {7, 6, 8, 0x4F, mobile_128, uhf_e_mobile},
        {8, 4, 0, 0xA1, portable, vhf_e_portable},  {9, 4, 0, 0xA1, portable, vhf_e_portable},
        {10, 4, 0, 0xA1, portable, vhf_e_portable}, {11, 4, 0, 0xA1, portable, vhf_e_portable},
        {12, 6, 0, 0xA1, portable, uhf_e_portable}, {13, 6, 0, 0xA1, portable, uhf_e_portable},
        {14, 6, 0, 0xA1, portable, uhf_e_portable}, {15, 6, 0, 0xA1, portable, uhf_e_portable},
    };
    for (const auto& c : rows) {
        // The cast makes the trace print a number; a std::uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(static_cast<int>(c.row));
        // 0xFB has the signalling bit clear, which selects the sequential-tone key codes listed
        // above.
        new_file_for(c.row, c.band, 0xFB);
        EXPECT_EQ(text(model_code_field, 5), model_rows[c.row].code); // the model survives
        EXPECT_EQ(current_model_row(), c.row);
        EXPECT_EQ(byte(0x008A), c.byte_8a);
        EXPECT_EQ(bytes(key_table, 11), c.keys);
        // Eleven chosen codes plus nine fillers make a 20-byte table, 0x0110 to 0x0123, right
        // before the byte at 0x0124.
        EXPECT_EQ(bytes(key_table + 11, 9), byte_list(9, 0x4F));
        EXPECT_EQ(byte(0x0124), c.byte_124);
        EXPECT_EQ(byte(0x0125), 0x4F);
        EXPECT_EQ(bytes(extra_key_codes, 16), byte_list(16, 0x4F));
        EXPECT_EQ(bytes(frequency_table, 10), c.first_entry);
        // Six entries of ten bytes fill the first 60 bytes, and the remaining 100 of the 160-byte
        // table stay blank.
        EXPECT_EQ(bytes(frequency_table + 60, 100), byte_list(100, 0xFF));
        EXPECT_EQ(byte(0x0100), 0x20);
        EXPECT_EQ(byte(0x010F), 0x2F);
        EXPECT_EQ(byte(0x0082) & 0x1F, 0); // destination E or (N)E
    }
}

TEST_F(default_image, frequency_table_choice_by_band_destination_and_family) {
    // row serves just to set the family here, so 10 and 14 both mean a portable. The table itself
    // is picked from destination, band and family.
    struct table_case {
        std::uint8_t row, destination, band;
        byte_list first_entry; // empty: no table, all 0xFF
    };
    // The first two cases differ in family alone: the mobile gets 161.05 / 161.10 and the portable
    // 162.05 / 162.00.
    const table_case cases[] = {
        {2, 0, 4, {0x00, 0x50, 0x10, 0x16, 0x00, 0x00, 0x11, 0x16, '5', '3'}}, // 161.05 / 161.10
        {10, 0, 4, {0x00, 0x50, 0x20, 0x16, 0x00, 0x00, 0x20, 0x16, '5', '3'}},
        {9, 5, 5, {0x00, 0x50, 0x30, 0x14, 0x00, 0x00, 0x30, 0x14, '5', '2'}}, // 143.05 / 143.00
        {10, 1, 5, {0x00, 0x50, 0x30, 0x14, 0x00, 0x00, 0x30, 0x14, '5', '2'}},
        {2, 1, 5, {0x00, 0x50, 0x90, 0x14, 0x00, 0x00, 0x91, 0x14, '5', '3'}},
        {6, 0, 7, {0x00, 0x50, 0x85, 0x49, 0x00, 0x00, 0x86, 0x49, '5', '2'}}, // 498.55 / 498.60
        {6, 2, 7, {0x00, 0x50, 0x25, 0x50, 0x00, 0x00, 0x26, 0x50, '5', '2'}},
        {14, 0, 7, {0x00, 0x50, 0x00, 0x48, 0x00, 0x00, 0x00, 0x48, '5', '2'}},
        {6, 2, 8, {0x00, 0x50, 0x50, 0x41, 0x00, 0x00, 0x51, 0x41, '6', '2'}},
        {14, 0, 8, {0x00, 0x50, 0x10, 0x50, 0x00, 0x00, 0x10, 0x50, '5', '2'}},
        {14, 1, 8, {0x00, 0x50, 0x50, 0x50, 0x00, 0x00, 0x50, 0x50, '6', '2'}},
        {14, 2, 8, {}},
        {12, 3, 9, {0x00, 0x50, 0x00, 0x41, 0x00, 0x00, 0x00, 0x41, '5', '2'}}, // 410.05 / 410.00
        {12, 5, 9, {0x00, 0x50, 0x65, 0x41, 0x00, 0x00, 0x65, 0x41, '6', '2'}},
        {2, 2, 3, {}},
        {2, 2, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.destination) + "/" +
                     std::to_string(c.band));
        blank_image();
        // The flag is set by hand because no model code is stored from which it could be derived.
        radio.mobile_family = c.row < 8;
        radio.image[destination_band_byte] = static_cast<std::uint8_t>(c.destination << 4 | c.band);
        load_default_frequency_table();
        if (c.first_entry.empty()) {
            // A combination without a table must leave the area blank and not fall back to another
            // band's entries.
            EXPECT_EQ(bytes(frequency_table, 160), byte_list(160, 0xFF));
        } else {
            EXPECT_EQ(bytes(frequency_table, 10), c.first_entry);
            EXPECT_EQ(bytes(frequency_table + 60, 100), byte_list(100, 0xFF));
        }
    }
}

TEST_F(default_image, last_entries_of_a_default_table) {
    // Band 6, E, portable: entry 6 is 455.40000 / 455.40000 (6, 2); entry 3 469.95 / 470.00.
    blank_image();
    radio.mobile_family = 0;
    // Destination 2 (E) in the high nibble, band 6 in the low one.
    radio.image[destination_band_byte] = 0x26;
    load_default_frequency_table();
    // Entry n starts at byte 10 x (n - 1), so entry 3 is at 20 and entry 6 at 50.
    EXPECT_EQ(bytes(frequency_table + 20, 10),
              (byte_list{0x00, 0x50, 0x99, 0x46, 0x00, 0x00, 0x00, 0x47, '6', '2'}));
    EXPECT_EQ(bytes(frequency_table + 50, 10),
              (byte_list{0x00, 0x00, 0x54, 0x45, 0x00, 0x00, 0x54, 0x45, '6', '2'}));
}

TEST_F(default_image, key_codes_follow_family_signalling_and_memory) {
    struct key_case {
        bool mobile;
        std::uint8_t signalling, eight_channel;
        byte_list codes;
    };
    // For portables the memory size matters only with signalling 1, where key 3 is 0x4F on an
    // eight-channel model and 0x3A otherwise. Mobiles get a different layout for each memory size.
    const key_case cases[] = {
        {true, 0, 1, {0x43, 0x4F, 0x4F, 0x60, 0x47, 0x4F, 0x4F, 0x38, 0x37, 0x51, 0x50}},
        {true, 1, 1, {0x40, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F, 0x38, 0x37, 0x51, 0x50}},
        {true, 0, 0, {0x60, 0x48, 0x4F, 0x4F, 0x47, 0x43, 0x4F, 0x38, 0x37, 0x51, 0x50}},
        {true, 1, 0, {0x4F, 0x4F, 0x4F, 0x4F, 0x4F, 0x40, 0x4F, 0x38, 0x37, 0x51, 0x50}},
        {false, 0, 1, {0x48, 0x3A, 0x46, 0x60, 0x47, 0x43, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F}},
        {false, 1, 1, {0x48, 0x52, 0x46, 0x4F, 0x47, 0x40, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F}},
        {false, 0, 0, {0x48, 0x3A, 0x46, 0x60, 0x47, 0x43, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F}},
        {false, 1, 0, {0x48, 0x52, 0x46, 0x3A, 0x47, 0x40, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F}},
    };
    for (const auto& c : cases) {
        radio.image[model_option_byte] = c.signalling ? 0x04 : 0x00;
        radio.eight_channel = c.eight_channel;
        byte_list codes;
        // Family is passed as an argument, while signalling and memory size are taken from the
        // radio state set just above.
        for (int key = 0; key < 11; ++key) codes.push_back(default_key_code(key, c.mobile));
        EXPECT_EQ(codes, c.codes);
    }
    // Key numbers on either side of 0 to 10 give 0x4F, the same filler that pads the rest of the
    // key table.
    EXPECT_EQ(default_key_code(11, true), 0x4F);
    EXPECT_EQ(default_key_code(-1, false), 0x4F);
}

TEST_F(default_image, signalling_change_rewrites_the_keys) {
    new_file_for(2, 4, 0x00);
    EXPECT_EQ(byte(key_table + 0), 0x60);
    EXPECT_EQ(byte(key_table + 5), 0x43);
    // set_key_defaults reads the signalling bit straight from the option byte, so no flags are
    // recomputed first. Keys 0 and 5 then move to the signalling 1 codes of a 128-channel mobile.
    radio.image[model_option_byte] |= signalling_type_bit;
    set_key_defaults();
    EXPECT_EQ(byte(key_table + 0), 0x4F);
    EXPECT_EQ(byte(key_table + 5), 0x40);
}

TEST_F(default_image, destination_c_details) {
    // A portable with destination C frees key 1; destination C without the
    // multi-group option sets bit 4 of 0x0082.
    blank_image();
    std::memcpy(&radio.image[model_code_field], "s3100", 5);
    radio.image[destination_band_byte] = 0x34;
    // recompute_model_flags is not called in this test, so the three flags the build reads have to
    // be set here.
    radio.mobile_family = 0;
    radio.eight_channel = 1;
    radio.multi_group_option = 0;
    build_default_image(false);
    // The portable codes for other destinations have 0x3A or 0x52 at this key.
    EXPECT_EQ(byte(key_table + 1), 0x4F);
    EXPECT_EQ(byte(0x0082) & 0x1F, 0x10);
    radio.multi_group_option = 1;
    // The second build runs on the same image, so it has to clear the 0x10 left by the first one.
    build_default_image(false);
    EXPECT_EQ(byte(0x0082) & 0x1F, 0x00);
}

TEST_F(default_image, defaults_keep_unnamed_bytes_and_the_high_nibble) {
    blank_image();
    // 0x40 turning into 0x41, like 0xFF turning into 0xF1 earlier, shows that the low nibble is
    // replaced and the high one kept.
    radio.image[model_mark_byte] = 0x40;
    radio.image[0x5000] = 0x12;
    radio.image[0x0080] = 0x00;
    build_default_image(true);
    EXPECT_EQ(byte(model_mark_byte), 0x41);
    EXPECT_EQ(byte(0x5000), 0x12);
    EXPECT_EQ(byte(0x0080), 0x00);
    EXPECT_EQ(byte(0x7FFF), 0xFF);
}

} // namespace
