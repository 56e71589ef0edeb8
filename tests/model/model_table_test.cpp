/*
 * Builds model bytes in the shared radio image and checks what the model table makes of them: the
 * row, the flags, the display texts and the wide-group state. Most tests write a code, destination
 * and band first and then ask for the result. The row follows the image at once, while the mobile
 * and eight-channel flags are read after recompute_model_flags has run. Row 255 stands for a code
 * and destination that no row holds.
 */
#include <cstring>

#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model_fixture.hpp"

namespace {

using namespace model;

class model_table : public model_test::blank_radio {
  protected:
    // The code needs at least five characters, because exactly five are copied and no terminator
    // is stored.
    static void set_model(const char* code, std::uint8_t destination, std::uint8_t band) {
        std::memcpy(&radio.image[model_code_field], code, 5);
        // The destination takes the high four bits and the band the low four, so 5 and 9 give
        // 0x59. A band above 15 would spill into the destination.
        radio.image[destination_band_byte] = static_cast<std::uint8_t>(destination << 4 | band);
    }
};

TEST_F(model_table, every_row_is_found_by_its_code_and_destination) {
    struct row_case {
        const char* code;
        std::uint8_t destination;
        const char* display_name;
        bool mobile, eight_channel;
    };
    // The position in this list is the expected row number, so the order matters: each code fills
    // two neighbouring rows, destination 2 on the even one and destination 5 on the odd one.
    const row_case rows[16] = {
        {"r5100", 2, "RM-510", true, true},   {"r5100", 5, "RM-510", true, true},
        {"r5000", 2, "RM-500", true, false},  {"r5000", 5, "RM-500", true, false},
        {"r6100", 2, "RM-610", true, true},   {"r6100", 5, "RM-610", true, true},
        {"r6000", 2, "RM-600", true, false},  {"r6000", 5, "RM-600", true, false},
        {"s3100", 2, "RP-310", false, true},  {"s3100", 5, "RP-310", false, true},
        {"s3200", 2, "RP-320", false, false}, {"s3200", 5, "RP-320", false, false},
        {"s4100", 2, "RP-410", false, true},  {"s4100", 5, "RP-410", false, true},
        {"s4200", 2, "RP-420", false, false}, {"s4200", 5, "RP-420", false, false},
    };
    for (std::uint8_t row = 0; row < 16; ++row) {
        SCOPED_TRACE(static_cast<int>(row));
        const auto& c = rows[row];
        // Adding 1 skips the family letter, since the lookup takes only the four characters after
        // it.
        EXPECT_EQ(lookup_model_row(c.code + 1, c.destination), row);
        EXPECT_STREQ(model_display_names[model_index_of_row(row)], c.display_name);
        set_model(c.code, c.destination, 4);
        recompute_model_flags();
        EXPECT_EQ(current_model_row(), row);
        EXPECT_EQ(is_mobile_model(), c.mobile);
        EXPECT_EQ(is_eight_channel_model(), c.eight_channel);
        // Passing true withdraws the eight-channel answer from r5100 and r6100 (rows 0, 1, 4 and
        // 5), while s3100 and s4100 keep it.
        const bool basic_mobile = row == 0 || row == 1 || row == 4 || row == 5;
        EXPECT_EQ(is_eight_channel_model(true), c.eight_channel && !basic_mobile);
    }
}

TEST_F(model_table, codes_outside_the_table_give_row_255) {
    struct unknown_case {
        const char* chars_2_to_5;
        std::uint8_t destination;
    };
    const unknown_case cases[] = {
        {"5100", 0}, {"5100", 3}, {"5101", 2}, {"51 0", 5}, {"\xFF\xFF\xFF\xFF", 15},
    };
    for (const auto& c : cases) EXPECT_EQ(lookup_model_row(c.chars_2_to_5, c.destination), 255);
    // The family letter is not compared.
    EXPECT_EQ(lookup_model_row("3200", 5), 11);
    set_model("X3200", 5, 4);
    EXPECT_EQ(current_model_row(), 11);

    set_model("r5100", 0, 4);
    // Both flags start opposite to the expected result, so the checks pass only if the
    // recomputation writes them even for row 255.
    radio.mobile_family = 0;
    radio.eight_channel = 1;
    recompute_model_flags();
    EXPECT_EQ(current_model_row(), 255);
    EXPECT_TRUE(is_mobile_model());
    EXPECT_FALSE(is_eight_channel_model());
    EXPECT_EQ(model_index_of_row(255), 0);
}

TEST_F(model_table, fields_and_texts_of_the_model_bytes) {
    set_model("s4100", 5, 9);
    radio.image[model_option_byte] = 0x04;
    radio.image[wide_group_count_byte] = 3;
    EXPECT_EQ(destination_code(), 5);
    EXPECT_EQ(band_code(), 9);
    EXPECT_EQ(signalling_type(), 1);
    EXPECT_EQ(wide_group_count(), 3);
    // Destination and band share the high byte of this word: with 0x59 there, shifting by 12
    // leaves 5, and shifting by 8 with the mask leaves 9.
    EXPECT_EQ(read_word(radio.image, 0x00AB) >> 12, 5);
    EXPECT_EQ((read_word(radio.image, 0x00AB) >> 8) & 0xF, 9);
    EXPECT_STREQ(destination_text(5), "(N)E");
    EXPECT_STREQ(destination_text(4), " ");
    EXPECT_STREQ(destination_text(9), "");
    EXPECT_STREQ(band_texts[2], "146 - 174MHz");
    EXPECT_STREQ(band_texts[4], "136 - 150MHz");
    EXPECT_STREQ(band_texts[9], "440 - 470MHz");
    EXPECT_STREQ(band_texts[12], "403 - 430MHz");
    EXPECT_STREQ(memory_class_texts[model_rows[13].memory_class], "8CH");
    EXPECT_STREQ(band_class_texts[model_rows[13].band_class], "UHF");
}

TEST_F(model_table, family_letter_sets_the_family_flag) {
    const std::pair<char, std::uint8_t> cases[] = {{'r', 1}, {'s', 0}, {'S', 0}, {'x', 0}};
    for (auto [letter, expected] : cases) {
        radio.mobile_family = 0;
        // Set beforehand so that the zero below proves the update clears it, whatever the letter.
        core::program.in_wide_group = 1;
        radio.image[model_code_field] = static_cast<std::uint8_t>(letter);
        update_family_flag();
        EXPECT_EQ(radio.mobile_family, expected) << letter;
        EXPECT_EQ(core::program.in_wide_group, 0);
    }
    radio.mobile_family = 1;
    radio.image[model_code_field] = 'x';
    update_family_flag();
    EXPECT_EQ(radio.mobile_family, 1); // other letters leave it
}

TEST_F(model_table, wide_group_flag_needs_the_option_a_count_and_a_low_group) {
    struct wide_case {
        std::uint8_t option, count, group, expected;
    };
    // Groups count from zero, so a count of 2 admits groups 0 and 1 but not 2. A count of 0xFF
    // means none rather than 255, which is why group 0 fails there.
    const wide_case cases[] = {
        {1, 2, 0, 1}, {1, 2, 1, 1}, {1, 2, 2, 0}, {0, 2, 0, 0}, {1, 0xFF, 0, 0}, {1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        radio.multi_group_option = c.option;
        radio.image[wide_group_count_byte] = c.count;
        edit::edit_positions.current_group = c.group;
        EXPECT_EQ(recompute_wide_group_flag(), c.expected);
        EXPECT_EQ(core::program.in_wide_group, c.expected);
    }
}

} // namespace
