/*
 * Keeps an 80 by 25 text page with its cursor, blink and adapter flags in one static state, and
 * hands them to the backend as a frame. Console text goes character by character through a
 * teletype routine that fills cells, wraps, scrolls and sounds the bell, or straight to standard
 * output when the terminal is not the program's. Changing the page or the cursor shows nothing by
 * itself: the backend gets the new state with the next present(), which the bell also reaches
 * through wait_tick().
 */
#include "platform/video.hpp"

#include <unistd.h>

#include <array>
#include <cstring>

#include "platform/backend.hpp"
#include "platform/speaker.hpp"
#include "platform/timer.hpp"

namespace platform {
namespace {

struct video_state {
    std::array<std::uint8_t, video_page_bytes> page{};
    bool monochrome = false;
    bool blink = true;
    int cursor_column = 0, cursor_row = 0;
    std::uint8_t cursor_start = 6, cursor_end = 7;

    void reset() { *this = video_state{}; }
};
video_state video;

constexpr int row_bytes = screen_columns * 2;
constexpr std::uint8_t default_attribute = 0x07;
constexpr int tab_width = 8;
constexpr int bell_tone_hz = 896;
constexpr int bell_ticks = 3;

// Does no range check: callers must keep the column within 0-79 and the row within 0-24. The last
// cell, (79, 24), is at byte 3998.
std::uint8_t* cell(int column, int row) {
    return &video.page[static_cast<std::size_t>(row * row_bytes + column * 2)];
}

// Teletype scroll: rows move up one, the new bottom row takes the attribute of
// the cell the cursor stood on, as the BIOS does.
void scroll_up() {
    // Read before the rows move. After a wrap the cursor is already in column 0, so the attribute
    // comes from there.
    const std::uint8_t attribute = cell(video.cursor_column, screen_rows - 1)[1];
    std::memmove(cell(0, 0), cell(0, 1), static_cast<std::size_t>((screen_rows - 1) * row_bytes));
    for (int x = 0; x < screen_columns; ++x) {
        cell(x, screen_rows - 1)[0] = ' ';
        // Attribute 0 is black on black, and a freshly reset page is full of it; text written into
        // the new row would be invisible.
        cell(x, screen_rows - 1)[1] = attribute == 0 ? default_attribute : attribute;
    }
}

void line_feed() {
    if (video.cursor_row < screen_rows - 1)
        ++video.cursor_row;
    else
        scroll_up();
}

void ring_bell() {
    const int previous_tone = speaker_tone();
    set_speaker_tone(bell_tone_hz);
    speaker_on();
    // The first wait ends at the next tick boundary, so the tone lasts between two and three
    // ticks, about 110 to 165 ms. The caller is blocked for that time.
    for (int i = 0; i < bell_ticks; ++i) wait_tick();
    speaker_off();
    set_speaker_tone(previous_tone);
}

// One character through the BIOS teletype service: the attribute of the cell
// stays as it is, only the character is written.
void teletype(char ch) {
    switch (ch) {
        case '\r':
            video.cursor_column = 0;
            return;
        case '\n':
            line_feed();
            return;
        case '\b':
            if (video.cursor_column > 0) --video.cursor_column;
            return;
        case '\a':
            ring_bell();
            return;
        default:
            break;
    }
    cell(video.cursor_column, video.cursor_row)[0] = static_cast<std::uint8_t>(ch);
    // Wraps as soon as column 79 is filled, so the cursor never rests outside the page; a
    // character in the bottom right corner scrolls at once.
    if (++video.cursor_column >= screen_columns) {
        video.cursor_column = 0;
        line_feed();
    }
}

void write_to_host_stdout(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

// The pointer stays good across reset_video(), which overwrites the state in place.
std::uint8_t* video_memory() {
    return video.page.data();
}

bool monochrome_adapter() {
    return video.monochrome;
}
void set_monochrome_adapter(bool mono) {
    video.monochrome = mono;
}

void set_cursor_position(int column, int row) {
    video.cursor_column = column < 0 ? 0 : (column >= screen_columns ? screen_columns - 1 : column);
    video.cursor_row = row < 0 ? 0 : (row >= screen_rows ? screen_rows - 1 : row);
}

void get_cursor_position(int& column, int& row) {
    column = video.cursor_column;
    row = video.cursor_row;
}

void set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line) {
    video.cursor_start = start_line;
    video.cursor_end = end_line;
}

void get_cursor_shape(std::uint8_t& start_line, std::uint8_t& end_line) {
    start_line = video.cursor_start;
    end_line = video.cursor_end;
}

void set_blink_enabled(bool blink) {
    video.blink = blink;
}
bool blink_enabled() {
    return video.blink;
}

void present() {
    video_frame frame;
    // The frame points at the live page, not at a copy.
    frame.page = video.page.data();
    frame.cursor_column = video.cursor_column;
    frame.cursor_row = video.cursor_row;
    frame.cursor_start = video.cursor_start;
    frame.cursor_end = video.cursor_end;
    frame.monochrome = video.monochrome;
    frame.blink = video.blink;
    current_backend().present(frame);
}

void console_write(std::string_view text) {
    if (!terminal_is_ours()) {
        write_to_host_stdout(text);
        return;
    }
    for (char ch : text) {
        if (ch == '\t') {
            // Writes at least one space, then goes on to the next multiple of 8: column 3 takes
            // five, column 8 takes eight. At the right edge the wrap to column 0 ends the loop.
            do teletype(' ');
            while (video.cursor_column % tab_width != 0);
        } else {
            teletype(ch);
        }
    }
}

void reset_video() {
    video.reset();
}

} // namespace platform
