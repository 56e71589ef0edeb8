// Turns the PC's video page into terminal output: only the cells that changed
// since the last frame (inside one synchronized update when they span more
// than one row), then the cursor.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/terminal/attribute_sgr.hpp"
#include "platform/terminal/cursor_motion.hpp"

namespace platform::terminal {

constexpr int frame_columns = 80, frame_rows = 25;
constexpr int frame_cells = frame_columns * frame_rows;

// How the PC's characters reach the terminal.
enum class glyph_set : std::uint8_t {
    utf8,           // code page 437 as Unicode
    ascii_graphics, // ASCII, the lines in DEC special graphics designated as G1
                    // (SO switches to them, SI back), for non-UTF-8 locales
};

struct renderer_state {
    colour_depth depth = colour_depth::ansi16;
    glyph_set glyphs = glyph_set::utf8;
    bool repeat_char = false; // the terminal has REP (CSI n b)
    // glyph_set::ascii_graphics: 1 after SO, 0 after SI, -1 unknown.
    int line_drawing = -1;
    // What the terminal shows now (character, attribute per cell).
    std::array<std::uint8_t, frame_cells * 2> shown{};
    bool shown_valid = false; // false: the next frame clears and redraws all
    bool shown_monochrome = false, shown_blink = true;
    // The terminal's cursor and current SGR as the bytes sent left them.
    cursor_place place;
    std::optional<rendition> pen;
    // The cursor as last sent (-1 unknown): DECSCUSR shape, visibility.
    int cursor_shape = -1, cursor_visible = -1;

    void reset() { *this = renderer_state{}; }
};

// Forces the next frame to clear the terminal and draw every cell, assuming
// nothing about the terminal's cursor and SGR.
void invalidate(renderer_state& state);

// The bytes that bring the terminal from what it shows to the frame; empty
// when nothing changed. Updates the state as if the bytes were written.
std::string render_frame(renderer_state& state, const video_frame& frame);

// The screen shown while the terminal is smaller than 80 x 25. Invalidates the
// state so that the program's screen is redrawn in full once it fits again.
std::string render_size_notice(renderer_state& state, int columns, int rows);

// The text in lines of at most columns characters, broken between words; a
// word longer than a line is cut.
std::vector<std::string> wrap_at_words(const std::string& text, int columns);

// The frame as plain text on the terminal's normal screen, for a program that
// takes over below it (the DOS shell): what the screen showed is scrolled up
// out of view, the rows above the cursor are written in the terminal's own
// colours (the frame is drawn in the PC's plain grey on black), and the
// cursor is left where the frame has it.
std::string render_handover_text(const video_frame& frame, int terminal_rows,
                                 glyph_set glyphs = glyph_set::utf8);

// DECSCUSR style for a BIOS cursor shape: 0 hidden, 2 block, 4 underline.
int cursor_style_for_shape(std::uint8_t start_line, std::uint8_t end_line);

} // namespace platform::terminal
