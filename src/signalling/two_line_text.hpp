// The two-line text: a free text of two lines of 32 characters in the image,
// the box that shows it (the editor's and the file list's preview) and its
// editor.
#pragma once
#include <cstddef>
#include <cstdint>

namespace signalling {

constexpr std::size_t two_line_text_size = 64;
constexpr int two_line_text_line_cells = 32;

// The box: 38 columns by 6 rows, title message 327; a bracket pair of 34
// columns on rows row + 3 and row + 4 ("[" at column + 2), the lines' texts
// from column + 3.
constexpr int two_line_box_width = 38;
constexpr int two_line_box_height = 6;
constexpr int two_line_box_title = 327;
constexpr int two_line_first_text_row = 3;   // below the box's top row
constexpr int two_line_text_column = 3;      // right of the box's left column
constexpr int two_line_key_help_normal = 19; // key-help pair (19, 0)
constexpr int two_line_key_help_shift = 0;

// Where the editor puts the box.
constexpr int two_line_editor_column = 18;
constexpr int two_line_editor_row = 6;

// Editor state: the line being edited, 0 at every opening.
struct two_line_text_state {
    int line = 0;
    void reset() { *this = two_line_text_state{}; }
};
inline two_line_text_state two_line_text;

// Draws the box with the image's text into window (the caller shows it);
// with_key_help also sets the key line to the pair (19, 0).
void show_two_line_text(int window, int column, int row, bool with_key_help);
// The same box holding another 64-byte text (the file list previews the text
// of a file with it).
void show_two_line_text(int window, int column, int row, bool with_key_help,
                        const std::uint8_t* text64);

// The editor behind menu 2; returns when the user leaves with Esc or Alt.
void two_line_text_editor();

// A text of only spaces and 0xFF bytes becomes 64 bytes 0xFF (empty).
void normalise_two_line_text(std::uint8_t* text64);

} // namespace signalling
