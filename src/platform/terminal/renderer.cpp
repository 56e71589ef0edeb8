// The frame renderer. It diffs the frame against what the terminal shows and
// sends the fewest bytes it can find for the changed cells: the cheapest
// cursor move (or rewriting a few unchanged cells when that is shorter), SGR
// changes only for the parts of the rendition that change, and erasing for
// runs of blanks (EL to the end of the line, ECH inside it, a clear of the
// whole screen in its commonest blank for a full redraw), REP for runs of one
// character where the terminal has it. Erasing fills with the current
// background, which every terminal of today does. Only frames that change
// more than one row are wrapped in a synchronized update: a change within one
// row reaches the terminal in one write and cannot tear.
#include "platform/terminal/renderer.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal/code_page_437.hpp"
#include "platform/terminal/code_page_ascii.hpp"

namespace platform::terminal {
namespace {

constexpr const char* begin_update = "\x1b[?2026h";
constexpr char shift_out = '\x0e', shift_in = '\x0f';
constexpr const char* end_update = "\x1b[?2026l";

// Changed cells a blank run must hold before EL, or ECH plus the move past the
// run, is shorter than writing them.
constexpr int erase_line_threshold = 3;
constexpr int erase_move_allowance = 5;
// A cursor move is at most 8 bytes ("\x1b[25;80H"): longer gaps never pay.
constexpr int longest_rewritten_gap = 8;
// Frames up to this size fit in one packet of a remote link.
constexpr std::size_t hide_cursor_above_bytes = 512;

class frame_writer {
  public:
    frame_writer(renderer_state& state, const video_frame& frame)
        : state_(state), frame_(frame), style_{state.depth, frame.monochrome, frame.blink} {}

    std::string& out() { return out_; }

    void clear_screen() {
        changed_rows_ = frame_rows; // the whole screen changes at once
        const int attribute = commonest_erasable_blank();
        if (attribute < 0) {
            out_ += "\x1b[0m\x1b[2J";
            state_.pen = rendition{};
            redraw_all_ = true;
            return;
        }
        set_pen(rendition_for(static_cast<std::uint8_t>(attribute), style_));
        out_ += "\x1b[2J";
        for (int i = 0; i < frame_cells; ++i) {
            state_.shown[i * 2] = ' ';
            state_.shown[i * 2 + 1] = static_cast<std::uint8_t>(attribute);
        }
    }

    int changed_rows() const { return changed_rows_; }

    void draw_row(int row) {
        // Most rows of most frames are unchanged: one comparison skips them,
        // which keeps a frame that changed nothing (the clock's idle polls)
        // nearly free.
        const int start = at(0, row);
        if (!redraw_all_ &&
            std::memcmp(&state_.shown[start], &frame_.page[start], frame_columns * 2) == 0)
            return;
        ++changed_rows_;
        int column = 0;
        while (column < frame_columns) {
            if (!changed(column, row)) {
                ++column;
                continue;
            }
            move_to(column, row);
            const int erased = erase_blank_run(column, row);
            if (erased > 0) {
                column += erased;
                continue;
            }
            column += write_cell(column, row);
        }
    }

  private:
    static int at(int column, int row) { return (row * frame_columns + column) * 2; }
    std::uint8_t attribute(int column, int row) const { return frame_.page[at(column, row) + 1]; }
    std::uint8_t glyph(int column, int row) const {
        const std::uint8_t a = attribute(column, row);
        return attribute_invisible(a, style_) ? 0x20 : frame_.page[at(column, row)];
    }
    // Renditions by attribute, worked out once per frame as cells need them.
    const rendition& rendition_at(int column, int row) {
        const std::uint8_t a = attribute(column, row);
        if (!rendition_known_[a]) {
            renditions_[a] = rendition_for(a, style_);
            rendition_known_[a] = true;
        }
        return renditions_[a];
    }
    bool blank(int column, int row) const {
        const std::uint8_t g = glyph(column, row);
        return g == 0x20 || g == 0x00;
    }
    bool changed(int column, int row) const {
        const int i = at(column, row);
        return redraw_all_ || state_.shown[i] != frame_.page[i] ||
               state_.shown[i + 1] != frame_.page[i + 1];
    }
    void mark_shown(int column, int row) {
        const int i = at(column, row);
        state_.shown[i] = frame_.page[i];
        state_.shown[i + 1] = frame_.page[i + 1];
    }

