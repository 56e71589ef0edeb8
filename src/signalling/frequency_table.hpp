// The frequency table of the common block: 16 receive/transmit frequency pairs,
// the procedure that stores a typed frequency (into a table entry, or in
// channel mode into the current channel's record) and the table's editor.
#pragma once
#include <cstddef>
#include <cstdint>

namespace signalling {

constexpr int frequency_table_rows = 16;
constexpr int frequency_columns = 2; // 0 receive, 1 transmit
constexpr int frequency_text_width = 9;

// Where a frequency goes.
namespace frequency_mode {
constexpr int table = 0;   // an entry of the frequency table
constexpr int channel = 1; // the frequencies of a channel record
} // namespace frequency_mode

struct frequency_target {
    int mode = frequency_mode::table;
    int entry = 0;            // table mode: 0-15
    std::uint8_t group = 0;   // channel mode
    std::uint8_t channel = 0; // channel mode
};

// Results of store_frequency.
namespace frequency_store {
constexpr int stored = 0;
constexpr int cleared_or_refused = 1;
} // namespace frequency_store

// Message numbers of the refusals.
constexpr int receive_first_message = 609;
constexpr int bad_frequency_message = 540;

// Image offset of the ten frequency bytes of a target (receive frequency,
// transmit frequency, receive and transmit step codes); 0 in channel mode
// when the channel does not exist.
std::size_t frequency_block_offset(const frequency_target& target);

// "ddd.ddddd" of the receive (column 0) or transmit (1) frequency; an empty
// text when it is absent. out holds at least 10 bytes.
void format_frequency_cell(const frequency_target& target, int column, char* out);

// Stores the text the field editor left (input_result as the editor returned
// it; text holds at least 10 bytes, a clamped value is written back). 0 when
// a frequency was stored, 1 when it was cleared or refused (the refusal
// reported with a box and a key).
int store_frequency(char* text, const frequency_target& target, int column, int input_result);

// True when the receive frequency of a table entry holds no 0xFF byte.
bool frequency_entry_present(int entry);

// Editor state: row and column persist for the whole run.
struct frequency_table_state {
    int row = 0;
    int column = 0;
    void reset() { *this = frequency_table_state{}; }
};
inline frequency_table_state frequency_table;

// The editor behind menu 2; returns when the user leaves with Esc or Alt.
void frequency_table_editor();

} // namespace signalling
