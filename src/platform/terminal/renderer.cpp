// The frame renderer. Every cell that differs from what the terminal shows is
// written with an absolute cursor position and an absolute SGR, so the output
// never depends on the terminal's state between frames; consecutive changed
// cells share one positioning and one SGR.
#include "platform/terminal/renderer.hpp"

#include "platform/terminal/code_page_437.hpp"

namespace platform::terminal {
namespace {

constexpr const char* begin_update = "\x1b[?2026h";
constexpr const char* end_update = "\x1b[?2026l";

void append_position(std::string& out, int column, int row) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(column + 1);
    out += 'H';
}

// Where the terminal's own cursor and pen are while cells are written.
struct pen {
    int column = -1, row = -1; // -1: unknown
    int attribute = -1;        // -1: unknown
};

void write_cell(std::string& out, pen& p, int column, int row, std::uint8_t ch,
                std::uint8_t attribute, const attribute_style& style) {
    if (p.row != row || p.column != column) append_position(out, column, row);
    if (p.attribute != attribute) {
        append_attribute_sgr(out, attribute, style);
        p.attribute = attribute;
    }
    append_cp437_utf8(out, attribute_invisible(attribute, style) ? 0x20 : ch);
    // After the last column the terminal holds a pending wrap: position again.
    p.row = row;
    p.column = column + 1 < 80 ? column + 1 : -1;
}

void append_cursor(std::string& out, renderer_state& state, const video_frame& frame,
                   bool cells_written) {
    const int shape = cursor_style_for_shape(frame.cursor_start, frame.cursor_end);
    const int column = frame.cursor_column, row = frame.cursor_row;
    const bool visible = shape != 0 && column >= 0 && column < 80 && row >= 0 && row < 25;
    if (visible) {
        if (cells_written || column != state.cursor_column || row != state.cursor_row ||
            state.cursor_visible != 1) {
            append_position(out, column, row);
        }
        if (shape != state.cursor_shape) {
            out += "\x1b[";
            out += std::to_string(shape);
            out += " q";
            state.cursor_shape = shape;
        }
        if (state.cursor_visible != 1) out += "\x1b[?25h";
    } else if (state.cursor_visible != 0) {
        out += "\x1b[?25l";
    }
    state.cursor_column = column;
    state.cursor_row = row;
    state.cursor_visible = visible ? 1 : 0;
}

} // namespace

int cursor_style_for_shape(std::uint8_t start_line, std::uint8_t end_line) {
    if ((start_line & 0x20) || (start_line & 0x1F) > (end_line & 0x1F) || start_line > 15) return 0;
    return end_line - start_line >= 3 ? 2 : 4;
}

void invalidate(renderer_state& state) {
    state.shown_valid = false;
    state.cursor_shape = state.cursor_visible = -1;
    state.cursor_column = state.cursor_row = -1;
}

std::string render_frame(renderer_state& state, const video_frame& frame) {
    if (frame.page == nullptr) return {};
    const attribute_style style{state.depth, frame.monochrome, frame.blink};
    if (state.shown_valid &&
        (state.shown_monochrome != frame.monochrome || state.shown_blink != frame.blink)) {
        invalidate(state);
    }
    std::string cells;
    pen p;
    const bool full = !state.shown_valid;
    if (full) cells += "\x1b[0m\x1b[2J";
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            const int at = (row * 80 + column) * 2;
            const std::uint8_t ch = frame.page[at], attribute = frame.page[at + 1];
            if (!full && state.shown[at] == ch && state.shown[at + 1] == attribute) continue;
            write_cell(cells, p, column, row, ch, attribute, style);
            state.shown[at] = ch;
            state.shown[at + 1] = attribute;
        }
    }
    state.shown_valid = true;
    state.shown_monochrome = frame.monochrome;
    state.shown_blink = frame.blink;

    // The cursor is hidden while cells are written so that it never flickers
    // across the screen on terminals without synchronized updates.
    std::string out;
    if (!cells.empty() && state.cursor_visible != 0) {
        out += "\x1b[?25l";
        state.cursor_visible = 0;
    }
    out += cells;
    append_cursor(out, state, frame, !cells.empty());
    if (out.empty()) return {};
    return begin_update + out + end_update;
}

std::string render_size_notice(renderer_state& state, int columns, int rows) {
    invalidate(state);
    state.cursor_visible = 0;
    std::string out = begin_update;
    out += "\x1b[0m\x1b[?25l\x1b[2J\x1b[1;1H";
    out += "The terminal is too small: VORTAN needs 80 x 25, this one has ";
    out += std::to_string(columns);
    out += " x ";
    out += std::to_string(rows);
    out += ". Please enlarge the window.";
    out += end_update;
    return out;
}

} // namespace platform::terminal
