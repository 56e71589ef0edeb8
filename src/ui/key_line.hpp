// The key line: row 24 of a window, in the menu-bar colour. It shows the normal
// text, or the Shift text prefixed with "S+" while Shift is held.
#pragma once
#include <array>

namespace ui {

constexpr int key_line_row = 24;

struct key_line_state {
    std::array<char, 81> normal_text{};
    std::array<char, 81> shift_text{};

    void reset() { *this = key_line_state{}; }
};

inline key_line_state key_line;

// Stores both texts (either may be null for none) and draws the key line into
// the window.
void set_key_line(int window, const char* normal, const char* shift);
// Draws the key line into the window from the stored texts.
void redraw_key_line(int window);

} // namespace ui
