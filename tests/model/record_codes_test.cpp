/*
 * Checks how channel IDs and DTMF codes are packed into the radio image as nibbles, the first
 * symbol in the low half of each byte. The tests seed the global model::radio.image, call the
 * model function, then compare the raw bytes and the text read back. The two formats end
 * differently: a short ID is closed by an F nibble, while a DTMF code depends on its count byte,
 * because F there is the symbol '#'.
 */
#include <string>
#include <vector>

#include "model/channel_codes.hpp"
#include "model/image_layout.hpp"
#include "record_fixture.hpp"

namespace {

using namespace model;
using byte_list = std::vector<std::uint8_t>;

class record_codes : public record_test::blank_image {
  protected:
    // Replaces bits 2 and 3 and keeps the other six, so mode 3 sets 3 << 2 = 0x0C. The mode must
    // stay within 0 to 3, since 4 would already spill into bit 4.
    static void set_id_mode(std::uint8_t mode) {
        auto& b = model::radio.image[model::id_mode_byte];
        b = static_cast<std::uint8_t>((b & ~0x0C) | (mode << 2));
    }
    // Has no bounds check of its own: offset plus the number of values must stay inside the image.
    static void put(std::size_t offset, const byte_list& values) {
        for (std::size_t i = 0; i < values.size(); ++i) model::radio.image[offset + i] = values[i];
    }
};

TEST_F(record_codes, channel_id_packing) {
    struct id_case {
        const char* typed;
        byte_list stored;
        const char* read_back;
    };
    const id_case cases[] = {
        {"12345", {0x21, 0x43, 0xF5, 0xFF, 0xFF}, "12345"},
        {"000", {0x00, 0xF0, 0xFF, 0xFF, 0xFF}, "000"},
        {"1234567890", {0x21, 0x43, 0x65, 0x87, 0x09}, "1234567890"},
        {"12345678901", {0x21, 0x43, 0x65, 0x87, 0x09}, "1234567890"},
        {"1x3", {0x11, 0xF3, 0xFF, 0xFF, 0xFF}, "113"}, // a non-digit repeats the previous digit
        {"x23", {0x20, 0xF3, 0xFF, 0xFF, 0xFF}, "023"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The old 0x55 bytes expose leftovers: writing "000" must replace all five bytes, giving
        // 00 F0 FF FF FF.
        put(id_entry_offset(7), {0x55, 0x55, 0x55, 0x55, 0x55});
        write_id_digits(7, c.typed, std::string(c.typed).size());
        // An ID entry takes five bytes, so ID 7 starts at 7 * 5 = 35.
        EXPECT_EQ(bytes(model::channel_id_table + 35, 5), c.stored);
        char text[11];
        EXPECT_EQ(read_id_digits(7, text), std::string(c.read_back).size());
        EXPECT_STREQ(text, c.read_back);
    }
    clear_id(7);
    char text[11];
    EXPECT_EQ(read_id_digits(7, text), 0u);
    EXPECT_STREQ(text, "");
    put(id_entry_offset(127), {0x21, 0x43, 0x65, 0x87, 0x19}); // ten digits, no terminator
    EXPECT_EQ(read_id_digits(127, text), 10u);
    EXPECT_STREQ(text, "1234567891");
}

TEST_F(record_codes, dtmf_code_packing) {
    struct dtmf_case {
        const char* typed;
        byte_list symbol_bytes; // bytes 0-7
        // Tells "#" from an empty entry, since both have FF in all eight symbol bytes.
        std::uint8_t count;
        const char* read_back;
    };
    const byte_list empty(8, 0xFF);
    const dtmf_case cases[] = {
        {"1*#", {0xE1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 3, "1*#"},
        {"#", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, "#"},
        {"0123456789ABCD*#",
         {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE},
         16,
         "0123456789ABCD*#"},
        {"abcd", {0xBA, 0xDC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 4, "ABCD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clear_dtmf_code(model::dtmf_code::b, 3);
        write_dtmf_code(model::dtmf_code::b, 3, c.typed, std::string(c.typed).size());
        // Entries are 16 bytes long, so entry 3 starts at 3 * 16 = 48. The count sits in the last
        // byte, and the seven bytes between it and the symbols must stay FF.
        const std::size_t entry = model::dtmf_code_b_table + 48;
        EXPECT_EQ(bytes(entry, 8), c.symbol_bytes);
        EXPECT_EQ(byte(entry + 15), c.count);
        EXPECT_EQ(bytes(entry + 8, 7), byte_list(7, 0xFF));
        char text[17];
        EXPECT_EQ(read_dtmf_code(model::dtmf_code::b, 3, text), c.count);
        EXPECT_STREQ(text, c.read_back);
    }
    // Code A of the same block is a different table.
    char text[17];
    EXPECT_EQ(read_dtmf_code(model::dtmf_code::a, 3, text), 0u);
}

TEST_F(record_codes, writing_a_code_keeps_the_bytes_beyond_it) {
    const std::size_t entry = model::dtmf_code_a_table;
    put(entry, {0x21, 0x43, 0x65, 0x87, 0x99, 0x99, 0x99, 0x99});
    model::radio.image[entry + 15] = 16;
    // Three symbols touch two bytes: 55, then F5 with the unused high nibble filled. The old 65 87
    // may stay because the count of 3 ends the code before them.
    write_dtmf_code(model::dtmf_code::a, 0, "555", 3);
    EXPECT_EQ(bytes(entry, 8), (byte_list{0x55, 0xF5, 0x65, 0x87, 0x99, 0x99, 0x99, 0x99}));
    EXPECT_EQ(byte(entry + 15), 3);
    // Length zero clears the whole entry and leaves FF as the count, not 0.
    write_dtmf_code(model::dtmf_code::a, 0, "", 0);
    EXPECT_EQ(bytes(entry, 8), byte_list(8, 0xFF));
    EXPECT_EQ(byte(entry + 15), 0xFF);
}

TEST_F(record_codes, stored_counts_out_of_range_read_safely) {
    const std::size_t entry = model::dtmf_code_a_table + 16 * 127;
    put(entry, {0x21, 0x43, 0x65, 0x87, 0x09, 0xBA, 0xDC, 0xFE});
    char text[17];
    // A count of 200 is cut to the 16 symbols an entry can hold, which also keeps the text within
    // its 17 characters.
    model::radio.image[entry + 15] = 200;
    EXPECT_EQ(read_dtmf_code(model::dtmf_code::a, 127, text), 16u);
    EXPECT_STREQ(text, "1234567890ABCD*#");
    model::radio.image[entry + 15] = 0;
    EXPECT_EQ(read_dtmf_code(model::dtmf_code::a, 127, text), 0u);
}

TEST_F(record_codes, ids_are_normalised_by_the_id_mode) {
    struct mode_case {
        std::uint8_t mode;
        byte_list after;
    };
    const byte_list ten = {0x21, 0x43, 0x65, 0x87, 0x09};
    // Mode 1 keeps the first three digits, so 1234567890 becomes 123, and mode 3 resets the ID to
    // 000. Modes 0 and 2 change nothing.
    const mode_case cases[] = {
        {0, ten},
        {1, {0x21, 0xF3, 0xFF, 0xFF, 0xFF}},
        {2, ten},
        {3, {0x00, 0xF0, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        set_id_mode(c.mode);
        // Both entries are seeded again for each mode, because normalising rewrites the image in
        // place.
        put(id_entry_offset(0), ten);
        put(id_entry_offset(127), {0xFF, 0x21, 0x43, 0x65, 0x87}); // empty: left alone
        normalise_channel_ids();
        EXPECT_EQ(bytes(id_entry_offset(0), 5), c.after);
        EXPECT_EQ(bytes(id_entry_offset(127), 5), (byte_list{0xFF, 0x21, 0x43, 0x65, 0x87}));
    }
}

} // namespace