    int commonest_erasable_blank() {
        std::array<int, 256> counts{};
        for (int row = 0; row < frame_rows; ++row)
            for (int column = 0; column < frame_columns; ++column)
                if (blank(column, row) && rendition_at(column, row).erasable())
                    ++counts[attribute(column, row)];
        int best = -1;
        for (int a = 0; a < 256; ++a)
            if (counts[a] > 0 && (best < 0 || counts[a] > counts[best])) best = a;
        return best;
    }

    static bool same_blank(const rendition& a, const rendition& b) {
        return a.background == b.background && a.reverse == b.reverse && a.underline == b.underline;
    }
    // A blank shows only its background: the pen need not change for it when
    // it already paints that background the same way.
    bool pen_paints_blank(const rendition& r) const {
        return state_.pen && same_blank(*state_.pen, r);
    }
    void set_pen_for_blank(const rendition& r) {
        if (!pen_paints_blank(r)) set_pen(r);
    }

    void set_pen(const rendition& r) {
        append_rendition_change(out_, state_.pen ? &*state_.pen : nullptr, r);
        state_.pen = r;
    }

    // The unchanged cells between the cursor and the column, when they show
    // in the current pen and writing them again is shorter than moving.
    bool rewrite_gap(int column, int row, std::size_t move_bytes) {
        const cursor_place& p = state_.place;
        if (!state_.pen || p.row != row || p.column < 0 || p.column >= column ||
            column - p.column > longest_rewritten_gap)
            return false;
        std::string gap;
        int line_drawing = state_.line_drawing;
        for (int c = p.column; c < column; ++c) {
            const rendition r = rendition_at(c, row);
            if (r != *state_.pen && !(blank(c, row) && pen_paints_blank(r))) return false;
            append_glyph(gap, glyph(c, row), line_drawing);
        }
        if (gap.size() >= move_bytes) return false;
        out_ += gap;
        state_.line_drawing = line_drawing;
        return true;
    }

    void move_to(int column, int row) {
        std::string move;
        append_cursor_move(move, state_.place, column, row);
        if (move.empty()) return;
        if (!rewrite_gap(column, row, move.size())) out_ += move;
        state_.place = {column, row};
    }

    // At the cursor: a run of blanks in one erasable rendition, erased instead
    // of written when that is shorter. Returns the cells it covered (0: none).
    int erase_blank_run(int column, int row) {
        // Within a run found too short, every later start is too short too:
        // it holds at least one changed cell fewer, and its ECH is at most
        // one byte shorter.
        if (row == rejected_run_row_ && column < rejected_run_end_) return 0;
        if (!blank(column, row)) return 0;
        const rendition r = rendition_at(column, row);
        if (r.reverse || r.underline) return 0;
        int end = column, changed_cells = 0;
        while (end < frame_columns && blank(end, row) && same_blank(rendition_at(end, row), r)) {
            if (changed(end, row)) ++changed_cells;
            ++end;
        }
        const int run = end - column;
        std::string erase;
        if (end == frame_columns && changed_cells >= erase_line_threshold) {
            erase = "\x1b[K";
        } else {
            erase = "\x1b[" + std::to_string(run) + 'X';
            if (changed_cells < static_cast<int>(erase.size()) + erase_move_allowance) {
                rejected_run_row_ = row;
                rejected_run_end_ = end;
                return 0;
            }
        }
        if (state_.pen && (state_.pen->reverse || state_.pen->underline)) set_pen(r);
        set_pen_for_blank(r);
        out_ += erase;
        for (int c = column; c < end; ++c) mark_shown(c, row);
        return run;
    }

