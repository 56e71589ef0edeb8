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
// Draws the key line into the window from the stored texts, or the notice
// while one is shown.
void redraw_key_line(int window);

// A short notice shown on the key line in place of the key texts until the
// next key (what a save did).
struct key_line_notice_state {
    std::array<char, 81> text{};

    void reset() { *this = key_line_notice_state{}; }
};

inline key_line_notice_state key_line_notice;

// Stores the notice; screens draw it with their key line from now on.
void set_key_line_notice(const char* text);
// Draws the key line, with the notice while one is set, on the screen itself.
void show_key_line_on_screen();
// The next key arrived: the notice ends and the screen's key line comes back.
void end_key_line_notice();

} // namespace ui
