/*
 * Turns the raw bytes of a help file into text, then into a table of entries in a single pass: a
 * zero byte opens an entry, the first line feed ends its title, and what follows is its text.
 * Callers run read_as_dos_text first, then build_help_index, and hand both results to
 * entry_text_lines, because an entry holds offsets into that same text and not the text itself.
 */
#include "help_file_index.hpp"

namespace {

constexpr char ctrl_z = 0x1A;

// Entries 0 and 1 of a file are the ones the viewer counts as full pages.
bool counts_as_full_page(std::size_t entry_number) {
    return entry_number < 2;
}

// On a full page the separator is counted only once a line follows it: 19 gives 20, 20 gives 22
// and 41 gives 43. Other entries stay at 200 once they reach it.
int next_line_count(int count, bool full_page) {
    if (full_page) return count % 21 == help_page_text_lines ? count + 2 : count + 1;
    return count < help_box_line_limit ? count + 1 : count;
}

// An entry ends where the next one starts; a title never ended by a line feed
// leaves the entry without text.
void close_entry(help_index_entry& entry, std::size_t end, bool in_title) {
    entry.text_end = end;
    if (in_title) entry.text_start = end;
}

} // namespace

std::string read_as_dos_text(const std::vector<std::uint8_t>& raw) {
    std::string text;
    for (std::size_t i = 0; i < raw.size() && text.size() < help_text_capacity; ++i) {
        const char byte = static_cast<char>(raw[i]);
        if (byte == ctrl_z) break;
        // A dropped carriage return uses up no capacity, since the loop measures the text built so
        // far.
        if (byte == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text.push_back(byte);
    }
    return text;
}

std::vector<help_index_entry> build_help_index(const std::string& text) {
    std::vector<help_index_entry> entries;
    bool in_title = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte == '\0') {
            if (!entries.empty()) close_entry(entries.back(), i, in_title);
            // Checked after closing, so the zero byte that would open a 151st entry still marks
            // where the 150th ends.
            if (entries.size() == help_entry_capacity) break;
            entries.push_back({"", "", i + 1, text.size(), 0});
            in_title = true;
            continue;
        }
        if (entries.empty()) continue; // bytes before the first entry are ignored
        help_index_entry& entry = entries.back();
        if (in_title) {
            if (byte == '\n') {
                in_title = false;
                entry.text_start = i + 1;
                continue;
            }
            entry.full_title.push_back(byte);
            if (entry.title.size() < help_title_capacity) entry.title.push_back(byte);
        } else if (byte == '\n') {
            entry.line_count =
                next_line_count(entry.line_count, counts_as_full_page(entries.size() - 1));
        }
    }
    // An entry still open carries the text size as its provisional end. After the break above, the
    // last entry ends earlier and is left alone.
    if (!entries.empty() && entries.back().text_end == text.size()) {
        close_entry(entries.back(), text.size(), in_title);
    }
    return entries;
}

int full_page_line_count(int text_lines) {
    int count = 0;
    for (int line = 0; line < text_lines; ++line) count = next_line_count(count, true);
    return count;
}

std::vector<std::string> entry_text_lines(const std::string& text, const help_index_entry& entry) {
    std::vector<std::string> lines;
    std::size_t start = entry.text_start;
    while (start < entry.text_end) {
        const std::size_t end = text.find('\n', start);
        // The line feed found may lie in a later entry, so the last line is cut at text_end.
        if (end == std::string::npos || end >= entry.text_end) {
            lines.push_back(text.substr(start, entry.text_end - start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
