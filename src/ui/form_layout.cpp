/*
 * Draws double-line boxes and pattern lines cut to the text screen, and builds the padded strings
 * that forms put into fields and labels. A box has its corner and size checked, is clipped, and
 * then gets its frame, any title rows and its shadow, all from the same clipped size. The text
 * helpers keep no state between calls and write into buffers the caller owns.
 */
#include "ui/form_layout.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "platform/video.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace ui {
namespace {

constexpr int last_column = platform::screen_columns - 1;
constexpr int last_row = platform::screen_rows - 1;

struct clipped_box {
    int width = 0, height = 0;
    bool right_shadow = false, bottom_shadow = false;
};

// A shadow flag is set only when a cell remains beyond that edge. With x = 70 and width 20, the
// width becomes 79 - 70 + 1 = 10, and 70 + 10 = 80 lies past column 79, so there is no right
// shadow.
clipped_box clip_box(int x, int y, int width, int height) {
    clipped_box box;
    box.width = std::min(width, last_column - x + 1);
    box.height = std::min(height, last_row - y + 1);
    box.right_shadow = x + box.width <= last_column;
    box.bottom_shadow = y + box.height <= last_row;
    return box;
}

void draw_clipped_shadow(int window, int x, int y, const clipped_box& box) {
    if (box.right_shadow && box.bottom_shadow)
        draw_shadow(window, x, y, box.width, box.height);
    else if (box.bottom_shadow)
        draw_shadow_edge(window, x, y, box.width, box.height, true);
    else if (box.right_shadow)
        draw_shadow_edge(window, x, y, box.width, box.height, false);
}

// Takes the clipped size, so a box cut by the screen edge still closes with its own border. The
// rows between are filled with spaces, so contents must be drawn afterwards.
void draw_box_frame(int window, int x, int y, const clipped_box& box, std::uint8_t attr) {
    draw_hline_attr(window, x, y, attr, box.width, 0xC9, 0xCD, 0xBB);
    for (int row = y + 1; row < y + box.height - 1; ++row)
        draw_hline_attr(window, x, row, attr, box.width, 0xBA, ' ', 0xBA);
    draw_hline_attr(window, x, y + box.height - 1, attr, box.width, 0xC8, 0xCD, 0xBC);
}

// Only the top left corner must be on the screen; the far edges may overhang, since clip_box cuts
// them.
bool box_fits(int x, int y, int width, int height) {
    return x >= 0 && y >= 0 && x <= last_column && y <= last_row && width >= 2 && height >= 2;
}

} // namespace

void draw_box(int window, int x, int y, int width, int height, std::uint8_t attr) {
    if (!box_fits(x, y, width, height)) return;
    const clipped_box box = clip_box(x, y, width, height);
    // A corner at column 79 passes box_fits but leaves a width of 1, too narrow for two borders.
    if (box.width < 2 || box.height < 2) return;
    draw_box_frame(window, x, y, box, attr);
    draw_clipped_shadow(window, x, y, box);
}

void draw_titled_box(int window, int x, int y, int width, int height, int title_message) {
    if (!box_fits(x, y, width, height)) return;
    const clipped_box box = clip_box(x, y, width, height);
    // A title needs four rows: top border, title, separator and bottom border. With less room the
    // box is drawn without its title.
    if (box.width < 3 || box.height < 4)
        return draw_box(window, x, y, width, height, colours.attr_dialog);
    const std::uint8_t attr = colours.attr_dialog;
    draw_box_frame(window, x, y, box, attr);
    const line_pattern& separator = line_patterns::title_separator;
    draw_hline(window, x, y + 2, box.width, separator.first, separator.middle, separator.last);
    char title[platform::screen_columns + 1];
    centre_text(core::message_text(title_message), title, box.width - 2);
    put_text(window, x + 1, y + 1, title);
    draw_clipped_shadow(window, x, y, box);
}

void draw_bracket_line(int window, int x, int y, int length, const line_pattern& pattern,
                       bool vertical) {
    if (length <= 0) return;
    if (!vertical) {
        // A line cut at the right edge ends in the middle piece, so an end piece appears only
        // where the line really ends.
        const int visible = std::min(length, last_column - x + 1);
        if (visible > 0 && y >= 0 && y <= last_row && x >= 0)
            draw_hline(window, x, y, visible, pattern.first, pattern.middle,
                       visible == length ? pattern.last : pattern.middle);
        return;
    }
    for (int i = 0; i < length && y + i <= last_row; ++i) {
        const std::uint8_t ch = i == 0            ? pattern.first
                                : i == length - 1 ? pattern.last
                                                  : pattern.middle;
        const char cell[2] = {static_cast<char>(ch), '\0'};
        if (x >= 0 && x <= last_column && y + i >= 0) put_text(window, x, y + i, cell);
    }
}

int reject_spaces(const char* text, int n) {
    for (int i = 0; i < n && text[i] != '\0'; ++i) {
        if (text[i] == ' ') {
            error_box(118);
            wait_key();
            return 1;
        }
    }
    return 0;
}

// Does not stop at a NUL, so all n bytes must belong to the buffer.
void replace_char(char* text, int n, char from, char to) {
    for (int i = 0; i < n; ++i)
        if (text[i] == from) text[i] = to;
}

void message_in_field(char* field, int n, int message) {
    if (n < 0) n = 0;
    std::memset(field, ' ', static_cast<std::size_t>(n));
    field[n] = '\0';
    const char* text = core::message_text(message);
    // The NUL is not copied, so the spaces after a short text remain up to field[n].
    const std::size_t length = std::min(std::strlen(text), static_cast<std::size_t>(n));
    std::memcpy(field, text, length);
}

void empty_brackets(char* out, std::size_t capacity, int n, bool spaced) {
    if (capacity == 0) return;
    // The maximum matters because printf reads a negative width as left alignment plus its
    // absolute value. With n = 3, the spaced form takes 8 characters and a NUL, the n + 6 bytes
    // required.
    if (spaced)
        std::snprintf(out, capacity, " : [%*s]", std::max(n, 0), "");
    else
        std::snprintf(out, capacity, ":[%*s]", std::max(n, 0), "");
}

int widest_message(const int* messages, int count) {
    int widest = 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, static_cast<int>(std::strlen(core::message_text(messages[i]))));
    return widest;
}

void option_text(char* out, std::size_t capacity, const option_entry* entries, int count,
                 int value) {
    if (capacity == 0) return;
    int widest = 0;
    const char* chosen = "";
    // Runs through every entry even after a match, because the width depends on all of them; with
    // duplicate codes the last one wins.
    for (int i = 0; i < count; ++i) {
        const char* text = core::message_text(entries[i].message);
        widest = std::max(widest, static_cast<int>(std::strlen(text)));
        if (entries[i].code == value) chosen = text;
    }
    std::snprintf(out, capacity, "%-*s", widest, chosen);
}

// Counts from 0: the forms built by empty_brackets give 3 when spaced and 1 otherwise.
int bracket_position(const char* text) {
    const char* bracket = std::strchr(text, '[');
    return bracket ? static_cast<int>(bracket - text) : -1;
}

} // namespace ui
