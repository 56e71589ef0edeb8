/*
 * Plays whole model conversions: a test builds one row's default image, adds channels, fills in a
 * dialog selection and runs check_model_change, then convert_image if the check returns 0. Results
 * are read back from the global radio image and from the questions recorded by the fixture's hook.
 * make_image has to come before add_channels, because it blanks the image. The text tests convert
 * nothing and just format the descriptions of a row.
 */
#include "conversion_fixture.hpp"

namespace {

using conversion_test::conversion;
using conversion_test::questions;

// first, second and warning are compared only when asks is true, so cases without a question leave
// them 0 and false. Rows 0 to 7 are mobiles, 8 to 15 portables.
struct change_case {
    const char* what;
    std::uint8_t from_row, from_signalling;
    std::uint8_t to_row, to_band_choice, to_signalling;
    bool asks;
    int first, second;
    bool warning;
    bool channels_kept;
};

class model_change : public conversion, public ::testing::WithParamInterface<change_case> {};

TEST_P(model_change, asks_the_right_question_and_keeps_or_clears_the_channels) {
    const change_case& c = GetParam();
    make_image(c.from_row, c.from_signalling);
    add_channels();
    // 'X' differs from the '0' that a default block starts with, so the check below can tell a
    // kept block from a rewritten one.
    model::radio.extension_block[0] = 'X';

    EXPECT_EQ(change_to(c.to_row, c.to_band_choice, c.to_signalling), 0);

    // This has to be an ASSERT: questions[0] below would read an empty vector if no question came.
    ASSERT_EQ(questions.size(), c.asks ? 1u : 0u);
    if (c.asks) {
        EXPECT_EQ(questions[0].first, c.first);
        EXPECT_EQ(questions[0].second, c.second);
        EXPECT_EQ(questions[0].warning, c.warning);
        EXPECT_EQ(model_test::beeps, 2);
    }
    EXPECT_EQ(model::current_model_row(), c.to_row);
    EXPECT_EQ(model::total_channel_count(), c.channels_kept ? 2 : 0);
    // The extension block is reset exactly when the channels go.
    EXPECT_EQ(model::radio.extension_block[0], c.channels_kept ? 'X' : '0');
    EXPECT_NE(byte(model::model_mark_byte) & 0x80, 0);
}

// signalling_only asks yet keeps its channels, since their records are rewritten in place.
// second_band stays on row 9, but the band code goes from 4 to 5 and the channels are cleared.
INSTANTIATE_TEST_SUITE_P(
    conversions, model_change,
    ::testing::Values(change_case{"same_model", 2, 0, 2, 0, 0, false, 0, 0, false, true},
                      change_case{"vhf_to_uhf", 2, 0, 6, 0, 0, true, 76, 122, false, false},
                      change_case{"mobile_to_portable", 2, 0, 10, 0, 0, true, 122, 123, true,
                                  false},
                      change_case{"signalling_only", 2, 0, 2, 0, 1, true, 76, 123, false, true},
                      change_case{"second_band", 9, 0, 9, 1, 0, true, 76, 122, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

// With answer 0 change_to returns 1 and skips convert_image, so the comparison shows that the
// check itself leaves the image alone.
TEST_F(conversion, no_keeps_the_image_as_it_was) {
    make_image(2);
    add_channels();
    const model::image_bytes before = model::radio.image;
    conversion_test::answer = 0;
    EXPECT_EQ(change_to(10, 0, 0), 1);
    EXPECT_EQ(model::radio.image, before);
}

// add_channels filled record bytes 0x1F to 0x27 with 0x55, so a byte that differs afterwards was
// written by the conversion.
TEST_F(conversion, a_signalling_change_rewrites_every_channel_record) {
    make_image(2, 0);
    add_channels();
    change_to(2, 0, 1);
    for (std::uint8_t ch = 0; ch < 2; ++ch) {
        const std::size_t record = model::get_channel_record_offset(0, ch);
        EXPECT_EQ(bytes(record + 0x1F, 1), std::vector<std::uint8_t>{0xFF});
        EXPECT_EQ(bytes(record + 0x22, 6), std::vector<std::uint8_t>(6, 0xFF));
        EXPECT_EQ(bytes(record + 0x20, 2), std::vector<std::uint8_t>({0x55, 0x55}));
    }
    EXPECT_EQ(model::signalling_type(), 1);

    change_to(2, 0, 0); // back from DTMF: the sequential-tone code '2'
    const std::size_t record = model::get_channel_record_offset(0, 0);
    EXPECT_EQ(byte(record + 0x1F), 0x32);
    EXPECT_EQ(bytes(record + 0x22, 2), std::vector<std::uint8_t>({0, 0}));
    EXPECT_EQ(bytes(record + 0x24, 4), std::vector<std::uint8_t>(4, 0xFF));
}

// The word doubles from 600 to 1200 when a portable becomes a mobile, and halves again on the way
// back.
TEST_F(conversion, the_family_timing_word_follows_the_family) {
    make_image(10);
    model::write_word(model::radio.image, 0x0010, 600);
    change_to(2, 0, 0);
    EXPECT_EQ(word(0x0010), 1200);
    EXPECT_EQ(model::radio.mobile_family, 1);
    change_to(10, 0, 0);
    EXPECT_EQ(word(0x0010), 600);
    EXPECT_EQ(model::radio.mobile_family, 0);
    EXPECT_EQ(byte(0x008B), 0xFF);
}

TEST_F(conversion, the_second_band_of_row_9_sets_band_code_5) {
    make_image(9);
    change_to(9, 1, 0);
    EXPECT_EQ(model::band_code(), 5);
    EXPECT_EQ(model::is_second_band_choice(), 1);
    EXPECT_EQ(byte(model::frequency_table + 3), 0x14); // the band's table: 143.05000 MHz
}

TEST_F(conversion, going_to_an_eight_channel_model_keeps_group_0_channels_below_8) {
    make_image(2);
    for (std::uint8_t ch = 0; ch < 10; ++ch) model::add_channel(0, ch);
    model::add_channel(1, 0);
    model::radio.image[0x5300] = '1'; // a five-tone code
    // Group 1 disappears in this conversion, so the current group has to fall back to 0.
    edit::edit_positions.current_group = 1;
    conversion_test::answer = 1;
    // Row 0 has the same band entry and family: the channels survive the
    // check, and the conversion keeps the first eight of group 0.
    change_to(0, 0, 0);
    // Of 11 channels, numbers 8 and 9 of group 0 and the one in group 1 go.
    EXPECT_EQ(model::total_channel_count(), 8);
    EXPECT_EQ(edit::edit_positions.current_group, 0);
    EXPECT_EQ(byte(0x5300), 0xFF);
    EXPECT_EQ(bytes(model::group_flag_bitmap, 32), std::vector<std::uint8_t>(32, 0xFF));
}

struct text_case {
    std::uint8_t row;
    std::uint8_t band_choice;
    const char* model_line;
    const char* band_line;
    const char* list_line;
};

class model_texts : public conversion, public ::testing::WithParamInterface<text_case> {};

TEST_P(model_texts, describe_the_model_and_band) {
    const text_case& c = GetParam();
    make_image(c.row);
    // make_image stored the row's first band, so the byte is rebuilt with the chosen one:
    // destination in the high nibble, band code in the low.
    model::radio.image[model::destination_band_byte] = static_cast<std::uint8_t>(
        (model::model_rows[c.row].destination << 4) | model::band_code_for(c.row, c.band_choice));
    char text[64];
    model::describe_model(false, text, sizeof text);
    EXPECT_STREQ(text, c.model_line);
    model::describe_model(true, text, sizeof text);
    EXPECT_STREQ(text, c.band_line);
    // List numbers restart at 1 for the portables: row 9 gives 9 % 8 + 1 = 2.
    model::format_model_list_line(c.row % 8 + 1, c.row, text, sizeof text);
    EXPECT_STREQ(text, c.list_line);
}

INSTANTIATE_TEST_SUITE_P(
    conversions, model_texts,
    ::testing::Values(
        text_case{0, 0, "RM-510E", "VHF : 146 - 174MHz", " 1.RM-510[VHF:8CH]E"},
        text_case{7, 0, "RM-600(N)E", "UHF : 440 - 470MHz", " 8.RM-600[UHF:128CH](N)E"},
        text_case{9, 1, "RP-310(N)E,(N)T", "VHF : 136 - 150MHz", " 2.RP-310[VHF:8CH](N)E,(N)T"},
        text_case{12, 1, "RP-410E", "UHF : 403 - 430MHz", " 5.RP-410[UHF:8CH]E"}));

TEST_F(conversion, an_unknown_model_has_no_model_line) {
    make_image(0);
    // The altered code no longer matches row 0, and the initial "?" shows that the buffer is
    // emptied rather than left untouched.
    model::radio.image[model::model_code_field + 1] = 'x';
    char text[64] = "?";
    model::describe_model(false, text, sizeof text);
    EXPECT_STREQ(text, "");
}

} // namespace
