// Key-help lines: screens name a pair of rows (normal, Shift) and the key line
// is composed from two tables of item codes, each item one "keys:action" entry.
#pragma once
#include <cstddef>
#include <cstdint>

namespace ui {

constexpr int key_help_normal_rows = 84;
constexpr int key_help_shift_rows = 20;
constexpr int key_help_row_codes = 10;
constexpr std::size_t key_help_line_length = 80;
constexpr std::size_t key_help_buffer_size = 90; // room for the line and its NUL

enum class key_help_table { normal, shift };

// Appends the entries of one row of a table to out (capacity at least 81);
// the text never grows past 80 characters. Rows outside the table add nothing.
void compose_key_help(char* out, key_help_table table, int row);

// The entry of one item code ("" for codes that add nothing); out holds at
// least key_help_buffer_size bytes.
void format_key_help_item(char* out, std::size_t capacity, int code);

// Composes both lines of the pair and hands them to set_key_line.
void show_key_help(int window, int normal_row, int shift_row);

} // namespace ui