    // Writes the cell at the cursor, and the copies of it that follow when
    // REP repeats them in fewer bytes. Returns the cells written.
    int write_cell(int column, int row) {
        if (blank(column, row))
            set_pen_for_blank(rendition_at(column, row));
        else
            set_pen(rendition_at(column, row));
        const std::size_t before = out_.size();
        append_glyph(out_, glyph(column, row), state_.line_drawing);
        const std::size_t glyph_bytes = out_.size() - before;
        mark_shown(column, row);
        int end = column + 1;
        if (state_.repeat_char) {
            const int copies = repeated_copies(column, row);
            const std::string repeat = "\x1b[" + std::to_string(copies) + 'b';
            if (copies > 0 && repeat.size() < glyph_bytes * static_cast<std::size_t>(copies)) {
                out_ += repeat;
                for (int c = column + 1; c <= column + copies; ++c) mark_shown(c, row);
                end += copies;
            }
        }
        // After the last column the terminal holds a pending wrap.
        state_.place.column = end < frame_columns ? end : cursor_place::pending_wrap;
        return end - column;
    }

    // The cells after the column that show the same glyph in the same
    // attribute, up to the last changed one of them.
    int repeated_copies(int column, int row) const {
        const int i = at(column, row);
        int copies = 0;
        for (int c = column + 1; c < frame_columns; ++c) {
            const int j = at(c, row);
            if (frame_.page[j] != frame_.page[i] || frame_.page[j + 1] != frame_.page[i + 1]) break;
            if (changed(c, row)) copies = c - column;
        }
        // A repeat that leaves the cursor on the last column puts libvterm
        // (and the terminals built on it) into its pending wrap, so the next
        // glyph lands on the next row: stop one cell short of that.
        if (column + copies == frame_columns - 2) --copies;
        return copies;
    }

    // One character in the glyph set, switching between ASCII and the line
    // graphics only where the character differs between them (5Fh-7Eh).
    void append_glyph(std::string& out, std::uint8_t byte, int& line_drawing) const {
        if (state_.glyphs == glyph_set::utf8) {
            append_cp437_utf8(out, byte);
            return;
        }
        if (const char line = cp437_line_drawing(byte)) {
            if (line_drawing != 1) out += shift_out;
            line_drawing = 1;
            out += line;
            return;
        }
        const char ascii = cp437_ascii(byte);
        if (line_drawing != 0 && ascii >= 0x5F && ascii <= 0x7E) {
            out += shift_in;
            line_drawing = 0;
        }
        out += ascii;
    }

