/*
 * Keeps the channel directory of the image: entries sorted by group and channel, each naming the
 * slot of its group record and of its channel record. Adding or deleting a channel changes the
 * directory, the records, the counts and the name list together, and then recomputes the page
 * ranges; names have no key of their own and belong to a channel by position alone. Group and
 * channel arguments are 0-based, while the image stores them plus one and uses 0xFF for free.
 * Searches rely on the used entries being sorted and packed at the front. Inserting takes two
 * calls: insert_channel_gap frees the number, add_channel fills it.
 */
#include "model/directory.hpp"

#include <algorithm>
#include <cstring>

#include "model/feedback.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"
#include "state/program_state.hpp"

namespace model {

namespace {

constexpr std::uint8_t empty = 0xFF;

// The pointer refers to a position, not to a channel: after a directory shift the same pointer
// shows a different entry, so fetch it after shifting.
std::uint8_t* entry(std::size_t position) {
    return &radio.image[directory_entry_at(position)];
}

bool entry_used(std::size_t position) {
    return entry(position)[entry_group] != empty;
}

// Group and channel numbers of an entry, 0-based (a free entry reads as 254).
int entry_group_number(std::size_t position) {
    return entry(position)[entry_group] - 1;
}
int entry_channel_number(std::size_t position) {
    return entry(position)[entry_channel] - 1;
}

// Tests the first four bytes. A slot in use has its number in byte 0, and deletion fills the whole
// record with 0xFF, which makes the slot available again.
bool slot_free(std::size_t offset) {
    const auto* p = &radio.image[offset];
    return p[0] == empty && p[1] == empty && p[2] == empty && p[3] == empty;
}

// Counts stored as 0xFF for none: +1 turns 0xFF into 1.
void increment_count(std::size_t offset) {
    auto& c = radio.image[offset];
    c = c == empty ? 1 : static_cast<std::uint8_t>(c + 1);
}
// -1 turns 1 into 0xFF, never 0.
void decrement_count(std::size_t offset) {
    // The caller must know that at least one item is counted; a count of 0xFF, meaning none, would
    // become 254.
    auto& c = radio.image[offset];
    c = c == 1 ? empty : static_cast<std::uint8_t>(c - 1);
}

void fill(std::size_t offset, std::size_t length) {
    std::fill_n(radio.image.begin() + static_cast<std::ptrdiff_t>(offset), length, empty);
}

// Copies from the back so that no entry is overwritten before it has moved. With A and B at 0 and
// 1 and from 0, B goes to 2 and A to 1; position 0 still holds A until the caller writes the new
// entry.
void shift_directory_up(std::size_t from) {
    // The counter is signed because from may be 0: an unsigned one would wrap after 0 and the loop
    // would not end.
    for (auto k = static_cast<int>(directory_shift_slots) - 2; k >= static_cast<int>(from); --k)
        std::memcpy(entry(static_cast<std::size_t>(k) + 1), entry(static_cast<std::size_t>(k)),
                    directory_entry_size);
}

void shift_directory_down(std::size_t from) {
    for (std::size_t j = from; j + 1 < directory_shift_slots; ++j)
        std::memcpy(entry(j), entry(j + 1), directory_entry_size);
    // After the move the last slot still holds a copy of its old content, so it is blanked.
    std::memset(entry(directory_shift_slots - 1), empty, directory_entry_size);
}

// Moves the names in step with shift_directory_up. The name at from stays in place as a copy, and
// add_channel writes no name there itself.
void shift_names_up(std::size_t from) {
    auto& names = radio.channel_names;
    // At the last position there is nothing to move, and for a larger value the unsigned length
    // below would wrap to a huge number.
    if (from + 1 >= directory_positions) return;
    std::memmove(&names[(from + 1) * name_length], &names[from * name_length],
                 (directory_positions - 1 - from) * name_length);
}

// The vacated last name becomes empty, so no stale name is carried.
void shift_names_down(std::size_t from) {
    auto& names = radio.channel_names;
    if (from + 1 < directory_positions)
        std::memmove(&names[from * name_length], &names[(from + 1) * name_length],
                     (directory_positions - 1 - from) * name_length);
    std::memset(&names[(directory_positions - 1) * name_length], empty, name_length);
}

// Channels a group may hold: 16 in a wide group, 8 on an eight-channel model, else 128.
int per_group_limit() {
    // The wide group is tested first, so it allows 16 channels even on an eight-channel model.
    if (core::program.in_wide_group) return 16;
    if (radio.eight_channel) return 8;
    return 128;
}

// Renumbers the group's channels beside a gap by delta: those at or above
// `from` when a gap opens (+1), those above it when a gap closes (-1).
void renumber_group(std::uint8_t group, int from, int delta) {
    // Entries are changed in place and none moves, so names stay with their channels. The order
    // also survives, because all numbers beyond the gap shift by the same amount.
    const std::size_t s = first_position_of_group(group);
    const std::size_t n = group_channel_count(group);
    // The count comes from the group record, not from the directory; the limit keeps a wrong count
    // from running past the last position.
    const std::size_t end = std::min(s + n, directory_positions);
    for (std::size_t pos = s; pos < end; ++pos) {
        const int ch = entry_channel_number(pos);
        // With channels 0, 1, 2 and from 1, a delta of +1 gives 0, 2, 3. With -1 channel 1 itself
        // is skipped, since it is the number that was vacated, and higher ones move down.
        if (delta > 0 ? ch < from : ch <= from) continue;
        // Marks are cleared while the old number is still known; afterwards they would point at a
        // different channel.
        clear_channel_marks(group, static_cast<std::uint8_t>(ch), false);
        auto* e = entry(pos);
        e[entry_channel] = static_cast<std::uint8_t>(e[entry_channel] + delta);
        // The channel record repeats the number in its first byte, so entry and record have to
        // change together.
        auto& number = radio.image[channel_record_at(e[entry_channel_block])];
        number = static_cast<std::uint8_t>(number + delta);
    }
}

} // namespace

// Returns 0 when the channel is not in the directory; delete_channel uses that as its test for
// existence.
std::uint16_t get_channel_record_offset(std::uint8_t group, std::uint8_t channel) {
    for (std::size_t pos = 0; pos < directory_positions; ++pos) {
        const auto* e = entry(pos);
        if (e[entry_group] == static_cast<std::uint8_t>(group + 1) &&
            e[entry_channel] == static_cast<std::uint8_t>(channel + 1))
            return static_cast<std::uint16_t>(channel_record_at(e[entry_channel_block]));
    }
    return 0;
}

// The first entry of the group is enough, since all its channels share one group record. 0 means
// that the group has no channels.
std::uint16_t get_group_record_offset(std::uint8_t group) {
    for (std::size_t pos = 0; pos < directory_positions; ++pos) {
        const auto* e = entry(pos);
        if (e[entry_group] == static_cast<std::uint8_t>(group + 1))
            return static_cast<std::uint16_t>(group_record_at(e[entry_group_block]));
    }
    return 0;
}

// Counts the used entries in front of the channel. With (0,0), (0,1), (1,0) in the directory,
// channel (0,1) gives 1. A missing (0,5) gives 2, the position after its group, which here belongs
// to group 1, so check that the channel exists before using the result.
std::uint8_t find_directory_position(std::uint8_t group, std::uint8_t channel) {
    std::uint8_t count = 0;
    for (std::size_t pos = 0; pos < directory_positions; ++pos) {
        if (!entry_used(pos)) continue;
        const int g = entry_group_number(pos), ch = entry_channel_number(pos);
        if (g < group || (g == group && ch != channel))
            ++count;
        else
            break;
    }
    return count;
}

// Position at which a new channel keeps the order: with (0,0) and (0,2) present, (0,1) gives 1. An
// equal channel number is passed over, so the result lies behind it.
std::uint8_t find_insert_position(std::uint8_t group, std::uint8_t channel) {
    std::uint8_t count = 0;
    for (std::size_t pos = 0; pos < directory_positions; ++pos) {
        if (!entry_used(pos)) continue;
        const int g = entry_group_number(pos), ch = entry_channel_number(pos);
        if (g < group || (g == group && ch <= channel))
            ++count;
        else
            break;
    }
    return count;
}

// For a group without channels this is the place where its first one would go.
std::uint8_t first_position_of_group(std::uint8_t group) {
    std::uint8_t count = 0;
    for (std::size_t pos = 0; pos < directory_positions; ++pos)
        if (entry_used(pos) && entry_group_number(pos) < group) ++count;
    return count;
}

// With exact false, any channel of the group is enough and the channel number does not matter;
// callers use this form to ask whether a group exists.
bool channel_exists(std::uint8_t group, std::uint8_t channel, bool exact) {
    bool group_seen = false;
    for (std::size_t pos = 0; pos < directory_positions; ++pos) {
        if (!entry_used(pos) || entry_group_number(pos) != group) continue;
        group_seen = true;
        if (entry_channel_number(pos) == channel) return true;
    }
    return !exact && group_seen;
}

// Reads the count kept in the group record and turns both a missing group and a stored 0xFF into
// 0.
std::uint8_t group_channel_count(std::uint8_t group) {
    const std::uint16_t record = get_group_record_offset(group);
    if (record == 0) return 0;
    const std::uint8_t count = radio.image[record + 1];
    return count == empty ? 0 : count;
}

std::uint8_t total_channel_count() {
    unsigned sum = 0;
    for (unsigned g = 0; g < record_slots; ++g)
        sum += group_channel_count(static_cast<std::uint8_t>(g));
    return static_cast<std::uint8_t>(sum);
}

// The search goes on after the first free slot, because the group may have its record further
// back; stopping early would give one group two records. Without a match the first free slot is
// returned, or 0xFF as block when there is none.
group_block_search find_group_block(std::uint8_t group) {
    int first_free = -1;
    for (std::size_t s = 0; s < record_slots; ++s) {
        const std::size_t offset = group_record_at(s);
        if (radio.image[offset] == static_cast<std::uint8_t>(group + 1))
            return {static_cast<std::uint8_t>(s), true};
        if (first_free < 0 && slot_free(offset)) first_free = static_cast<int>(s);
    }
    return {static_cast<std::uint8_t>(first_free < 0 ? empty : first_free), false};
}

int find_free_block(block_kind kind) {
    for (std::size_t s = 0; s < record_slots; ++s) {
        const std::size_t offset =
            kind == block_kind::group ? group_record_at(s) : channel_record_at(s);
        if (slot_free(offset)) return static_cast<int>(s);
    }
    return -1;
}

// The channel must exist: for a missing one the position belongs to another entry, and its block
// would be returned.
std::uint8_t channel_block_of(std::uint8_t group, std::uint8_t channel) {
    return entry(find_directory_position(group, channel))[entry_channel_block];
}

// Takes the slot straight from the offset, which works for 16-byte records in a table starting at
// a multiple of 0x1000: 0x30 bytes into it is slot 3. A missing group has offset 0 and gives 0,
// the same as the first slot.
std::uint8_t group_block_of(std::uint8_t group) {
    return static_cast<std::uint8_t>((get_group_record_offset(group) >> 4) & 0xFF);
}

// Returns 0 on success and 1 when no slot is left. It does not look for an existing channel with
// the same number; the caller must rule that out, or the directory gets a second entry for it.
int add_channel(std::uint8_t group, std::uint8_t channel) {
    // Both slots are looked up before the first write, so that a failure leaves nothing half done.
    const group_block_search group_block = find_group_block(group);
    const int channel_block = find_free_block(block_kind::channel);
    // Only a damaged image can run out of slots; leave it untouched then.
    if (channel_block < 0 || (!group_block.found && group_block.block == empty)) return 1;
    const std::uint8_t p = find_insert_position(group, channel);

    // A group without a record is a new one and raises the group count; this is decided before its
    // record is written below.
    if (!group_block.found) increment_count(group_count_byte);
    shift_directory_up(p);
    increment_count(channel_count_byte);

    // Fetched after the shift: position p still holds the old entry, whose fields are overwritten
    // one by one.
    auto* e = entry(p);
    e[entry_group] = static_cast<std::uint8_t>(group + 1);
    e[entry_channel] = static_cast<std::uint8_t>(channel + 1);
    e[entry_group_block] = group_block.block;

    const std::size_t group_record = group_record_at(group_block.block);
    radio.image[group_record] = static_cast<std::uint8_t>(group + 1);
    // The count of a free record is 0xFF, so the first channel of a group makes it 1.
    increment_count(group_record + 1);

    e[entry_channel_block] = static_cast<std::uint8_t>(channel_block);
    const std::size_t channel_record = channel_record_at(static_cast<std::size_t>(channel_block));
    radio.image[channel_record] = static_cast<std::uint8_t>(channel + 1);
    radio.image[channel_record + 1] = static_cast<std::uint8_t>(group + 1);

    // Needs the new counts and records, so it follows all writes to them.
    recompute_page_ranges();
    // Uses the same position as the directory shift; with any other, the names behind it would
    // belong to the wrong channels.
    shift_names_up(p);
    return 0;
}

int delete_channel(std::uint8_t group, std::uint8_t channel) {
    // find_directory_position gives a usable position for existing channels alone, so a missing
    // one has to leave here.
    if (get_channel_record_offset(group, channel) == 0) return 1;
    // Record offset, position, block and the last-of-group test are all taken now, because the
    // steps below erase the data they come from.
    const std::uint16_t group_record = get_group_record_offset(group);
    const std::uint8_t p = find_directory_position(group, channel);
    const std::uint8_t block = entry(p)[entry_channel_block];
    const bool last_of_group = radio.image[group_record + 1] == 1;

    // A flag of 1 stands for a released block, in line with clear_all_channels, which fills the
    // bitmaps with 0xFF.
    write_block_flag(flag_kind::channel, block, 1);
    if (last_of_group)
        write_block_flag(
            flag_kind::group,
            static_cast<std::uint8_t>((group_record - group_records) / group_record_size), 1);

    // These tables are indexed by the block and not by the directory position. Clearing them keeps
    // the next channel that gets this block from inheriting old IDs and codes.
    fill(channel_record_at(block), channel_record_size);
    fill(channel_id_table + channel_id_entry_size * block, channel_id_entry_size);
    fill(dtmf_code_a_table + dtmf_entry_size * block, dtmf_entry_size);
    fill(dtmf_code_b_table + dtmf_entry_size * block, dtmf_entry_size);

    shift_directory_down(p);
    decrement_count(channel_count_byte);
    // With its last channel the group goes too: its record is freed whole. Lowering the count
    // alone would leave the group number in the record and the slot in use.
    if (last_of_group) {
        fill(group_record, group_record_size);
        decrement_count(group_count_byte);
    } else {
        decrement_count(group_record + 1);
    }
    clear_channel_marks(group, channel, false);
    recompute_page_ranges();
    shift_names_down(p);
    return 0;
}

// Opens the number channel by moving it and all higher ones of the group up by one; no channel is
// created. Returns 1 without changes if the group is absent or its highest allowed number is
// taken.
int insert_channel_gap(std::uint8_t group, std::uint8_t channel) {
    if (!channel_exists(group, 0, false)) return 1;
    const int limit = per_group_limit();
    // The highest channel would be pushed over the limit: with a limit of 8, an existing channel 7
    // would become 8.
    if (channel_exists(group, static_cast<std::uint8_t>(limit - 1), true)) {
        model::report_beep(1);
        return 1;
    }
    renumber_group(group, channel, +1);
    return 0;
}

// Deletes the channel if present, closes the numbering and returns the channels left. Closing 1 in
// a group with 0, 1, 2 turns 2 into 1 and returns 2.
std::uint8_t close_channel_gap(std::uint8_t group, std::uint8_t channel) {
    if (!channel_exists(group, 0, false)) return 0;
    if (channel_exists(group, channel, true)) delete_channel(group, channel);
    renumber_group(group, channel, -1);
    return group_channel_count(group);
}

// Keeps the channels of group 0 below the limit (32 for kind 2, 16 for kind 1, otherwise 8) and
// deletes the rest.
void prune_to_first_group(int kind) {
    const int limit = kind == 2 ? 32 : kind == 1 ? 16 : 8;
    for (unsigned g = 0; g < record_slots; ++g) {
        const auto group = static_cast<std::uint8_t>(g);
        if (!channel_exists(group, 0, false)) continue;
        // Goes by channel number and not by directory position, because each deletion moves the
        // following entries forward and a walk over positions would skip some.
        for (unsigned ch = 0; ch < record_slots; ++ch) {
            if (g == 0 && static_cast<int>(ch) < limit) continue;
            const auto channel = static_cast<std::uint8_t>(ch);
            if (channel_exists(group, channel, true)) delete_channel(group, channel);
        }
    }
}

void clear_all_channels() {
    fill(directory, directory_size);
    fill(group_records, group_records_size);
    fill(channel_records, channel_records_size);
    // One fill covers two bitmaps that lie one behind the other.
    fill(group_flag_bitmap, 2 * flag_bitmap_size);
    // None is written as 0xFF and not as 0; recompute_page_ranges and the count helpers test for
    // that value.
    radio.image[group_count_byte] = empty;
    radio.image[channel_count_byte] = empty;
    clear_channel_marks(0, 0, true);
    recompute_page_ranges();
}

// Writes six words: first and last 256-byte page in use for the directory, the group records and
// the channel records. Call it after any change to counts or records.
void recompute_page_ranges() {
    auto& img = radio.image;
    if (img[group_count_byte] == empty) {
        for (std::size_t w = 0; w < 6; ++w) write_word(img, page_range_words + 2 * w, 0xFFFF);
        return;
    }
    write_word(img, page_range_words + 0, directory_first_page);
    write_word(img, page_range_words + 4, group_records_first_page);
    write_word(img, page_range_words + 8, channel_records_first_page);

    const auto n = static_cast<std::uint16_t>(img[channel_count_byte] * 4);
    // The last byte decides the page, hence n - 1: 64 channels take 256 bytes and stay on the
    // first page, 65 take 260 and reach the second.
    write_word(img, page_range_words + 2,
               static_cast<std::uint16_t>((static_cast<std::uint16_t>(n - 1) >> 8) +
                                          directory_first_page));
    std::uint16_t e = n;
    // Deletions leave holes between the slots, so the end comes from the highest used slot and not
    // from the number of groups. With slots 0 and 5 in use, six records are covered.
    for (std::size_t s = 0; s < record_slots; ++s)
        if (img[group_record_at(s)] != empty)
            e = static_cast<std::uint16_t>(group_record_size * (s + 1));
    write_word(img, page_range_words + 6,
               static_cast<std::uint16_t>((static_cast<std::uint16_t>(e - 1) >> 8) +
                                          group_records_first_page));
    for (std::size_t s = 0; s < record_slots; ++s)
        if (img[channel_record_at(s)] != empty)
            e = static_cast<std::uint16_t>(channel_record_size * (s + 1));
    write_word(img, page_range_words + 10,
               static_cast<std::uint16_t>((static_cast<std::uint16_t>(e - 1) >> 8) +
                                          channel_records_first_page));
}

// Empties the two stored channel marks if they name this channel. They hold the 0-based numbers as
// passed, without the plus one of the directory. With all set, group and channel are ignored.
void clear_channel_marks(std::uint8_t group, std::uint8_t channel, bool all) {
    auto& img = radio.image;
    if (all || (img[common_mark_group] == group && img[common_mark_channel] == channel)) {
        img[common_mark_group] = empty;
        img[common_mark_channel] = empty;
    }
    if (all || (img[header_mark_group] == group && img[header_mark_channel] == channel)) {
        img[header_mark_group] = empty;
        img[header_mark_channel] = empty;
    }
}

} // namespace model
