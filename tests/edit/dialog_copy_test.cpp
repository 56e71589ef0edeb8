// Screen tests of the channel copy and group copy dialogs: what a copy writes
// into the image, the limits of the proposals and the memory checks.
#include "edit/copy_dialogs.hpp"
#include "edit/form_fixture.hpp"
#include "model/group_record.hpp"

namespace {

using form_test::boxes;

// Copies are made through the two dialogs by key scripts and the resulting image is compared with
// the source, mostly byte for byte. The current position set by select is the source, and the
// typed number is the target. Typed numbers count from 1 while the model functions count from 0.
// After a copy the dialog stays open, so open_dialog returning false is the expected result there;
// Esc makes it return true. The memory checks also call the copy functions directly, where 0 means
// copied and 1 means refused.
class copy_dialog_test : public form_test::form_screen_test {
  protected:
    // Runs a dialog; false when the script ran out with the dialog still open.
    template <typename Dialog>
    bool open_dialog(const char* script, Dialog dialog) {
        screen.type(script);
        try {
            dialog();
        } catch (const platform::script_exhausted&) {
            return false;
        }
        return true;
    }
    // Returns a copy of the range, so two parts of the image can be compared as values.
    static std::vector<std::uint8_t> bytes(std::size_t offset, std::size_t n) {
        return {model::radio.image.begin() + static_cast<long>(offset),
                model::radio.image.begin() + static_cast<long>(offset + n)};
    }
    // Names are found by directory position, not by channel number, at eight bytes each: position
    // 3 starts at byte 24.
    static std::string channel_name_entry(std::uint8_t g, std::uint8_t ch) {
        const std::uint8_t p = model::find_directory_position(g, ch);
        return {reinterpret_cast<const char*>(&model::radio.channel_names[p * 8]), 8};
    }
};

// Source and target are given different contents, so anything left over from the old target shows
// up in the comparisons.
TEST_F(copy_dialog_test, copy_onto_an_existing_channel_replaces_it_completely) {
    const std::uint16_t source = make_channel(0, 4, "146.52000");
    store(4, "SOURCE", 0, 4);
    store(17, "12*#", 0, 4);
    store(2, "D023N", 0, 4);
    // ID digits, DTMF codes and the channel flag are kept by block number outside the channel
    // record, so the copy has to carry them over separately.
    const std::uint8_t source_block = model::channel_block_of(0, 4);
    model::write_id_digits(source_block, "12345", 5);
    model::write_block_flag(model::flag_kind::channel, source_block, 0);
    make_channel(0, 8, "147.00000");
    store(4, "OLD", 0, 8);
    store(18, "999", 0, 8);

    select(0, 4, 4);
    // The field counts from 1: 9 is channel index 8, the target made above.
    screen.text("9");
    EXPECT_FALSE(open_dialog("Enter", edit::run_channel_copy_dialog)); // stays open

    // The record is looked up again after the copy, since the target was replaced and an earlier
    // offset need not hold.
    const std::uint16_t copy = model::get_channel_record_offset(0, 8);
    ASSERT_NE(copy, 0);
    // The first two bytes are the record's own channel and group number, counted from 1, here 9
    // and 1. They must not come from the source; the 46 bytes behind them must.
    EXPECT_EQ(byte(copy), 9);
    EXPECT_EQ(byte(copy + 1), 1);
    EXPECT_EQ(bytes(copy + 2, 46), bytes(source + 2, 46));
    EXPECT_EQ(channel_name_entry(0, 8), channel_name_entry(0, 4));
    const std::uint8_t block = model::channel_block_of(0, 8);
    EXPECT_EQ(bytes(model::id_entry_offset(block), 5),
              bytes(model::id_entry_offset(source_block), 5));
    for (const auto code : {model::dtmf_code::a, model::dtmf_code::b})
        EXPECT_EQ(bytes(model::dtmf_entry_offset(code, block), 16),
                  bytes(model::dtmf_entry_offset(code, source_block), 16));
    EXPECT_EQ(model::read_block_flag(model::flag_kind::channel, block), 0);
    // The target existed before, so the total stays at 2.
    EXPECT_EQ(model::total_channel_count(), 2);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(copy_dialog_test, copy_into_another_group_creates_it_and_keeps_the_groups_name) {
    make_channel(0, 0);
    // The target is the only channel of its group. Replacing it must not take the group's name and
    // flag along.
    make_channel(2, 3);
    const std::uint8_t name[8] = {'B', 'A', 'S', 'E', ' ', ' ', ' ', ' '};
    model::radio.image[model::name_split_byte] = 4;
    ASSERT_EQ(model::write_group_name(2, name), 0);
    model::write_flag(2, 0, model::flag_kind::group, 0);

    select(0, 0);
    // Group field: 3, Enter; channel field: 4, Enter — replaces the only channel of group 3.
    screen.type("Left").text("3").type("Enter").text("4");
    EXPECT_FALSE(open_dialog("Enter", edit::run_channel_copy_dialog));
    EXPECT_TRUE(model::channel_exists(2, 3, true));
    std::uint8_t kept[8];
    ASSERT_EQ(model::read_group_name(2, kept), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(kept, kept + 8), std::vector<std::uint8_t>(name, name + 8));
    EXPECT_EQ(model::test_group_flag(2), 0);
    EXPECT_EQ(model::total_channel_count(), 2);
}

TEST_F(copy_dialog_test, copy_onto_itself_does_nothing_and_a_full_image_gives_607) {
    make_channel(0, 0);
    const auto before = model::radio.image;
    select(0, 0);
    screen.text("1");
    EXPECT_FALSE(open_dialog("Enter", edit::run_channel_copy_dialog));
    EXPECT_EQ(model::radio.image, before);

    use_model(0); // eight channels, no multi-group option: memory limit 8
    // Seven channels leave room for exactly one more under the limit of 8.
    for (std::uint8_t ch = 0; ch < 7; ++ch) make_channel(0, ch);
    edit::channel_copy_limits limits = edit::current_channel_copy_limits();
    EXPECT_EQ(limits.channels_per_group, 8);
    EXPECT_FALSE(limits.group_field);
    // The arguments are source group and channel, then target group and channel. This copy makes
    // the eighth channel; the next would be the ninth and is refused with box 607 and no trace in
    // group index 1.
    EXPECT_EQ(edit::copy_channel(0, 0, 0, 7, limits.memory_limit), 0);
    EXPECT_EQ(edit::copy_channel(0, 0, 1, 0, limits.memory_limit), 1);
    EXPECT_EQ(boxes, std::vector<int>{607});
    EXPECT_FALSE(model::channel_exists(1, 0, true));
}

// The channel is an index from 0, while shown is the three-cell field text counting from 1. The
// two group values go straight to use_model.
struct wrap_case {
    const char* name;
    std::uint8_t multi_group, wide_groups, channel;
    const char* keys;
    const char* shown;
};

class eight_channel_copy_test : public copy_dialog_test,
                                public ::testing::WithParamInterface<wrap_case> {};

// The proposal starts at the source channel: index 7 is shown as 8, and Space takes it past the
// last channel to 1.
TEST_P(eight_channel_copy_test, proposal_wraps_within_the_groups_channels) {
    const wrap_case& c = GetParam();
    use_model(0, c.multi_group, c.wide_groups);
    select(0, c.channel, c.channel);
    make_channel(0, c.channel);
    EXPECT_FALSE(open_dialog(c.keys, edit::run_channel_copy_dialog));
    EXPECT_EQ(cells(53, 9, 3), c.shown);
    EXPECT_EQ(screen.row_text(9).find("Grp"), std::string::npos); // only the channel field
}

// The last two cases make groups 1 and 2 wide, so the source group has 16 channels and the wrap
// happens there instead of at 8.
INSTANTIATE_TEST_SUITE_P(
    limits, eight_channel_copy_test,
    ::testing::Values(wrap_case{"next_from_8", 0, 0xFF, 7, "Space", "  1"},
                      wrap_case{"previous_from_1", 0, 0xFF, 0, "Shift+Space", "  8"},
                      wrap_case{"wide_next_from_16", 1, 2, 15, "Space", "  1"},
                      wrap_case{"wide_previous_from_1", 1, 2, 0, "Shift+Space", " 16"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(copy_dialog_test, channel_number_above_the_limit_becomes_the_limit_with_a_beep) {
    use_model(0);
    make_channel(0, 0);
    select(0, 0);
    screen.text("20");
    EXPECT_FALSE(open_dialog("Enter", edit::run_channel_copy_dialog));
    // The typed 20 is cut to 8, which is channel index 7.
    EXPECT_TRUE(model::channel_exists(0, 7, true));
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(copy_dialog_test, group_copy_onto_a_larger_group_frees_channel_memory) {
    make_channel(0, 0, "146.52000");
    make_channel(0, 2, "146.60000");
    // The source has channels 0 and 2 only. The gap at 1 proves that the target's own channel 1 is
    // removed rather than left standing.
    for (std::uint8_t ch = 0; ch < 5; ++ch) make_channel(1, ch, "147.00000");
    const std::uint8_t name[8] = {'G', 'R', 'P', '1', ' ', ' ', ' ', ' '};
    model::radio.image[model::name_split_byte] = 4;
    ASSERT_EQ(model::write_group_name(0, name), 0);
    const std::uint16_t free_before = model::free_channel_memory();

    select(0, 0);
    screen.text("2");
    EXPECT_FALSE(open_dialog("Enter", edit::run_group_copy_dialog));
    EXPECT_EQ(model::group_channel_count(1), 2);
    EXPECT_TRUE(model::channel_exists(1, 0, true));
    EXPECT_TRUE(model::channel_exists(1, 2, true));
    EXPECT_FALSE(model::channel_exists(1, 1, true));
    // Two source channels and two copies make 4. Five old records give way to two new ones, so
    // free memory grows.
    EXPECT_EQ(model::total_channel_count(), 4);
    EXPECT_GT(model::free_channel_memory(), free_before);
    const std::uint16_t copy = model::get_channel_record_offset(1, 2);
    // The copied record bears its own numbers, channel 3 of group 2.
    EXPECT_EQ(byte(copy), 3);
    EXPECT_EQ(byte(copy + 1), 2);
    const std::uint16_t from = model::get_group_record_offset(0);
    const std::uint16_t to = model::get_group_record_offset(1);
    // Byte 0 of the group record stays out of the comparison; the 15 bytes behind it must match
    // the source.
    EXPECT_EQ(bytes(to + 1, 15), bytes(from + 1, 15));
    const std::uint8_t block = model::group_block_of(1);
    EXPECT_EQ(std::vector<std::uint8_t>(&model::radio.group_names[block * 8],
                                        &model::radio.group_names[block * 8] + 8),
              std::vector<std::uint8_t>(name, name + 8));
}

TEST_F(copy_dialog_test, group_copy_onto_itself_does_nothing_and_overflow_gives_607) {
    make_channel(0, 0);
    const auto before = model::radio.image;
    select(0, 0);
    screen.text("1");
    EXPECT_FALSE(open_dialog("Enter", edit::run_group_copy_dialog));
    EXPECT_EQ(model::radio.image, before);

    // With channel 0 this makes 100 channels. Copying them would need 200, above 128, and the copy
    // is refused as a whole: the target group stays empty instead of being filled up to the limit.
    for (std::uint8_t ch = 1; ch < 100; ++ch) make_channel(0, ch);
    EXPECT_EQ(edit::copy_group(0, 5), 1);
    EXPECT_EQ(boxes, std::vector<int>{607});
    EXPECT_EQ(model::group_channel_count(5), 0);
}

TEST_F(copy_dialog_test, escape_closes_the_dialog_and_restores_the_screen) {
    make_channel(0, 0);
    select(0, 0);
    // The text lies where the box will cover it, so it can only reappear if closing puts the old
    // contents back.
    ui::screen_put_text(30, 8, "under the dialog");
    EXPECT_TRUE(open_dialog("Esc", edit::run_channel_copy_dialog));
    EXPECT_EQ(live_cells(30, 8, 16), "under the dialog");
}

} // namespace
