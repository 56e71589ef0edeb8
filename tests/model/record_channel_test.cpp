/*
 * Creates channels in the radio image, changes them through the record functions and compares the
 * raw bytes with what those functions report. create_channel has to come first, as it returns the
 * record offset that the frequency and switch functions take; the name and mark functions take
 * group and channel numbers instead. Names are kept twice, in the image record and in a table
 * beside the image, and both copies must agree. Marks live outside the records, and count only
 * while a header switch or a key puts them in force.
 */
#include <cstring>
#include <string>
#include <vector>

#include "model/channel_codes.hpp"
#include "model/channel_marks.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/group_record.hpp"
#include "model/image_layout.hpp"
#include "record_fixture.hpp"

namespace {

using namespace model;
using byte_list = std::vector<std::uint8_t>;

class channel_records : public record_test::blank_image {
  protected:
    // Changes only bit 0x04 of the option byte and keeps the rest: from 0xFF, true leaves 0xFF and
    // false gives 0xFB.
    static void set_layout(bool id_layout) {
        auto& b = model::radio.image[model::model_option_byte];
        b = static_cast<std::uint8_t>(id_layout ? b | 0x04 : b & ~0x04);
    }
    // Takes exactly eight bytes, because a stored name has no terminator; padding spaces and 0xFF
    // bytes therefore take part in the comparison.
    static std::string name_at(std::size_t offset) {
        return std::string(reinterpret_cast<const char*>(&model::radio.image[offset]), 8);
    }
    // The position counts eight-byte entries, so position 1 starts at byte 8. It follows the
    // record's block, not the channel number.
    static std::string table_name(std::size_t position) {
        return std::string(reinterpret_cast<const char*>(&model::radio.channel_names[position * 8]),
                           8);
    }
};

TEST_F(channel_records, a_new_channel_gets_its_defaults) {
    struct new_case {
        const char* name;
        bool id_layout, eight_channel, wide;
        const char* channel_name;
        std::uint8_t id_mode_byte, byte_34, byte_35;
        std::uint8_t group_flag;
    };
    // Channel numbers count from zero, so channel 3 is named with a 4. The eight-channel model
    // gets an erased name instead, and only the wide-group case ends with the group flag at 0.
    const new_case cases[] = {
        {"ID layout", true, false, false, " CH   4 ", 0xFF, 0xFF, 0xFF, 1},
        {"option layout", false, false, false, " CH   4 ", '2', 0, 0, 1},
        {"eight-channel model", true, true, false, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 0xFF, 0xFF,
         0xFF, 1},
        {"wide group", false, false, true, " CH   4 ", '2', 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::radio.reset();
        // All group flags start as ones, so the 0 expected in the wide-group case has to come from
        // create_channel.
        std::memset(&model::radio.image[model::group_flag_bitmap], 0xFF, 32);
        // A split of 0 gives the channel all eight characters, so the default name is stored in
        // full.
        model::radio.image[model::name_split_byte] = 0;
        // No expected name contains this filler, so a table entry left unwritten would fail, even
        // where the expected name is all 0xFF.
        model::radio.channel_names.fill('?');
        set_layout(c.id_layout);
        model::radio.eight_channel = c.eight_channel;
        core::program.in_wide_group = c.wide;
        model::radio.image[model::channel_flag_bitmap] = 0; // a freed block's bit was 1

        const std::uint16_t record = create_channel(1, 3);
        ASSERT_EQ(record, 0x2000);
        EXPECT_EQ(name_at(record + 2), c.channel_name);
        EXPECT_EQ(table_name(0), c.channel_name);
        EXPECT_EQ(byte(record + id_mode_field), c.id_mode_byte);
        EXPECT_EQ(byte(record + option_byte_34), c.byte_34);
        EXPECT_EQ(byte(record + option_byte_35), c.byte_35);
        EXPECT_EQ(model::test_channel_flag(1, 3), 1);
        EXPECT_EQ(model::test_group_flag(1), c.group_flag);
        EXPECT_EQ(bytes(model::channel_id_table, 5), (byte_list{0x00, 0xF0, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(bytes(model::dtmf_code_a_table, 16), byte_list(16, 0xFF));
        EXPECT_EQ(bytes(model::dtmf_code_b_table, 16), byte_list(16, 0xFF));
        EXPECT_FALSE(has_receive_frequency(record));
        // The record exists at 0x2000, but without a receive frequency the channel does not count
        // as live, and 0 is returned in place of an offset.
        EXPECT_EQ(live_channel_record(1, 3), 0);
    }
}

TEST_F(channel_records, frequencies_in_the_record) {
    const std::uint16_t record = create_channel(0, 0);
    // The digits are stored two to a byte, lowest pair first: 14652000 becomes 00 20 65 14. False
    // selects the receive side, bytes 12-15 with the step in byte 20; true selects bytes 16-19 and
    // byte 21.
    write_frequency(record, false, 14652000, '6');
    EXPECT_EQ(bytes(record + 12, 4), (byte_list{0x00, 0x20, 0x65, 0x14}));
    EXPECT_EQ(byte(record + 20), '6');
    EXPECT_EQ(live_channel_record(0, 0), record);
    write_frequency(record, true, 14600000, '1');
    // Gives the tone word a value other than 0xFFFF, so that the check below shows that clearing
    // the transmit frequency erases the tone as well.
    model::write_word(model::radio.image, record + transmit_tone_word, 0x1234);
    EXPECT_TRUE(has_transmit_frequency(record));
    clear_transmit_frequency(record);
    EXPECT_EQ(bytes(record + 16, 4), byte_list(4, 0xFF));
    EXPECT_EQ(byte(record + 21), 0xFF);
    EXPECT_EQ(model::read_word(model::radio.image, record + transmit_tone_word), 0xFFFF);
    EXPECT_FALSE(has_transmit_frequency(record));

    // Bytes 12-13 decide: digits in 14-15 alone do not make a receive frequency.
    std::memset(&model::radio.image[record + 12], 0xFF, 2);
    EXPECT_FALSE(has_receive_frequency(record));
    EXPECT_EQ(live_channel_record(0, 0), 0);
    // Byte 13 is still 0xFF here: one written byte of the two is enough, and only both erased
    // means no frequency.
    model::radio.image[record + 12] = 0x00;
    EXPECT_TRUE(has_receive_frequency(record));
}

TEST_F(channel_records, switch_word_fields) {
    const std::uint16_t record = create_channel(0, 0);
    // Starts from zero so that the sum below holds nothing but the four writes that follow.
    write_switch_word(record, 0);
    write_switch(record, switch_0, true);
    write_switch(record, switch_5, true);
    write_code_usage(record, model::code_usage_none);
    write_selector(record, 2);
    // Code usage 3 fills bits 6-7 (0x00C0) and selector 2 lands in bits 8-9 (0x0200). The sum is
    // 0x02E1, stored low byte first as E1 02.
    EXPECT_EQ(read_switch_word(record), 0x0001 | 0x0020 | 0x00C0 | 0x0200);
    EXPECT_EQ(bytes(record + 32, 2), (byte_list{0xE1, 0x02}));
    EXPECT_TRUE(read_switch(record, switch_0));
    EXPECT_FALSE(read_switch(record, switch_1));
    EXPECT_EQ(read_code_usage(record), 3);
    EXPECT_EQ(read_selector(record), 2);
    // The field is replaced, not merged: its bits go from 0x00C0 to 0x0040, where a plain OR would
    // have left 0x00C0.
    write_code_usage(record, model::code_usage_b);
    write_switch(record, switch_0, false);
    EXPECT_EQ(read_switch_word(record), 0x0020 | 0x0040 | 0x0200);
    model::write_word(model::radio.image, record + 32, 0xFFFF);
    // Selector bits 11 become 01, so only bit 9 falls and 0xFFFF turns into 0xFDFF.
    write_selector(record, 1);
    EXPECT_EQ(read_switch_word(record), 0xFDFF); // other bits kept
}

TEST_F(channel_records, name_widths_by_name_split) {
    struct split_case {
        std::uint8_t split;
        std::size_t channel, group;
    };
    // The split is the group's share of eight characters: 3 leaves 5 for the channel. Values above
    // 8, the erased 0xFF among them, act like 0.
    const split_case cases[] = {{0, 8, 0}, {3, 5, 3},   {8, 0, 8},
                                {9, 8, 0}, {254, 8, 0}, {0xFF, 8, 0}};
    for (const auto& c : cases) {
        model::radio.image[model::name_split_byte] = c.split;
        EXPECT_EQ(channel_name_width(), c.channel) << static_cast<int>(c.split);
        EXPECT_EQ(group_name_width(), c.group) << static_cast<int>(c.split);
    }
}

TEST_F(channel_records, names_go_to_record_and_table) {
    create_channel(0, 0);
    // Created second, so its name sits at table position 1. This also gives group 2 the record
    // that write_group_name needs.
    create_channel(2, 5);
    const auto* channel_name = reinterpret_cast<const std::uint8_t*>("PATROL  ");
    const auto* group_name = reinterpret_cast<const std::uint8_t*>("CITY    ");
    EXPECT_EQ(write_channel_name(2, 5, channel_name), 0);
    EXPECT_EQ(write_group_name(2, group_name), 0);
    EXPECT_EQ(name_at(model::get_channel_record_offset(2, 5) + 2), "PATROL  ");
    EXPECT_EQ(table_name(1), "PATROL  ");
    EXPECT_EQ(name_at(model::get_group_record_offset(2) + 2), "CITY    ");
    // The group table is indexed by the group's block, which need not equal the group number, so
    // it has to be looked up.
    const std::size_t block = model::group_block_of(2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&model::radio.group_names[block * 8]), 8),
              "CITY    ");
    std::uint8_t back[8];
    EXPECT_EQ(read_group_name(2, back), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back), 8), "CITY    ");
    // A result of 1 means nothing to write to: neither group 7 nor channel 6 of group 2 was ever
    // created.
    EXPECT_EQ(write_group_name(7, group_name), 1);
    EXPECT_EQ(write_channel_name(2, 6, channel_name), 1);
}

TEST_F(channel_records, marks_in_force_and_toggling) {
    create_channel(0, 2);
    auto& img = model::radio.image;
    img[model::header_mark_group] = 0;
    img[model::header_mark_channel] = 2;
    img[model::common_mark_group] = 0;
    img[model::common_mark_channel] = 2;
    // Neither mark in force: not marked, and dropped.
    EXPECT_FALSE(is_marked(model::channel_mark::header, 0, 2));
    EXPECT_FALSE(is_marked(model::channel_mark::common, 0, 2));
    drop_marks_not_in_force();
    EXPECT_EQ(bytes(model::header_mark_group, 2), byte_list(2, 0xFF));
    EXPECT_EQ(img[model::common_mark_group], 0xFF);
    EXPECT_EQ(img[model::common_mark_channel], 0xFF);

    // This byte puts the header mark in force, and the key value 53 below does the same for the
    // common mark. Both positions were erased just before, so each toggle sets its mark instead of
    // clearing it.
    img[model::header_mark_switch] = 0x30;
    img[model::key_table + 10] = 53;
    toggle_mark(model::channel_mark::header, 0, 2);
    toggle_mark(model::channel_mark::common, 0, 2);
    EXPECT_TRUE(is_marked(model::channel_mark::header, 0, 2));
    EXPECT_TRUE(is_marked(model::channel_mark::common, 0, 2));
    EXPECT_EQ(img[model::common_mark_group], 0);
    EXPECT_EQ(img[model::common_mark_channel], 2);
    toggle_mark(model::channel_mark::common, 0, 2); // the holder clears it
    EXPECT_FALSE(is_marked(model::channel_mark::common, 0, 2));
    EXPECT_EQ(img[model::common_mark_channel], 0xFF);
    // A mark has one holder at a time, so setting it here takes it from channel 2 of group 0
    // without a separate clearing step.
    toggle_mark(model::channel_mark::header, 1, 0); // moves to another channel
    EXPECT_TRUE(is_marked(model::channel_mark::header, 1, 0));
    EXPECT_FALSE(is_marked(model::channel_mark::header, 0, 2));
    img[model::key_table + 10] = 54; // a key byte outside 0x0110-0x011A does not count
    img[model::key_table + 11] = 53;
    EXPECT_FALSE(mark_in_force(model::channel_mark::common));
}

} // namespace
