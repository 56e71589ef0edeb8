// The terminal backend: the program's screen and keyboard in a real terminal.
//
// Keys. Legacy terminals (xterm, tmux, VTE, the Linux console) report Shift,
// Ctrl and Alt only together with a key; the backend then plays the modifier
// down before the key and up after it, exactly as a PC keyboard would have
// sent them. Terminals that speak the kitty keyboard protocol (kitty, foot,
// WezTerm, Ghostty, Alacritty, iTerm2 ...) report the modifier keys
// themselves, so Shift held, Ctrl released and a lone Alt work as on the PC.
// The Linux console is asked for its shift state while the program waits, so
// the lone Alt works there too.
//
// Gestures where a terminal cannot report a lone Alt:
//   Ctrl+Space   stands for Alt pressed and released alone (opens the menu bar).
//   Esc Esc      (within 50 ms) is Alt+Esc, as meta terminals send it.
// A lone Esc is told from the start of a sequence by a 50 ms pause. Legacy
// terminals send Shift+Space as a plain space: use Shift+F2 there. A line feed
// (Ctrl+Enter on some terminals) is Ctrl+Enter.
//
// Colours: the VGA palette in 24-bit colour when COLORTERM is "truecolor" or
// "24bit"; its nearest fixed colours of 256 when TERM ends in "-256color" or
// the terminfo entry has 256 colours or more; else the 16 ANSI colours (whose
// shades the user's palette decides). A monochrome adapter (NO_COLOR or
// VORTAN_MONOCHROME, see platform/equipment.hpp) is drawn with bold,
// underline and reverse.
#pragma once

namespace platform::terminal {

// Takes over the terminal on standard input/output: raw mode, the alternate
// screen, kitty protocol detection, signal handlers; installs the backend.
// False (and nothing changed) when standard input or output is not a terminal.
bool open_terminal();

// Gives the terminal back as it was; safe to call twice, and at any time after
// open_terminal (also from the hang-up handler).
void close_terminal();

// The terminal hung up (SIGHUP, end of input, read errors), or the program was
// asked to end (SIGTERM, SIGINT). The handler runs in the program's own context,
// from the backend's wait; it should save what must be saved and end the
// program (see hold_ending_signals in terminal_signals.hpp). A handler that
// returns instead is called again at the next wait (an open edit may finish
// first). The default restores the terminal and exits with 128 + the signal.
using hangup_handler = void (*)();
void set_hangup_handler(hangup_handler handler);
// The signal that asked for the end (SIGHUP for a lost terminal), 0 if none.
int hangup_signal();

// What the session found out (for the key-test tool).
bool kitty_protocol_active();
bool linux_console();

} // namespace platform::terminal
