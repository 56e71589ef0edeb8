// The main edit screen's picture: the frame and title rows, the group line,
// the column headers and the sixteen table lines with their marks and row
// numbers. Everything is drawn into a window (normally the edit window 10);
// the caller shows it.
#pragma once
#include <cstdint>

namespace edit {

constexpr int edit_window = 10;
constexpr int table_first_row = 7;
constexpr int table_lines = 16;
constexpr int row_number_column = 7;
constexpr int row_number_cells = 3;
constexpr int row_text_column = 11;
constexpr int row_text_cells = 68;
constexpr int group_line_row = 4;
constexpr int main_help_context = 129;

// The five ways the table shows a model's channels.
enum class table_mode : std::uint8_t {
    full,               // 128 channels per group, scrolling
    full_wide,          // a wide group of a full model: 16 channels
    eight_channel,      // one group of 8 channels
    eight_channel_wide, // a wide group of an eight-channel model: 16 channels
    group_list,         // one line per group 0-7
};

table_mode current_table_mode();
bool is_group_list_mode();
bool multi_group_on();

// Table columns 0-8 and their field kinds (ID-layout numbering).
constexpr int column_count_id_layout = 9;
constexpr int column_count_option_layout = 8;
struct table_column {
    int x;
    int kind;
    int help_topic;
};
extern const table_column table_columns[column_count_id_layout];

// Kind numbers used in the table (ID-layout numbering).
namespace table_kind {
constexpr int receive_frequency = 0;
constexpr int transmit_frequency = 1;
constexpr int receive_tone = 2;
constexpr int transmit_tone = 3;
constexpr int channel_name = 4;
constexpr int id_mode = 5;
constexpr int switch_2 = 9;
constexpr int switch_0 = 10;
constexpr int channel_flag = 11;
} // namespace table_kind

// The short table text of a field of (group, channel) and its width; out
// holds at least 41 bytes.
int table_field_text(int kind, std::uint8_t group, std::uint8_t channel, char* out);

// The channel (or group-list group) shown on table line 0.
std::uint8_t first_shown_channel();
// The group and channel a table line shows in the current mode.
void line_target(int line, std::uint8_t& group, std::uint8_t& channel);

// Whole screen: frame, title box, column headers, row numbers (no table).
void draw_main_screen_background(int w);
// Rows 2-4: model line, title box, file name, group line, free memory.
void draw_title_rows(int w);
void draw_group_line(int w);
void draw_column_headers(int w);
void draw_row_numbers(int w);
// The row-number highlight of the cursor line (none in header mode).
void highlight_row_number(int w);
// The 16 table lines from the given first channel (group 0 in group-list mode).
void draw_table_lines(int w, std::uint8_t first);
void draw_table_line(int w, int line);
// The row text of a table line from column 11 (68 cells).
void draw_row_text(int w, int line);
// One line scrolled by one row: the row numbers move, the lines are redrawn.
void scroll_table(int w, bool towards_later);
// The key line of the selected table cell.
void show_table_key_help(int w);
// Where the key help of the selected table cell starts before its per-column
// rules: the key-help row of its normal line (0: none), its Shift row and
// the number of its rows.
struct table_key_help_rows {
    int base, shift_row, count;
};
table_key_help_rows table_key_help_start();

// The table lines drawn into window 10 from the current first line and shown.
void redraw_table_rows(std::uint8_t first);
void refresh_after_dialog();
// The group flag text for a group, padded to its width (or "*" characters).
void group_flag_text(std::uint8_t group, char* out);
// The group name cut to the name split, or eight "*" for a missing group.
void group_name_text(std::uint8_t group, char* out);

} // namespace edit
