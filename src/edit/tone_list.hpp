// The LV/MLV list: a pop-up of every offered tone and code from which the user
// picks one instead of typing it. Column 0 holds the "none" cell and the 39 LV
// tones, column 1 the 83 MLV codes with normal polarity, column 2 the same
// codes inverted. Ten rows are visible; the list scrolls one row at a time.
#pragma once
#include <array>

namespace edit {

constexpr int tone_list_columns = 3;
constexpr int tone_list_rows = 83;
constexpr int tone_list_visible_rows = 10;
constexpr int tone_list_last_top = tone_list_rows - tone_list_visible_rows; // 73

// One cell: up to five characters and a NUL.
using tone_list_cell = std::array<char, 6>;

// The fixed table; cell 0 of column 0 is rebuilt from message 552 whenever the
// list opens.
extern std::array<std::array<tone_list_cell, tone_list_rows>, tone_list_columns> tone_list_table;

// Kept only while the list is open; every field starts at 0 when it opens.
struct tone_list_state {
    int column = 0;     // 0-2
    int top = 0;        // first row shown, 0-73
    int cursor_row = 0; // 0-9 within the visible rows
    void reset() { *this = tone_list_state{}; }
};
inline tone_list_state tone_list;

// The "none" cell: message 552 centred in five characters ((5 - length) / 2
// spaces in front, none behind); empty when the message is longer than five.
void rebuild_none_cell();

// Opens the list. text holds at least 6 bytes. On Enter its first five bytes
// receive the current cell padded with zero bytes (five spaces for the "none"
// cell; the sixth byte is not touched) and the result is 1. Left with Esc or
// Alt alone, the buffer is unchanged, the result is 0 and
// ui::keyboard.command_code holds 0 or -3.
int run_tone_list(char* text);

} // namespace edit
