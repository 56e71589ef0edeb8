/*
 * Packs channel IDs and DTMF codes into tables inside radio.image and unpacks them to text. Both
 * kinds go through nibble and put_nibble but end differently: an ID stops at the first nibble
 * above 9, while a DTMF code, in which all sixteen nibble values are symbols, needs a stored
 * count. Entries are found by channel block, not by group and channel, so callers resolve the
 * block first. normalise_channel_ids rewrites the IDs in use in place, as id_mode demands.
 */
#include "model/channel_codes.hpp"

#include <cstring>

#include "model/channel_record.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"

namespace model {

namespace {

std::uint8_t* at(std::size_t offset) {
    return &model::radio.image[offset];
}

// Nibble i of a packed entry: the first symbol of each byte is the low nibble.
std::uint8_t nibble(const std::uint8_t* entry, std::size_t i) {
    return i % 2 == 0 ? entry[i / 2] & 0x0F : entry[i / 2] >> 4;
}

// Writes nibble i; a byte that receives only its first symbol gets 0xF above it.
void put_nibble(std::uint8_t* entry, std::size_t i, std::uint8_t value) {
    std::uint8_t& byte = entry[i / 2];
    // An even position discards the old high nibble, so symbols must be put in ascending order: 1,
    // 2, 3 gives 0x21 0xF3, and the 0xF later ends the ID.
    if (i % 2 == 0)
        byte = static_cast<std::uint8_t>(0xF0 | (value & 0x0F));
    else
        byte = static_cast<std::uint8_t>((byte & 0x0F) | (value << 4));
}

// Indexed by nibble value, so the order must agree with dtmf_nibble: * at 14, # at 15.
constexpr char dtmf_symbols[] = "0123456789ABCD*#";

} // namespace

std::size_t id_entry_offset(std::uint8_t block) {
    return model::channel_id_table + model::channel_id_entry_size * block;
}

std::size_t dtmf_entry_offset(dtmf_code which, std::uint8_t block) {
    return (which == dtmf_code::a ? model::dtmf_code_a_table : model::dtmf_code_b_table) +
           model::dtmf_entry_size * block;
}

std::size_t read_id_digits(std::uint8_t block, char* out11) {
    const std::uint8_t* entry = at(id_entry_offset(block));
    std::size_t count = 0;
    // The count is tested first so that a full ten-digit entry is not read past its last nibble.
    // Bytes 0x21 0xF3 give "123".
    while (count < max_id_digits && nibble(entry, count) <= 9) {
        out11[count] = static_cast<char>('0' + nibble(entry, count));
        ++count;
    }
    out11[count] = '\0';
    return count;
}

void write_id_digits(std::uint8_t block, const char* digits, std::size_t count) {
    std::uint8_t* entry = at(id_entry_offset(block));
    std::memset(entry, 0xFF, model::channel_id_entry_size);
    std::uint8_t previous = 0;
    for (std::size_t i = 0; i < count && i < max_id_digits; ++i) {
        // With "12-4" the dash stores a second 2, giving 0x21 0x42.
        if (digits[i] >= '0' && digits[i] <= '9')
            previous = static_cast<std::uint8_t>(digits[i] - '0');
        put_nibble(entry, i, previous);
    }
}

void write_default_id(std::uint8_t block) {
    write_id_digits(block, "000", 3);
}

void clear_id(std::uint8_t block) {
    std::memset(at(id_entry_offset(block)), 0xFF, model::channel_id_entry_size);
}

std::uint8_t dtmf_nibble(char symbol) {
    if (symbol >= '0' && symbol <= '9') return static_cast<std::uint8_t>(symbol - '0');
    if (symbol >= 'A' && symbol <= 'D') return static_cast<std::uint8_t>(symbol - 'A' + 10);
    if (symbol >= 'a' && symbol <= 'd') return static_cast<std::uint8_t>(symbol - 'a' + 10);
    if (symbol == '*') return 0xE;
    if (symbol == '#') return 0xF;
    return 0xFF;
}

char dtmf_character(std::uint8_t nibble_value) {
    return dtmf_symbols[nibble_value & 0x0F];
}

std::size_t read_dtmf_code(dtmf_code which, std::uint8_t block, char* out17) {
    const std::uint8_t* entry = at(dtmf_entry_offset(which, block));
    std::size_t count = entry[dtmf_count_byte];
    // 0xFF is empty; a count beyond the 16 symbol places reads as 16.
    if (count == 0xFF) count = 0;
    // Must follow the 0xFF test, or an empty entry would read as 16 symbols.
    if (count > max_dtmf_symbols) count = max_dtmf_symbols;
    for (std::size_t i = 0; i < count; ++i) out17[i] = dtmf_character(nibble(entry, i));
    out17[count] = '\0';
    return count;
}

void write_dtmf_code(dtmf_code which, std::uint8_t block, const char* symbols, std::size_t count) {
    if (count == 0) {
        clear_dtmf_code(which, block);
        return;
    }
    if (count > max_dtmf_symbols) count = max_dtmf_symbols;
    std::uint8_t* entry = at(dtmf_entry_offset(which, block));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t n = dtmf_nibble(symbols[i]);
        // An unsupported character becomes 0 so that positions and count stay in step. "1A#" is
        // stored as 0xA1 0xFF with count 3; the upper 0xF is padding that only the count tells
        // apart from another #.
        put_nibble(entry, i, n == 0xFF ? 0 : n);
    }
    entry[dtmf_count_byte] = static_cast<std::uint8_t>(count);
}

void clear_dtmf_code(dtmf_code which, std::uint8_t block) {
    std::uint8_t* entry = at(dtmf_entry_offset(which, block));
    std::memset(entry, 0xFF, 8);
    entry[dtmf_count_byte] = 0xFF;
}

void normalise_channel_ids() {
    const std::uint8_t mode = id_mode();
    if (mode != 1 && mode != 3) return;
    for (std::size_t block = 0; block < model::record_slots; ++block) {
        std::uint8_t* entry = at(id_entry_offset(static_cast<std::uint8_t>(block)));
        // A stored digit puts 0-9 in the low nibble of the first byte, so 0xFF there means no ID.
        // Such blocks stay empty even in mode 3.
        if (entry[0] == 0xFF) continue;
        if (mode == 1) {
            // Keeps the third digit in the low nibble and blanks the fourth: 12345, held as 0x21
            // 0x43 0xF5, becomes 0x21 0xF3 0xFF.
            entry[1] |= 0xF0;
            std::memset(entry + 2, 0xFF, 3);
        } else {
            write_default_id(static_cast<std::uint8_t>(block));
        }
    }
}

} // namespace model
