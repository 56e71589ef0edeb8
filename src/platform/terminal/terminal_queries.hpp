// Questions put to the terminal at start and before leaving.
#pragma once
#include <vector>

#include "platform/terminal/input_decoder.hpp"

namespace platform::terminal {

// Asks the terminal whether it speaks the kitty keyboard protocol: CSI ? u,
// then DA1, which every terminal answers. The answers come in with the keys
// (terminal_event::kitty_flags, then device_attrs); a kitty flags answer
// before the DA1 answer means the protocol is there. Nothing is waited for.
bool send_capability_query();
constexpr char capability_query[] = "\x1b[?u\x1b[c";

// Sends a cursor position request and throws away everything the terminal
// sends up to its answer (or the deadline), so that replies still in flight do
// not spill into the shell after we leave.
void drain_terminal_replies(int deadline_ms);

// True when bytes hold a complete cursor position report (ESC [ row ; col R).
bool contains_cursor_report(const char* bytes, std::size_t size);

} // namespace platform::terminal
