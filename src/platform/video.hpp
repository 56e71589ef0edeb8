// The PC's text-mode video: one 4096-byte page of character/attribute cells,
// the BIOS cursor and the DOS console output that lands in it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

constexpr int screen_columns = 80;
constexpr int screen_rows = 25;
constexpr std::size_t video_page_bytes = 4096; // 4000 bytes of cells, then 96 more

// The page the program reads and writes (B800h, or B000h on a monochrome adapter:
// here only the flag differs). Cell (x, y) is at y * 160 + 2 * x.
std::uint8_t* video_memory();

bool monochrome_adapter();
void set_monochrome_adapter(bool mono);

// BIOS service 10h: cursor position (page 0), cursor shape (start/end scan line;
// a start line with bit 5 set, e.g. 20h, hides it) and the blink/intensity bit.
void set_cursor_position(int column, int row);
void get_cursor_position(int& column, int& row);
void set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line);
void get_cursor_shape(std::uint8_t& start_line, std::uint8_t& end_line);
void set_blink_enabled(bool blink);
bool blink_enabled();

// Hands the page and cursor to the backend. Called by the platform whenever the
// program waits (for a key, a tick, a beep); the program itself never needs to.
void present();

// DOS console output (what printf to standard output did on the PC): while the
// terminal belongs to the program the text goes into the page at the cursor,
// with CR, LF, BS and BEL handled as DOS does; afterwards to the real stdout.
void console_write(std::string_view text);

// Resets the page to all zero bytes, cursor home, default shape (tests).
void reset_video();

} // namespace platform
