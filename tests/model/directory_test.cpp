/*
 * Exercises the sorted channel directory together with what must move in step with it: group and
 * channel records, counts, page words, flag bitmaps and name tables. Calls take group and channel
 * numbers from 0, while directory entries and records store them plus one and 0xFF marks a free
 * slot. The helpers read the image directly rather than through the operations under test, and
 * expect_consistent checks order, counts and record links after an edit. The last test runs random
 * edits against a plain map of sets.
 */
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model_fixture.hpp"

namespace {

using namespace model;
using pair_list = std::vector<std::pair<int, int>>;

class channel_directory : public model_test::blank_radio {
  protected:
    // Adds the pairs in the order given, which decides the record blocks they get. A failed
    // ASSERT_EQ leaves this helper only; the calling test goes on.
    static void add(const pair_list& pairs) {
        for (auto [g, ch] : pairs)
            ASSERT_EQ(add_channel(static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(ch)), 0);
    }
    // The (group, channel) pairs of the used directory entries, in position order.
    static pair_list listed() {
        pair_list out;
        // Scans every position, not just as many as the channel count says, so a stale entry left
        // behind the run would show up.
        for (std::size_t pos = 0; pos < directory_positions; ++pos) {
            const auto* e = &radio.image[directory_entry_at(pos)];
            if (e[0] != 0xFF) out.emplace_back(e[0] - 1, e[1] - 1);
        }
        return out;
    }
    // The six words are the first and last 256-byte page of the directory, of the group records
    // and of the channel records, in that order.
    static std::vector<std::uint16_t> page_words() {
        std::vector<std::uint16_t> out;
        for (int w = 0; w < 6; ++w) out.push_back(word(page_range_words + 2 * w));
        return out;
    }
    // Copies name_length characters without a terminator, so name must be padded to that length; a
    // shorter literal would be read past its end.
    static void set_channel_name(std::size_t position, const char* name) {
        std::memcpy(&radio.channel_names[position * name_length], name, name_length);
    }
    static std::string table_name(std::size_t position) {
        return std::string(reinterpret_cast<const char*>(&radio.channel_names[position * 8]), 8);
    }
    // Use this for existing channels: an absent one has record offset 0, and the text would come
    // from the start of the image.
    static std::string record_name(int g, int ch) {
        const auto offset =
            get_channel_record_offset(static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(ch));
        return std::string(reinterpret_cast<const char*>(&radio.image[offset + 2]), 8);
    }
    // Every directory invariant that the operations must keep.
    static void expect_consistent() {
        const pair_list entries = listed();
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
        // In a sorted list duplicates are neighbours, so this one pass finds a pair that is listed
        // twice.
        EXPECT_EQ(std::adjacent_find(entries.begin(), entries.end()), entries.end());
        // An empty directory stores 0xFF as its count, not 0.
        const std::uint8_t channels = entries.empty() ? 0xFF : entries.size();
        EXPECT_EQ(byte(channel_count_byte), channels);
        EXPECT_EQ(total_channel_count(), entries.size() & 0xFF);
        for (std::size_t pos = 0; pos < entries.size(); ++pos) {
            // An entry holds group + 1, channel + 1, the group's record block and the channel's
            // record block. The channel record starts with the first two in the opposite order,
            // and the group record starts with group + 1, so a wrong link shows up as a mismatch.
            const auto* e = &radio.image[directory_entry_at(pos)];
            const auto record = channel_record_at(e[3]);
            EXPECT_EQ(byte(record), e[1]);
            EXPECT_EQ(byte(record + 1), e[0]);
            EXPECT_EQ(byte(group_record_at(e[2])), e[0]);
        }
    }
};

TEST_F(channel_directory, empty_image_has_no_pages_and_full_free_memory) {
    recompute_page_ranges();
    EXPECT_EQ(page_words(), std::vector<std::uint16_t>(6, 0xFFFF));
    EXPECT_EQ(total_channel_count(), 0);
    // 128 channel records of 48 bytes.
    EXPECT_EQ(free_channel_memory(), 6144);
    EXPECT_FALSE(channel_exists(0, 0, false));
    // Offset 0 is the answer for an absent channel or group, and callers have to test for it
    // before using the offset.
    EXPECT_EQ(get_channel_record_offset(0, 0), 0);
    EXPECT_EQ(get_group_record_offset(0), 0);
}

TEST_F(channel_directory, first_channel_sets_counts_entry_and_pages) {
    add({{0, 0}});
    EXPECT_EQ(byte(group_count_byte), 1);
    EXPECT_EQ(byte(channel_count_byte), 1);
    EXPECT_EQ(bytes(directory, 4), (std::vector<std::uint8_t>{1, 1, 0, 0}));
    // Group records start at 0x1000, page 16, and channel records at 0x2000, page 32. With one
    // channel, first and last page are equal in all three ranges.
    EXPECT_EQ(page_words(), (std::vector<std::uint16_t>{3, 3, 16, 16, 32, 32}));
    EXPECT_EQ(bytes(group_records, 2), (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(bytes(channel_records, 2), (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(get_channel_record_offset(0, 0), 0x2000);
    EXPECT_EQ(get_group_record_offset(0), 0x1000);
}

TEST_F(channel_directory, insert_positions_keep_the_run_sorted) {
    struct insert_case {
        const char* name;
        pair_list adds;
        pair_list expected;
    };
    const insert_case cases[] = {
        {"ascending", {{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {0, 1}, {0, 2}}},
        {"descending", {{2, 3}, {1, 7}, {0, 9}}, {{0, 9}, {1, 7}, {2, 3}}},
        {"middle of a group", {{0, 0}, {0, 9}, {0, 4}}, {{0, 0}, {0, 4}, {0, 9}}},
        {"between groups", {{0, 2}, {1, 0}, {0, 5}}, {{0, 2}, {0, 5}, {1, 0}}},
        {"highest numbers", {{127, 127}, {0, 0}, {127, 0}}, {{0, 0}, {127, 0}, {127, 127}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the channels of the previous case would remain in the directory and in
        // the expected list's way.
        radio.reset();
        add(c.adds);
        EXPECT_EQ(listed(), c.expected);
        expect_consistent();
    }
}

TEST_F(channel_directory, insertion_moves_the_channel_name_table_with_the_entries) {
    add({{0, 2}, {1, 0}});
    set_channel_name(0, "FIRST   ");
    set_channel_name(1, "SECOND  ");
    // Channel (0, 5) belongs between (0, 2) and (1, 0), so it takes position 1 and pushes (1, 0)
    // and its name to position 2.
    add({{0, 5}});
    EXPECT_EQ(find_directory_position(0, 5), 1);
    EXPECT_EQ(find_directory_position(1, 0), 2);
    EXPECT_EQ(table_name(0), "FIRST   ");
    EXPECT_EQ(table_name(2), "SECOND  ");
    EXPECT_EQ(table_name(1), "SECOND  "); // the new channel's slot keeps its old content
    EXPECT_EQ(byte(group_count_byte), 2);
    EXPECT_EQ(group_channel_count(0), 2);
    EXPECT_EQ(group_channel_count(1), 1);
}

TEST_F(channel_directory, searches_for_absent_pairs) {
    // The entries are at positions 0, 1 and 2. A search for an absent pair still returns a
    // position, so the result alone does not prove that the channel exists.
    add({{0, 2}, {0, 6}, {3, 1}});
    EXPECT_EQ(find_directory_position(0, 4), 2); // after the last entry of group 0
    EXPECT_EQ(find_directory_position(2, 0), 2); // after all lower groups
    EXPECT_EQ(find_directory_position(9, 0), 3);
    // Unlike the search above, the insert position falls before the first higher channel: 4 goes
    // ahead of 6.
    EXPECT_EQ(find_insert_position(0, 4), 1);
    EXPECT_EQ(find_insert_position(0, 6), 2);
    // With false as last argument it is enough that the group exists; with true the channel has to
    // exist as well.
    EXPECT_TRUE(channel_exists(0, 4, false));
    EXPECT_FALSE(channel_exists(0, 4, true));
    EXPECT_FALSE(channel_exists(1, 0, false));
    EXPECT_EQ(group_channel_count(1), 0);
    // Blocks are handed out in the order of adding: the third channel has channel block 2, and the
    // second group has group block 1.
    EXPECT_EQ(channel_block_of(3, 1), 2);
    EXPECT_EQ(group_block_of(3), 1);
}

TEST_F(channel_directory, deleting_the_last_channel_of_a_group_frees_its_record) {
    add({{0, 0}, {1, 3}});
    // The marks hold plain numbers from 0, unlike the directory entries, which hold them plus one.
    radio.image[header_mark_group] = 1;
    radio.image[header_mark_channel] = 3;
    // The flags are zeroed first because deletion sets the bits of freed blocks, which would not
    // show among bits already set.
    std::memset(&radio.image[group_flag_bitmap], 0, 32);
    // The block has to be looked up before the deletion, since the lookup goes through the
    // directory entry that is about to vanish.
    const std::uint8_t block = channel_block_of(1, 3);
    // The ID table has five bytes per channel block, so it is indexed by block and not by
    // directory position.
    radio.image[channel_id_table + 5 * block] = 0x21;

    EXPECT_EQ(delete_channel(1, 3), 0);
    EXPECT_EQ(listed(), (pair_list{{0, 0}}));
    EXPECT_EQ(bytes(group_record_at(1), 16), std::vector<std::uint8_t>(16, 0xFF));
    EXPECT_EQ(bytes(channel_record_at(block), 48), std::vector<std::uint8_t>(48, 0xFF));
    EXPECT_EQ(bytes(channel_id_table + 5 * block, 5), std::vector<std::uint8_t>(5, 0xFF));
    EXPECT_EQ(byte(group_count_byte), 1);
    EXPECT_EQ(byte(group_flag_bitmap) & 0x02, 0x02);   // group block 1
    EXPECT_EQ(byte(channel_flag_bitmap) & 0x02, 0x02); // channel block 1
    EXPECT_EQ(byte(channel_flag_bitmap) & 0x01, 0x00);
    EXPECT_EQ(byte(header_mark_group), 0xFF);
    EXPECT_EQ(byte(header_mark_channel), 0xFF);
    expect_consistent();
}

TEST_F(channel_directory, deleting_the_only_channel_empties_the_counts_and_pages) {
    add({{4, 7}});
    EXPECT_EQ(delete_channel(4, 7), 0);
    EXPECT_EQ(byte(group_count_byte), 0xFF);
    EXPECT_EQ(byte(channel_count_byte), 0xFF);
    EXPECT_EQ(page_words(), std::vector<std::uint16_t>(6, 0xFFFF));
    EXPECT_EQ(delete_channel(4, 7), 1); // already gone: nothing to do
}

TEST_F(channel_directory, deletion_shifts_names_down_and_empties_the_last_slot) {
    add({{0, 0}, {0, 1}, {0, 2}});
    set_channel_name(0, "ZERO    ");
    set_channel_name(1, "ONE     ");
    set_channel_name(2, "TWO     ");
    // The marker in the last slot shows that closing the gap blanks slot 127 instead of leaving
    // its old content there.
    set_channel_name(127, "STALE   ");
    delete_channel(0, 1);
    EXPECT_EQ(table_name(0), "ZERO    ");
    EXPECT_EQ(table_name(1), "TWO     ");
    EXPECT_EQ(table_name(127), std::string(8, '\xFF'));
    EXPECT_EQ(group_channel_count(0), 2);
}

TEST_F(channel_directory, page_ranges_follow_the_highest_used_slots) {
    struct slot_case {
        int group_slot, channel_slot;
        std::uint16_t last_group_page, last_channel_page;
    };
    // Group records take 16 bytes, so slot 20 starts at byte 320 and lies in page 17. Channel
    // records take 48 bytes: slot 5 covers bytes 240 to 287 and crosses into page 33, and slot 10
    // covers 480 to 527 and reaches page 34.
    const slot_case cases[] = {
        {0, 0, 16, 32},
        {15, 5, 16, 33},
        {20, 10, 17, 34},
        {127, 127, 23, 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group_slot);
        radio.reset();
        add({{0, 0}});
        // A first byte other than 0xFF makes a slot count as used, although no directory entry
        // points to it.
        radio.image[group_record_at(static_cast<std::size_t>(c.group_slot))] = 9;
        radio.image[channel_record_at(static_cast<std::size_t>(c.channel_slot))] = 9;
        recompute_page_ranges();
        EXPECT_EQ(word(page_range_words + 6), c.last_group_page);
        EXPECT_EQ(word(page_range_words + 10), c.last_channel_page);
    }
}

TEST_F(channel_directory, last_directory_page_grows_with_the_channel_count) {
    for (int ch = 0; ch < 64; ++ch) add({{0, ch}});
    EXPECT_EQ(word(page_range_words + 2), 3); // 256 bytes of entries
    // The 65th entry of four bytes starts at byte 256 of the directory, the first byte of its
    // second page.
    add({{1, 0}});
    EXPECT_EQ(word(page_range_words + 2), 4);
}

TEST_F(channel_directory, the_128th_channel_fills_every_block) {
    // Eight groups of sixteen channels, which uses up all 128 channel blocks but leaves group
    // blocks free.
    for (int i = 0; i < 128; ++i) add({{i / 16, i % 16}});
    EXPECT_EQ(total_channel_count(), 128);
    EXPECT_EQ(byte(channel_count_byte), 128);
    EXPECT_EQ(free_channel_memory(), 0);
    EXPECT_EQ(find_free_block(block_kind::channel), -1);
    expect_consistent();
    // A caller that skipped the limit check still cannot damage the image.
    const auto before = radio.image;
    // The refused add returns 1 and must not leave a half-made entry, group record or count
    // behind, hence the comparison of the whole image.
    EXPECT_EQ(add_channel(9, 0), 1);
    EXPECT_EQ(radio.image, before);
}

TEST_F(channel_directory, insert_and_close_gap_renumber_a_group) {
    add({{1, 0}, {2, 0}, {2, 2}, {2, 3}, {3, 1}});
    // Channels 2 and 3 of group 2 move up to 3 and 4; channel 0 lies below the gap and stays, as
    // do the other groups.
    EXPECT_EQ(insert_channel_gap(2, 2), 0);
    EXPECT_EQ(listed(), (pair_list{{1, 0}, {2, 0}, {2, 3}, {2, 4}, {3, 1}}));
    expect_consistent();
    // Closing at 3 removes that channel and moves 4 down to 3. The return value is the number of
    // channels left in the group.
    EXPECT_EQ(close_channel_gap(2, 3), 2);
    EXPECT_EQ(listed(), (pair_list{{1, 0}, {2, 0}, {2, 3}, {3, 1}}));
    expect_consistent();
    EXPECT_EQ(model_test::beeps, 0);
}

TEST_F(channel_directory, renumbering_clears_marks_of_the_moved_channels) {
    add({{0, 0}, {0, 4}});
    // Channel 4 moves to 5 when the gap opens at 1, so a mark naming it would point at the wrong
    // channel and is cleared instead of being renumbered.
    radio.image[common_mark_group] = 0;
    radio.image[common_mark_channel] = 4;
    radio.image[header_mark_group] = 0;
    radio.image[header_mark_channel] = 0;
    insert_channel_gap(0, 1);
    EXPECT_EQ(byte(common_mark_channel), 0xFF);
    EXPECT_EQ(byte(header_mark_channel), 0); // channel 0 did not move
}

TEST_F(channel_directory, insert_gap_refuses_when_the_last_allowed_number_is_taken) {
    struct limit_case {
        const char* name;
        std::uint8_t wide, eight_channel;
        int last_allowed;
    };
    // The first case sets both flags and still allows 15, so the wide group limit wins over that
    // of the eight-channel model.
    const limit_case cases[] = {
        {"wide group", 1, 1, 15}, {"eight-channel model", 0, 1, 7}, {"128 channels", 0, 0, 127}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        radio.reset();
        // The counter is reset by hand because one test body runs all the cases.
        model_test::beeps = 0;
        core::program.in_wide_group = c.wide;
        radio.eight_channel = c.eight_channel;
        add({{0, 0}, {0, c.last_allowed}});
        EXPECT_EQ(insert_channel_gap(0, 0), 1);
        EXPECT_EQ(model_test::beeps, 1);
        EXPECT_EQ(listed(), (pair_list{{0, 0}, {0, c.last_allowed}}));
        // Once the top number is free the gap fits: with a limit of 7, channels 0 and 6 become 1
        // and 7.
        delete_channel(0, c.last_allowed);
        add({{0, c.last_allowed - 1}});
        EXPECT_EQ(insert_channel_gap(0, 0), 0);
        EXPECT_EQ(listed(), (pair_list{{0, 1}, {0, c.last_allowed}}));
    }
}

TEST_F(channel_directory, gaps_in_an_empty_group_do_nothing) {
    add({{0, 0}});
    // An empty group also returns 1, but without the beep that goes with a refusal for lack of
    // room.
    EXPECT_EQ(insert_channel_gap(1, 0), 1);
    EXPECT_EQ(close_channel_gap(1, 0), 0);
    EXPECT_EQ(listed(), (pair_list{{0, 0}}));
    EXPECT_EQ(model_test::beeps, 0);
}

TEST_F(channel_directory, prune_keeps_the_first_group_up_to_the_limit) {
    // The kinds 0, 1 and 2 keep the first 8, 16 and 32 channels of group 0. The input has channels
    // on both sides of each limit, such as 7 and 8, to catch a limit that is off by one.
    const std::pair<int, pair_list> cases[] = {
        {0, {{0, 0}, {0, 7}}},
        {1, {{0, 0}, {0, 7}, {0, 8}, {0, 15}}},
        {2, {{0, 0}, {0, 7}, {0, 8}, {0, 15}, {0, 16}, {0, 31}}},
    };
    for (const auto& [kind, kept] : cases) {
        SCOPED_TRACE(kind);
        radio.reset();
        add({{0, 0}, {0, 7}, {0, 8}, {0, 15}, {0, 16}, {0, 31}, {0, 32}, {0, 127}, {1, 0}, {5, 3}});
        prune_to_first_group(kind);
        EXPECT_EQ(listed(), kept);
        EXPECT_EQ(byte(group_count_byte), 1);
        expect_consistent();
    }
}

TEST_F(channel_directory, clear_all_channels_empties_everything_it_owns) {
    add({{0, 0}, {3, 5}});
    radio.image[common_mark_group] = 3;
    radio.image[common_mark_channel] = 9; // names no channel, cleared all the same
    // The last byte of the directory lies far beyond the two used entries, so clearing the used
    // run alone would not pass.
    radio.image[directory + 1023] = 0x12;
    clear_all_channels();
    EXPECT_EQ(bytes(directory, 1024), std::vector<std::uint8_t>(1024, 0xFF));
    EXPECT_EQ(bytes(group_flag_bitmap, 32), std::vector<std::uint8_t>(32, 0xFF));
    EXPECT_EQ(byte(common_mark_group), 0xFF);
    EXPECT_EQ(byte(common_mark_channel), 0xFF);
    EXPECT_EQ(byte(group_count_byte), 0xFF);
    EXPECT_EQ(page_words(), std::vector<std::uint16_t>(6, 0xFFFF));
}

TEST_F(channel_directory, free_memory_capacity_by_model) {
    struct memory_case {
        const char* name;
        std::uint8_t eight_channel, multi_group, wide_groups, channel_count;
        std::uint16_t expected;
    };
    // The result is the number of free channels times 48: (128 - 10) x 48 = 5664. A count above
    // capacity, 9 of 8, reads as none used and gives 384. The multi-group cases fit 8 channels
    // plus 15 per wide group, held in eight bits: 2 gives 38 x 48 = 1824, while 255 gives 3833,
    // which wraps to 249.
    const memory_case cases[] = {
        {"128 channels, none used", 0, 0, 1, 0xFF, 6144},
        {"128 channels, 10 used", 0, 0, 1, 10, 5664},
        {"8 channels, 3 used", 1, 0, 1, 3, 240},
        {"8 channels, over capacity", 1, 0, 1, 9, 384},
        {"multi-group, 2 wide groups", 1, 1, 2, 0xFF, 1824},
        {"multi-group, 8-bit capacity", 1, 1, 0xFF, 0xFF, 249 * 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        radio.eight_channel = c.eight_channel;
        radio.multi_group_option = c.multi_group;
        radio.image[wide_group_count_byte] = c.wide_groups;
        // The count is written directly without adding channels, since the calculation works from
        // the count bytes and not from the directory.
        radio.image[channel_count_byte] = c.channel_count;
        EXPECT_EQ(free_channel_memory(), c.expected);
    }
    char line[40];
    radio.image[channel_count_byte] = 0xFF;
    radio.eight_channel = 0;
    format_free_channel_memory("Free", line, sizeof line);
    EXPECT_STREQ(line, "      Free : 6144 bytes   ");
}

TEST_F(channel_directory, flag_bits_by_channel_and_group) {
    add({{0, 0}, {2, 1}});
    std::memset(&radio.image[group_flag_bitmap], 0, 32);
    // Flags are indexed by record block, not by channel or group number. Channel (2, 1) was added
    // second and has block 1, hence the bit 0x02.
    set_flag(2, 1, flag_kind::channel);
    EXPECT_EQ(test_channel_flag(2, 1), 1);
    EXPECT_EQ(byte(channel_flag_bitmap), 0x02);
    toggle_flag(2, 1, flag_kind::channel);
    EXPECT_EQ(test_channel_flag(2, 1), 0);
    // Group 2 has no channel 0, so the channel number plays no part in finding a group flag.
    write_flag(2, 0, flag_kind::group, 1);
    EXPECT_EQ(test_group_flag(2), 1);
    EXPECT_EQ(byte(group_flag_bitmap), 0x02);
    // Absent pairs and groups read 0 and change nothing.
    toggle_flag(2, 5, flag_kind::channel);
    toggle_flag(7, 0, flag_kind::group);
    EXPECT_EQ(test_channel_flag(2, 5), 0);
    EXPECT_EQ(test_group_flag(7), 0);
    EXPECT_EQ(bytes(group_flag_bitmap, 32), [] {
        std::vector<std::uint8_t> v(32, 0);
        v[0] = 0x02;
        return v;
    }());
}

TEST_F(channel_directory, default_channel_names_by_name_split) {
    struct name_case {
        std::uint8_t split;
        const char* expected;
    };
    // For channel 12 the full name shows 13. A split of 3 keeps the first three characters and
    // blanks the rest, 8 and 9 blank all of them, and 0 and 0xFF leave the name whole.
    const name_case cases[] = {
        {0, " CH  13 "}, {3, " CH     "}, {0xFF, " CH  13 "}, {8, "        "}, {9, "        "},
    };
    add({{0, 12}});
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.split));
        radio.image[name_split_byte] = c.split;
        // With false the function just returns the split byte; the record's name stays blank until
        // the call with true.
        EXPECT_EQ(set_default_channel_name(0, 12, false), c.split);
        EXPECT_EQ(record_name(0, 12), std::string(8, '\xFF'));
        EXPECT_EQ(set_default_channel_name(0, 12, true), c.split);
        EXPECT_EQ(record_name(0, 12), c.expected);
        EXPECT_EQ(table_name(0), c.expected);
        // Blanks the record's name again, so that the next case can see whether the call with
        // false wrote anything.
        std::memset(&radio.image[get_channel_record_offset(0, 12) + 2], 0xFF, 8);
    }
}

TEST_F(channel_directory, blank_names_normalise_to_empty) {
    struct blank_case {
        std::vector<std::uint8_t> field;
        int result;
        std::vector<std::uint8_t> after;
    };
    const std::vector<std::uint8_t> empty(8, 0xFF);
    // Spaces and 0xFF in any mix count as blank and become eight 0xFF bytes. A zero byte counts as
    // content, so that field is left as it was.
    const blank_case cases[] = {
        {{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, 1, empty},
        {{' ', 0xFF, ' ', 0xFF, 0xFF, ' ', ' ', ' '}, 1, empty},
        {{' ', 'A', ' ', ' ', ' ', ' ', ' ', ' '}, 0, {' ', 'A', ' ', ' ', ' ', ' ', ' ', ' '}},
        {{0, ' ', ' ', ' ', ' ', ' ', ' ', ' '}, 0, {0, ' ', ' ', ' ', ' ', ' ', ' ', ' '}},
    };
    // Each case is copied because the function edits the field in place.
    for (auto c : cases) {
        EXPECT_EQ(normalise_blank_name(c.field.data(), c.field.size()), c.result);
        EXPECT_EQ(c.field, c.after);
    }
}

TEST_F(channel_directory, name_tables_mirror_the_records_both_ways) {
    add({{0, 0}, {0, 3}, {2, 0}});
    const std::uint16_t record = get_channel_record_offset(0, 3);
    std::memcpy(&radio.image[record + 2], "CHANNEL4", 8);
    std::memcpy(&radio.image[get_group_record_offset(2) + 2], "GROUP3  ", 8);
    sync_name_tables(name_sync::image_to_tables);
    // Position 1 is that of (0, 3). Channel names are stored by directory position, but group
    // names by record block, which is why the block is looked up next.
    EXPECT_EQ(table_name(1), "CHANNEL4");
    const std::size_t block = group_block_of(2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&radio.group_names[block * 8]), 8),
              "GROUP3  ");

    set_channel_name(2, "NEWNAME ");
    sync_name_tables(name_sync::tables_to_image);
    EXPECT_EQ(record_name(2, 0), "NEWNAME ");
    // Copying back writes all the names, so this one survives because the first sync had put it
    // into the table.
    EXPECT_EQ(record_name(0, 3), "CHANNEL4");
}

TEST_F(channel_directory, damaged_directories_stay_inside_the_image) {
    // Entries pointing at blocks beyond the 128 used slots, unsorted, duplicated.
    for (std::size_t pos = 0; pos < 256; ++pos) {
        // The stored groups run through 1 to 3 and the channels through 194 to 200, so the same
        // pair comes back every 21 positions.
        auto* e = &radio.image[directory_entry_at(pos)];
        e[0] = static_cast<std::uint8_t>(pos % 3 + 1);
        e[1] = static_cast<std::uint8_t>(200 - pos % 7);
        e[2] = 0xFE;
        e[3] = 0xFF;
    }
    // Both counts exceed the 128 channels that the records can hold, so loops driven by them are
    // tested as well.
    radio.image[group_count_byte] = 200;
    radio.image[channel_count_byte] = 0xFE;
    sync_name_tables(name_sync::image_to_tables);
    sync_name_tables(name_sync::tables_to_image);
    // Stored as 1 and 200, this pair is the one at position 0, so the lookup succeeds and
    // continues with the block number 0xFF.
    toggle_flag(0, 199, flag_kind::channel);
    toggle_flag(0, 0, flag_kind::group);
    insert_channel_gap(0, 0);
    close_channel_gap(1, 0);
    delete_channel(0, 199);
    prune_to_first_group(0);
    recompute_page_ranges();
    EXPECT_LE(total_channel_count(), 255);
}

// Random sequences of the editing operations against a plain set of pairs:
// the directory, counts, records and name table must follow every step.
TEST_F(channel_directory, random_edits_match_a_reference) {
    // The fixed seed gives the same sequence in each run, so a failing step can be reproduced.
    std::mt19937 random(20261222);
    // Both containers are ordered, so walking them gives the pairs by group and then by channel,
    // the order the directory must have.
    std::map<int, std::set<int>> reference;
    auto reference_pairs = [&] {
        pair_list out;
        for (const auto& [g, channels] : reference)
            for (int ch : channels) out.emplace_back(g, ch);
        return out;
    };
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 3000; ++step) {
        // 120 possible pairs keep collisions frequent. Inserted gaps can still push channels
        // beyond 23.
        const int g = pick(5), ch = pick(24);
        const auto group = static_cast<std::uint8_t>(g), channel = static_cast<std::uint8_t>(ch);
        // Creates an empty set for a group not seen before, which the erase after the switch
        // removes again if nothing was added.
        auto& channels = reference[g];
        switch (pick(4)) {
            case 0:
                // Adds that would be refused are skipped, because the reference does not model
                // refusals.
                if (channels.count(ch) || total_channel_count() >= 128) break;
                ASSERT_EQ(add_channel(group, channel), 0);
                channels.insert(ch);
                // Give the new channel a name of its own, as the editors do.
                set_default_channel_name(group, channel, true);
                break;
            case 1:
                if (!channels.count(ch)) break;
                ASSERT_EQ(delete_channel(group, channel), 0);
                channels.erase(ch);
                break;
            case 2: {
                // An empty group or a taken number 127 would make the insertion return 1, so both
                // are left out.
                if (channels.empty() || channels.count(127)) break;
                ASSERT_EQ(insert_channel_gap(group, channel), 0);
                std::set<int> moved;
                // Opening a gap at 4 turns 2, 4, 9 into 2, 5, 10.
                for (int c : channels) moved.insert(c >= ch ? c + 1 : c);
                channels = moved;
                break;
            }
            default: {
                if (channels.empty()) break;
                // The channel need not exist: closing at 4 turns both 2, 4, 9 and 2, 9 into 2, 8.
                channels.erase(ch);
                std::set<int> moved;
                for (int c : channels) moved.insert(c > ch ? c - 1 : c);
                channels = moved;
                ASSERT_EQ(close_channel_gap(group, channel), channels.size());
                break;
            }
        }
        // Must be the last use of channels in the step, since the erase ends the life of the set
        // it refers to. An empty set left here would be counted as a group below.
        if (channels.empty()) reference.erase(g);
        // An ASSERT stops at the first step that differs; later steps would only repeat the same
        // error.
        ASSERT_EQ(listed(), reference_pairs()) << "step " << step;
        expect_consistent();
        const std::uint8_t groups = reference.empty() ? 0xFF : reference.size();
        ASSERT_EQ(byte(group_count_byte), groups);
        for (const auto& [rg, rc] : reference)
            ASSERT_EQ(group_channel_count(static_cast<std::uint8_t>(rg)), rc.size());
    }
    // The name table moved with the directory: each name is at its channel's position.
    const pair_list pairs = listed();
    // Renumbering moves a channel without renaming it, so the record keeps the name given when the
    // channel was added, and the table has to show that name at the channel's present position.
    for (std::size_t pos = 0; pos < pairs.size(); ++pos)
        EXPECT_EQ(record_name(pairs[pos].first, pairs[pos].second), table_name(pos));
}

} // namespace
