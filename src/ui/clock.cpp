#include "ui/clock.hpp"

#include <cstdio>
#include <cstring>

#include "platform/keyboard.hpp"
#include "platform/timer.hpp"
#include "state/program_state.hpp"
#include "ui/window.hpp"

namespace ui {
namespace {

// Snapshots of these windows receive the line too, so that a screen shown
// again later carries the current time.
constexpr int clock_windows = 100;

void put_line_into_window(std::uint8_t* buffer, const char* line) {
    std::uint8_t* cell = buffer + clock_row * row_bytes + 2 * clock_column;
    for (int i = 0; i < clock_text_length && line[i] != '\0'; ++i)
        cell[2 * i] = static_cast<std::uint8_t>(line[i]);
}

} // namespace

void format_clock_line(char* out, int month, int day, int year, int hour, int minute, int second) {
    const char separator = second % 2 ? ':' : ' ';
    // The DOS date and time never exceed their fields; a wider buffer keeps
    // the formatting safe for any value, and the line is cut to its length.
    char line[64];
    std::snprintf(line, sizeof line, "[ %02d/%02d/%4d %02d%c%02d ]", month, day, year, hour,
                  separator, minute);
    std::memcpy(out, line, clock_text_length);
    out[clock_text_length] = '\0';
}

void draw_clock(int form) {
    const platform::dos_time time = platform::get_time();
    // The colon blinks with the second: the wait for a key ends then.
    if (!core::program.clock_suppressed && form != clock_form::saved_windows)
        platform::wake_for_screen_change_at(platform::next_second_monotonic_ms());
    if (form == clock_form::on_new_second) {
        if (clock_line.last_second == time.second) return;
        clock_line.last_second = static_cast<std::uint8_t>(time.second);
    }
    const platform::dos_date date = platform::get_date();
    if (core::program.clock_suppressed) return;
    char line[clock_text_length + 1];
    format_clock_line(line, date.month, date.day, date.year, time.hour, time.minute, time.second);
    if (form != clock_form::saved_windows) screen_put_text(clock_column, clock_row, line);
    for (int w = 0; w < clock_windows; ++w)
        if (std::uint8_t* buffer = window_buffer(w)) put_line_into_window(buffer, line);
}

} // namespace ui
