// The per-channel side tables: the channel ID digits and the two DTMF codes,
// packed two symbols a byte, first symbol in the low nibble.
#pragma once
#include <cstddef>
#include <cstdint>

namespace model {

enum class dtmf_code : std::uint8_t { a = 0, b = 1 };

constexpr std::size_t max_id_digits = 10;
constexpr std::size_t max_dtmf_symbols = 16;
constexpr std::size_t dtmf_count_byte = 15; // symbol count 1-16, 0xFF = empty

std::size_t id_entry_offset(std::uint8_t block);
std::size_t dtmf_entry_offset(dtmf_code which, std::uint8_t block);

// The digits of a block's ID as text (up to 10 and a NUL); returns their number.
std::size_t read_id_digits(std::uint8_t block, char* out11);
// Empties the entry and packs the digits; a character that is not a digit
// repeats the previous digit (0 at the start). At most 10 are stored.
void write_id_digits(std::uint8_t block, const char* digits, std::size_t count);
// The ID every new channel gets: 000.
void write_default_id(std::uint8_t block);
void clear_id(std::uint8_t block);

// Symbol text "0-9 A-D * #" of a code (up to 16 and a NUL); returns the count, 0 when empty.
std::size_t read_dtmf_code(dtmf_code which, std::uint8_t block, char* out17);
// Stores count symbols and the count; 0 empties the code. Bytes beyond the
// symbols keep their contents.
void write_dtmf_code(dtmf_code which, std::uint8_t block, const char* symbols, std::size_t count);
void clear_dtmf_code(dtmf_code which, std::uint8_t block);
// Nibble of a DTMF character (0-9, A-D either case, * 0xE, # 0xF); 0xFF for others.
std::uint8_t dtmf_nibble(char symbol);
char dtmf_character(std::uint8_t nibble);

// Before a sibling program runs: cuts IDs to three digits in ID mode 1 and
// sets them to 000 in ID mode 3.
void normalise_channel_ids();

} // namespace model
