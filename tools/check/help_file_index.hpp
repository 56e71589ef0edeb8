// Reads a help file exactly as the help viewer loads it: DOS text mode, at
// most 64 000 bytes, at most 150 entries, titles cut to 40 characters, and the
// viewer's line counts (full-page counting for entries 0 and 1).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t help_text_capacity = 64000;
constexpr std::size_t help_entry_capacity = 150;
constexpr std::size_t help_title_capacity = 40;
constexpr int help_box_line_limit = 200;
constexpr int help_page_text_lines = 20; // text lines before each page separator

// The text as DOS text mode delivers it: CR LF pairs become LF, a Ctrl-Z byte
// ends the file, and only the first 64 000 bytes are kept.
std::string read_as_dos_text(const std::vector<std::uint8_t>& raw);

struct help_index_entry {
    std::string title;      // as the index holds it: at most 40 characters
    std::string full_title; // the whole title line
    std::size_t text_start; // offset of the entry's text in the text
    std::size_t text_end;   // offset of the next entry's zero byte, or of the end
    int line_count;         // the viewer's count (see above)
};

// The topic index the viewer builds in its one pass over the text.
std::vector<help_index_entry> build_help_index(const std::string& text);

// Display line count of a full page for n text lines: one page separator
// after every 20 text lines.
int full_page_line_count(int text_lines);

// The text lines of an entry, each without its line feed. A last line that is
// not ended by a line feed is included, although the viewer does not count it.
std::vector<std::string> entry_text_lines(const std::string& text, const help_index_entry& entry);
