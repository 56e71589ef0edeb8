// The channel directory: which (group, channel) pairs exist, where their
// records are, and the counts, page ranges, flag bits, marks and name tables
// that must agree with it. Groups and channels are 0-based here; the image
// stores them plus one.
#pragma once
#include <cstddef>
#include <cstdint>

namespace model {

enum class block_kind : std::uint8_t { group = 0, channel = 1 };
enum class flag_kind : std::uint8_t { channel = 0, group = 1 };
enum class name_sync : std::uint8_t { image_to_tables = 0, tables_to_image = 1 };

struct group_block_search {
    std::uint8_t block; // the group's block, or the first free one
    bool found;
};

// --- Searches (positions 0-127, free entries skipped) -------------------------
std::uint16_t get_channel_record_offset(std::uint8_t group, std::uint8_t channel); // 0 = absent
std::uint16_t get_group_record_offset(std::uint8_t group);                         // 0 = absent
std::uint8_t find_directory_position(std::uint8_t group, std::uint8_t channel);
std::uint8_t find_insert_position(std::uint8_t group, std::uint8_t channel);
bool channel_exists(std::uint8_t group, std::uint8_t channel, bool exact);
std::uint8_t group_channel_count(std::uint8_t group);
std::uint8_t total_channel_count();
group_block_search find_group_block(std::uint8_t group);
int find_free_block(block_kind kind); // -1 when all 128 slots are used
std::uint8_t channel_block_of(std::uint8_t group, std::uint8_t channel);
std::uint8_t group_block_of(std::uint8_t group);
// Number of used entries of groups below `group`: the position of its first entry.
std::uint8_t first_position_of_group(std::uint8_t group);

// --- Changes ----------------------------------------------------------------
// The caller has checked that the pair is new and that the model's channel
// limit allows one more. Returns 0; 1 (nothing changed) when no free block is left.
int add_channel(std::uint8_t group, std::uint8_t channel);
// Returns 0; 1 (nothing changed) when the pair does not exist.
int delete_channel(std::uint8_t group, std::uint8_t channel);
// Renumbers `channel` and above one up. Returns 0 when renumbered, 1 when
// refused with a beep (the group's last allowed number is taken) or the group is empty.
int insert_channel_gap(std::uint8_t group, std::uint8_t channel);
// Deletes `channel` if present and renumbers the channels above it one down.
// Returns the group's channel count afterwards (0 when the group was empty).
std::uint8_t close_channel_gap(std::uint8_t group, std::uint8_t channel);
// Keeps group 0 channels below 8 (kind 0), 16 (kind 1) or 32 (kind 2).
void prune_to_first_group(int kind);
void clear_all_channels();
void recompute_page_ranges();

// --- Marks, flags and names ---------------------------------------------------
void clear_channel_marks(std::uint8_t group, std::uint8_t channel, bool all);
std::uint16_t free_channel_memory(); // bytes
// The free-memory line "%10s : %-13s" from a label and the byte count; the
// main screen draws it (column 52, row 4).
void format_free_channel_memory(const char* label, char* out, std::size_t out_size);

std::uint8_t test_group_flag(std::uint8_t group);
std::uint8_t test_channel_flag(std::uint8_t group, std::uint8_t channel);
void toggle_flag(std::uint8_t group, std::uint8_t channel, flag_kind which);
void set_flag(std::uint8_t group, std::uint8_t channel, flag_kind which);
void write_flag(std::uint8_t group, std::uint8_t channel, flag_kind which, std::uint8_t value);
// Bit access by block (0-127; other blocks have no bit).
std::uint8_t read_block_flag(flag_kind which, std::uint8_t block);
void write_block_flag(flag_kind which, std::uint8_t block, std::uint8_t value);

void sync_name_tables(name_sync direction);
// Writes " CH %3d " (channel + 1) into the channel's name, blanking the part
// the group name takes, and into the channel-name table. Returns the raw
// name split byte.
std::uint8_t set_default_channel_name(std::uint8_t group, std::uint8_t channel, bool write);
// 1 and the field filled with 0xFF when it held only spaces and 0xFF, else 0.
int normalise_blank_name(std::uint8_t* field, std::size_t length);

} // namespace model
