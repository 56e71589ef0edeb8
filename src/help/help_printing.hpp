// Printing of a help topic on the first parallel printer: the ready check,
// the pages (a header block with the date line, then up to 54 text lines and a
// form feed) and the dialog of F5 on a full page. The status the printer gives
// back for each byte is not examined, so a printer that fails in the middle of
// a topic never stops the program.
#pragma once
#include <cstddef>
#include <string_view>

namespace help {

constexpr int page_lines = 55; // loop steps per page: the header step and 54 lines
constexpr std::size_t date_line_size = 48;

// Messages of the page header and the dialog.
namespace print_message {
constexpr int program_title = 613;
constexpr int page = 612;
constexpr int question = 536;
constexpr int offline = 108;
constexpr int printing_1 = 537;
constexpr int printing_2 = 538;
constexpr int finished = 109;
} // namespace print_message

// Not busy and no I/O error.
bool printer_is_ready();

// n spaces, then the text up to its first zero byte or line feed, then the
// line end when asked. Returns the offset in text just after that line feed
// (the end of text when there is none).
std::size_t print_line(std::string_view text, int spaces, bool line_end);
void print_line_end(); // line feed, then carriage return
void print_form_feed();

// "%s %d %d    %2d:%02d %s": month text, day, year, 12-hour clock, AM/PM.
void format_date_line(char* out, std::size_t capacity, int year, int month, int day, int hour,
                      int minute);
void print_date_line();
void print_page_header(int page);

// The title and every text line of a topic of the loaded help file.
void print_topic(int topic);

// F5 on a full page: asks, checks the printer (retry question while it is not
// ready), prints with a notice and reports the end. The screen is saved into
// window and restored. Returns 0 when the user left with Esc, else 1000.
int run_print_dialog(int window, int topic);

} // namespace help
