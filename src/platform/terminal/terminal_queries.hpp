// Questions put to the terminal at start and before leaving.
#pragma once
#include <vector>

#include "platform/terminal/input_decoder.hpp"

namespace platform::terminal {

// Sends CSI ? u and DA1, reads until the DA1 answer (or the deadline). True when
// a kitty flags answer came first. Keys typed meanwhile are kept in typed.
bool detect_kitty_protocol(input_decoder& decoder, std::vector<terminal_event>& typed,
                           int deadline_ms);

// Sends a cursor position request and throws away everything the terminal
// sends up to its answer (or the deadline), so that replies still in flight do
// not spill into the shell after we leave.
void drain_terminal_replies(int deadline_ms);

// True when bytes hold a complete cursor position report (ESC [ row ; col R).
bool contains_cursor_report(const char* bytes, std::size_t size);

} // namespace platform::terminal
