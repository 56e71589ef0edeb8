// Small routines that forms use to lay out boxes, bracket fields and labels.
#pragma once
#include <cstddef>
#include <cstdint>

namespace ui {

// A double-line box in attr_dialog with a title row (the message, centred) and
// a separator row under it; clipped to column 79 and row 24, with its shadow
// (only the edge that is still visible when clipped).
void draw_titled_box(int window, int x, int y, int width, int height, int title_message);
// A double-line box, clipped the same way, with its shadow.
void draw_box(int window, int x, int y, int width, int height, std::uint8_t attr);

// The three-piece line patterns: start, middle repeated, end.
struct line_pattern {
    std::uint8_t first, middle, last;
};
namespace line_patterns {
constexpr line_pattern title_separator{0xC7, 0xC4, 0xB6};    // across a double box
constexpr line_pattern single_across{0xC3, 0xC4, 0xB4};      // across a single box
constexpr line_pattern column_under_title{0xC2, 0xB3, 0xCF}; // separator down to a double bottom
constexpr line_pattern double_down{0xD1, 0xB3, 0xCF};        // double top to double bottom
constexpr line_pattern brackets{'[', ' ', ']'};
} // namespace line_patterns

// A horizontal (vertical = false) or vertical run of length cells of a pattern;
// attributes stay as they are.
void draw_bracket_line(int window, int x, int y, int length, const line_pattern& pattern,
                       bool vertical);

// When text holds a space within its first n characters: message box 118, a
// key, and 1. Otherwise 0.
int reject_spaces(const char* text, int n);
// Replaces every from by to within the first n bytes.
void replace_char(char* text, int n, char from, char to);
// Fills n cells of field with spaces and copies the message's text over them,
// at most n characters; field holds n + 1 bytes and ends with a NUL.
void message_in_field(char* field, int n, int message);
// " : [" + n spaces + "]" (spaced), or ":[" + n spaces + "]"; out holds at
// least n + 6 bytes.
void empty_brackets(char* out, std::size_t capacity, int n, bool spaced);
// The greatest text length among the messages.
int widest_message(const int* messages, int count);

struct option_entry {
    int code;    // the value this entry stands for
    int message; // its text
};
// The text of the entry whose code equals value, left-aligned to the widest
// entry ("" padded when no entry matches).
void option_text(char* out, std::size_t capacity, const option_entry* entries, int count,
                 int value);
// Position of the first "[" in text, -1 when there is none.
int bracket_position(const char* text);

} // namespace ui
