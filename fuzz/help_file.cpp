// Feeds arbitrary bytes to the help file loader as it reads a file: DOS text
// conversion in chunks into the help buffer, the index pass, and every text
// line of every entry as the views and the printout take them. Nothing may be
// read or written outside the buffer, titles stay within 40 characters and
// the line counts within their limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "help/help_buffer.hpp"
#include "help/help_file.hpp"

namespace {

constexpr std::size_t chunk_size = 512; // as the loader reads

void check_entry(const help::topic_entry& entry, int number) {
    if (std::strlen(entry.title.data()) > help::max_title_length) std::abort();
    if (entry.text > help::help_file.text_size) std::abort();
    if (entry.line_count < 0) std::abort();
    if (number >= help::full_page_entries && entry.line_count > help::box_line_limit) std::abort();
    const int lines = help::entry_text_lines(entry);
    char line[80];
    for (int k = -1; k <= lines && k < 300; ++k) {
        help::entry_text_line(entry, k, line, sizeof line);
        if (std::strlen(line) >= sizeof line) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!help::help_buffer.text && help::allocate_help_buffer() != 0) return 0;
    char* buffer = help::help_buffer.text.get();
    std::memset(buffer, 0x55, help::help_buffer_size); // no zero byte left from a previous run
    std::size_t kept = 0;
    bool pending_cr = false, ended = false;
    for (std::size_t at = 0; at < size && !ended && kept < help::help_text_capacity;
         at += chunk_size) {
        const std::size_t count = size - at < chunk_size ? size - at : chunk_size;
        kept += help::convert_dos_text(data + at, count, buffer + kept,
                                       help::help_text_capacity - kept, pending_cr, ended);
    }
    help::help_file.reset();
    help::index_loaded_text(kept);
    const help::topic_index& index = help::help_file.index;
    if (index.entry_count < 0 || index.entry_count > help::max_entries) std::abort();
    for (int e = 0; e < index.entry_count; ++e)
        check_entry(index.entries[static_cast<std::size_t>(e)], e);
    return 0;
}
