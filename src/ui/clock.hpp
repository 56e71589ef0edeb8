// The date/time line on row 23: "[ mm/dd/yyyy hh:mm ]" with a blinking colon,
// drawn on the screen and into every saved window so that a dialog shown later
// never brings back a stale time.
#pragma once
#include <cstdint>

namespace ui {

// Forms of draw_clock.
namespace clock_form {
constexpr int always = 0;        // screen and saved windows, unconditionally
constexpr int on_new_second = 1; // the same, only when the second changed
constexpr int saved_windows = 2; // the saved windows only
} // namespace clock_form

constexpr int clock_column = 30;
constexpr int clock_row = 23;
constexpr int clock_text_length = 20;

struct clock_state {
    std::uint8_t last_second = 0xFF; // second last shown; 0xFF = none yet

    void reset() { *this = clock_state{}; }
};

inline clock_state clock_line;

void draw_clock(int form);

// The 20-character line for a date and time (out holds at least 21 bytes).
void format_clock_line(char* out, int month, int day, int year, int hour, int minute, int second);

} // namespace ui