    renderer_state& state_;
    const video_frame& frame_;
    const attribute_style style_;
    std::string out_;
    bool redraw_all_ = false;
    int changed_rows_ = 0;
    std::array<rendition, 256> renditions_{};
    std::array<bool, 256> rendition_known_{};
    int rejected_run_row_ = -1, rejected_run_end_ = 0;
};

void append_cursor(std::string& out, renderer_state& state, const video_frame& frame) {
    const int shape = cursor_style_for_shape(frame.cursor_start, frame.cursor_end);
    const int column = frame.cursor_column, row = frame.cursor_row;
    const bool visible =
        shape != 0 && column >= 0 && column < frame_columns && row >= 0 && row < frame_rows;
    if (visible) {
        append_cursor_move(out, state.place, column, row);
        state.place = {column, row};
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
    state.cursor_visible = visible ? 1 : 0;
}

} // namespace

int cursor_style_for_shape(std::uint8_t start_line, std::uint8_t end_line) {
    if ((start_line & 0x20) || (start_line & 0x1F) > (end_line & 0x1F) || start_line > 15) return 0;
    return end_line - start_line >= 3 ? 2 : 4;
}

void invalidate(renderer_state& state) {
    state.shown_valid = false;
    state.line_drawing = -1;
    state.cursor_shape = state.cursor_visible = -1;
    state.place = {};
    state.pen.reset();
}

std::string render_frame(renderer_state& state, const video_frame& frame) {
    if (frame.page == nullptr) return {};
    if (state.shown_valid &&
        (state.shown_monochrome != frame.monochrome || state.shown_blink != frame.blink)) {
        invalidate(state);
    }
    frame_writer writer(state, frame);
    if (!state.shown_valid) writer.clear_screen();
    for (int row = 0; row < frame_rows; ++row) writer.draw_row(row);
    state.shown_valid = true;
    state.shown_monochrome = frame.monochrome;
    state.shown_blink = frame.blink;

    // On terminals without synchronized updates a large frame arrives over a
    // slow link in pieces: the cursor is hidden meanwhile so that it does not
    // flicker across the screen. A small one arrives at once.
    const std::string& cells = writer.out();
    std::string out;
    if (cells.size() > hide_cursor_above_bytes && state.cursor_visible != 0) {
        out += "\x1b[?25l";
        state.cursor_visible = 0;
    }
    out += cells;
    append_cursor(out, state, frame);
    if (out.empty() || writer.changed_rows() <= 1) return out;
    return begin_update + out + end_update;
}

std::string render_handover_text(const video_frame& frame, int terminal_rows, glyph_set glyphs) {
    if (frame.page == nullptr) return {};
    const int rows = terminal_rows > 0 ? terminal_rows : frame_rows;
    std::string out = "\x1b[0m\x1b[" + std::to_string(rows) + ";1H";
    out.append(static_cast<std::size_t>(rows), '\n');
    out += "\x1b[H";
    const int text_rows = std::min(frame.cursor_row, frame_rows);
    for (int row = 0; row < text_rows; ++row) {
        const std::uint8_t* cells = frame.page + row * frame_columns * 2;
        int end = frame_columns;
        while (end > 0 && (cells[(end - 1) * 2] == 0 || cells[(end - 1) * 2] == ' ')) --end;
        for (int column = 0; column < end; ++column) {
            if (glyphs == glyph_set::utf8)
                append_cp437_utf8(out, cells[column * 2]);
            else
                out += cp437_ascii(cells[column * 2]);
        }
        out += "\r\n";
    }
    out += "\x1b[" + std::to_string(text_rows + 1) + ";" +
           std::to_string(std::clamp(frame.cursor_column, 0, frame_columns - 1) + 1) + "H";
    return out;
}

std::vector<std::string> wrap_at_words(const std::string& text, int columns) {
    const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : 1;
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        std::string word = text.substr(start, end - start);
        at = end;
        if (!line.empty() && line.size() + 1 + word.size() <= width) {
            line += ' ' + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        // A word wider than the terminal is cut where the line ends.
        for (; word.size() > width; word.erase(0, width)) lines.push_back(word.substr(0, width));
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string render_size_notice(renderer_state& state, int columns, int rows) {
    invalidate(state);
    state.cursor_visible = 0;
    std::string out = begin_update;
    if (state.glyphs == glyph_set::ascii_graphics) out += shift_in;
    out += "\x1b[0m\x1b[?25l\x1b[2J";
    const std::string notice = "The terminal is too small: VORTAN needs 80 x 25, this one has " +
                               std::to_string(columns) + " x " + std::to_string(rows) +
                               ". Please enlarge the window.";
    const std::vector<std::string> lines = wrap_at_words(notice, columns);
    // Each line placed by itself, so that no line relies on the terminal's wrap.
    for (std::size_t row = 0; row < lines.size(); ++row)
        out += "\x1b[" + std::to_string(row + 1) + ";1H" + lines[row];
    out += end_update;
    return out;
}

} // namespace platform::terminal
