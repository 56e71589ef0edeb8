// Windows: numbered off-screen copies of the 80 x 25 text screen. A screen
// saves the current picture into a window, draws into the copy and shows it in
// one step; closing a dialog is showing the copy saved before it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ui {

constexpr int window_count = 121;          // numbers 0-120; larger numbers are ignored
constexpr std::size_t window_bytes = 4010; // the 4000-byte page and 10 bytes behind it
constexpr int row_bytes = 160;

struct window_table_state {
    std::array<std::unique_ptr<std::uint8_t[]>, window_count> snapshots;

    void reset() { *this = window_table_state{}; }
};

inline window_table_state windows;

// --- Window management ---------------------------------------------------------
void save_window(int w);
void show_window(int w);
void drop_window(int w);
// Copies the snapshot of b over that of a when both hold one; 8 when a number
// is above 120, else 0.
int copy_window(int a, int b);
void release_all_windows();
bool window_holds_snapshot(int w);
// The snapshot bytes of w, or null when the entry is empty (the clock line and
// tests read and write saved windows through this).
std::uint8_t* window_buffer(int w);

// --- Drawing into a window -------------------------------------------------------
void clear_window_chars(int w, std::uint8_t ch);
void fill_window_attrs(int w, std::uint8_t attr);
void put_text(int w, int x, int y, const char* text);
void put_text_attr(int w, int x, int y, std::uint8_t attr, const char* text);
// Exactly n cells from text (tabs expanded, NUL after the end of the line);
// returns the text just after the end of the current line.
const char* put_text_cells(int w, int x, int y, int n, const char* text);
void set_cell_attrs(int w, int x, int y, std::uint8_t attr, int n);
void put_hotkey_char(int w, int x, int y, std::uint8_t attr, std::uint8_t ch);
void draw_hline(int w, int x, int y, int n, std::uint8_t first, std::uint8_t middle,
                std::uint8_t last);
void draw_hline_attr(int w, int x, int y, std::uint8_t attr, int n, std::uint8_t first,
                     std::uint8_t middle, std::uint8_t last);
// Full-width double frame from row top to row bottom.
void draw_frame(int w, int top, int bottom);
// Shadow of the box whose top-left cell is (x, y).
void draw_shadow(int w, int x, int y, int width, int height);
// Only the row part (bottom_only) or only the column part of the shadow.
void draw_shadow_edge(int w, int x, int y, int width, int height, bool bottom_only);
void scroll_up_put(int w, int x1, int y1, int x2, int y2, const char* text);
void scroll_down_put(int w, int x1, int y1, int x2, int y2, const char* text);

// --- Direct output to the screen ------------------------------------------------------
void screen_put_text(int x, int y, const char* text);
void screen_fill_chars(int x, int y, std::uint8_t ch, int n);

// --- Text formatting ---------------------------------------------------------------
// Clears width bytes of out (which holds at least width + 1 bytes), then
// centres text in width cells with leading spaces only; a text longer than
// width leaves out empty.
void centre_text(const char* text, char* out, int width);

} // namespace ui
