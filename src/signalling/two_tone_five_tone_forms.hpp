// What the two-tone and five-tone editors share: reading typed hertz, stepping values with Space
// and Shift+Space, and composing an editor over the screen it was opened on.
#pragma once
#include <cstddef>
#include <cstdint>

namespace signalling {

// The decimal number at the start of text (leading spaces skipped, one full
// stop), independent of the host's locale; 0 when there is none.
double read_hertz(const char* text);

// Command 2 steps forward, -12 backward; other commands leave the value. Past
// hi comes lo and before lo comes hi; a step that would overshoot stops at the
// bound first. A value outside lo..hi steps to lo (forward) or hi (backward).
int step_wrapping(int value, int lo, int hi, int step, int command);

// As step_wrapping with an extra value off between hi and lo.
int step_wrapping_with_off(int value, int lo, int hi, int off, int command);

// The next (command 2) or previous (-12) value of a cycle; a value that is not
// in the cycle becomes stranger_result. Other commands leave the value.
int step_in_cycle(int value, const int* cycle, int count, int command, int stranger_result);

bool is_step_command(int command); // Space/F2 or Shift+Space/Shift+F2
bool closes_editor(int command);   // Esc or a lone Alt

// Starts the picture of an editor: the screen it was opened on (saved in
// under_window) copied into a freshly saved draw_window.
void begin_editor_picture(int draw_window, int under_window);

// Cuts trailing spaces off text.
void trim_trailing_spaces(char* text);

// The text of an image field of length bytes: the characters up to the first
// 0xFF (or zero byte); out holds length + 1 bytes.
void read_image_text(std::size_t offset, std::size_t length, char* out);

// A typed text written into an image field of length bytes: positions after
// its end (and its zero bytes) become 0xFF.
void write_image_text(std::size_t offset, std::size_t length, const char* text);

} // namespace signalling
