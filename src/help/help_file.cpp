/*
 * Finds the help file that holds a topic, reads it into the shared help buffer and indexes its
 * entries. load_help_file has to succeed before loaded_entry can find a topic of that file, and it
 * reads again when another file is needed or a reload is asked for. The index keeps titles and
 * offsets into the buffer, so entries are good as long as that text stays loaded. Single lines are
 * found by counting line feeds from the start of an entry.
 */
#include "help/help_file.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "help/help_buffer.hpp"
#include "help/help_windows.hpp"
#include "platform/dos.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace help {
namespace {

constexpr std::uint8_t text_file_end = 0x1A; // Ctrl-Z

// First topic of each file 2-6; topics below 2 are in file 1.
struct file_range {
    int first_topic;
    int file;
};
// Ordered from the highest first topic down, because the lookup takes the first range that starts
// at or below the topic. Topic 200 passes 300 and stops at 180, which gives file 5, entry 20.
constexpr file_range file_ranges[] = {
    {300, 6}, {180, 5}, {100, 4}, {50, 3}, {2, 2},
};

// The one pass over the text: a zero byte starts an entry, the title runs to
// the line feed, then each line feed counts a line.
struct index_builder {
    topic_index& index;
    // True from the zero byte that starts an entry until the line feed that ends its title.
    bool in_title = false;

    topic_entry* current() {
        return index.entry_count ? &index.entries[static_cast<std::size_t>(index.entry_count - 1)]
                                 : nullptr;
    }

    // An entry whose title never ended has no text: its text starts where
    // the entry ends.
    void close_entry(std::size_t end) {
        if (topic_entry* entry = current(); entry && in_title)
            entry->text = static_cast<std::uint32_t>(end);
        in_title = false;
    }

    // False when a 151st entry would start: reading stops there.
    bool start_entry(std::size_t position) {
        // The previous entry must be closed before the count goes up, since current() would then
        // return the new one.
        close_entry(position);
        if (index.entry_count == max_entries) return false;
        topic_entry& entry = index.entries[static_cast<std::size_t>(index.entry_count++)];
        entry = topic_entry{};
        entry.text = static_cast<std::uint32_t>(position + 1);
        in_title = true;
        return true;
    }

    void title_byte(topic_entry& entry, char byte, std::size_t position) {
        if (byte == '\n') {
            entry.text = static_cast<std::uint32_t>(position + 1);
            in_title = false;
            return;
        }
        // A new entry's title is all zeros, so strlen gives the length so far. Characters past the
        // limit are dropped, but the line feed after them still ends the title.
        const std::size_t length = std::strlen(entry.title.data());
        if (length < max_title_length) entry.title[length] = byte;
    }

    void count_line(topic_entry& entry) {
        if (index.entry_count <= full_page_entries) {
            // One separator line after every 20 text lines of a full page.
            const bool separator_next = entry.line_count % page_display_lines == page_text_lines;
            // The separator is counted together with the text line that follows it: 20 text lines
            // count as 20, the 21st makes 22. A text that ends exactly at a page end thus gets no
            // extra page.
            entry.line_count += separator_next ? 2 : 1;
        } else if (entry.line_count < box_line_limit) {
            ++entry.line_count;
        }
    }

    bool byte(char byte, std::size_t position) {
        if (byte == '\0') return start_entry(position);
        topic_entry* entry = current();
        if (!entry) return true; // before the first entry
        if (in_title)
            title_byte(*entry, byte, position);
        else if (byte == '\n')
            count_line(*entry);
        return true;
    }
};

std::string help_file_path(int file) {
    const auto& dir = core::program.program_dir;
    // strnlen stops at the end of the array, so a name that fills it without a terminator is still
    // read within bounds.
    std::string path(dir.data(), strnlen(dir.data(), dir.size()));
    if (path.size() > 3) path += '\\';
    const auto& name = core::program.help_file_names[static_cast<std::size_t>(file - 1)];
    return path + std::string(name.data(), strnlen(name.data(), name.size()));
}

// Reads the open file in DOS text mode into the help buffer; the bytes kept.
std::size_t read_text(int handle, char* buffer) {
    std::size_t size = 0;
    // Both flags live across chunks: a CR as the last byte of one chunk still joins an LF at the
    // start of the next.
    bool pending_cr = false, ended = false;
    std::uint8_t chunk[512];
    while (!ended && size < help_text_capacity) {
        const long got = platform::dos_read(handle, chunk, sizeof chunk);
        // End of file and a read error both stop the loop; the caller tells them apart by
        // critical_error.
        if (got <= 0) break;
        size += convert_dos_text(chunk, static_cast<std::size_t>(got), buffer + size,
                                 help_text_capacity - size, pending_cr, ended);
    }
    // A CR at the very end has no next byte to settle it, so it is kept here. After a Ctrl-Z the
    // conversion has done this already.
    if (pending_cr && !ended && size < help_text_capacity) buffer[size++] = '\r';
    return size;
}

// Shows a failure of the load and waits for a key; 1.
int report_failure(bool critical) {
    if (critical)
        ui::critical_error_box(core::program.critical_error);
    else
        ui::error_box(ui::box_message::file_missing);
    ui::wait_key();
    // Cleared after the box has used the code, so the error does not carry over into later work.
    core::program.critical_error = 0;
    return 1;
}

// Opens and reads the file; 0 when it holds text, else 1 (shown).
int read_help_file(int file) {
    char* buffer = help::help_buffer.text.get();
    if (!buffer) return report_failure(false);
    // Cleared before the open, so that the tests below see errors of this load and not an earlier
    // one.
    core::program.critical_error = 0;
    const int handle = platform::dos_open(help_file_path(file), platform::open_mode::read);
    if (core::program.critical_error) {
        if (handle >= 0) platform::dos_close(handle);
        return report_failure(true);
    }
    if (handle < 0) return report_failure(false);
    const std::size_t size = read_text(handle, buffer);
    platform::dos_close(handle);
    // Tested after the close, so the handle is released on this path too, and text cut short by an
    // error is not indexed.
    if (core::program.critical_error) return report_failure(true);
    if (size == 0) return report_failure(false);
    index_loaded_text(size);
    return 0;
}

const char* loaded_text() {
    return help::help_buffer.text.get();
}

} // namespace

topic_place place_of_topic(int topic, int context) {
    // Here the topic number itself is the entry in file 1. Otherwise entries count from the start
    // of the range: topic 120 is entry 20 of file 4. A negative topic passes through and is
    // refused by loaded_entry.
    if (context == help_menu_context || topic < 2) return {1, topic};
    for (const file_range& range : file_ranges)
        if (topic >= range.first_topic) return {range.file, topic - range.first_topic};
    return {1, topic};
}

std::size_t convert_dos_text(const std::uint8_t* raw, std::size_t count, char* out,
                             std::size_t capacity, bool& pending_cr, bool& ended) {
    // CR LF becomes LF and a lone CR stays, so a CR is held back in pending_cr until the next byte
    // decides.
    std::size_t written = 0;
    for (std::size_t i = 0; i < count && written < capacity; ++i) {
        const std::uint8_t byte = raw[i];
        if (byte == text_file_end) {
            if (pending_cr) out[written++] = '\r'; // a lone CR before the end stays
            pending_cr = false;
            ended = true;
            break;
        }
        if (pending_cr) {
            pending_cr = false;
            if (byte != '\n') {
                out[written++] = '\r';
                // The loop test promises room for one byte, and the held CR may just have used it.
                if (written == capacity) break;
            }
        }
        if (byte == '\r') {
            pending_cr = true;
            continue;
        }
        out[written++] = static_cast<char>(byte);
    }
    return written;
}

void build_topic_index(const char* text, std::size_t size, topic_index& index) {
    index = topic_index{};
    index_builder builder{index};
    std::size_t position = 0;
    for (; position < size; ++position)
        if (!builder.byte(text[position], position)) break;
    // Ends a title that the text broke off. After a stop at the entry limit the last entry is
    // already closed and this changes nothing.
    builder.close_entry(position);
}

void index_loaded_text(std::size_t size) {
    const char* text = loaded_text();
    // Without a buffer the size is 0, so the index stays empty and the null pointer is not read.
    help_file.text_size = text ? std::min(size, help_text_capacity) : 0;
    build_topic_index(text, help_file.text_size, help_file.index);
}

int load_help_file() {
    const topic_place place = place_of_topic(core::program.help_topic, core::program.help_context);
    if (place.file == help_file.loaded_file && !help_file.reload) return 0;
    ui::save_window(load_notice_window);
    ui::notice_box(loading_message_1, loading_message_2);
    // The old index points into the buffer that is about to be overwritten, so it is dropped
    // before the read. If the read fails, loaded_file stays 0 and reload stays true, and the next
    // call tries again.
    help_file.index = topic_index{};
    help_file.text_size = 0;
    help_file.loaded_file = 0;
    help_file.reload = true;
    const int result = read_help_file(place.file);
    ui::show_window(load_notice_window);
    if (result != 0) return result;
    help_file.loaded_file = place.file;
    help_file.reload = false;
    return 0;
}

const topic_entry* loaded_entry(int topic, int context) {
    const topic_place place = place_of_topic(topic, context);
    // An index that belongs to another file would name the wrong entry, so the file is compared
    // before the entry number. The pointer returned refers to the shared index and does not
    // outlast the next load.
    if (place.file != help_file.loaded_file || place.entry < 0 ||
        place.entry >= help_file.index.entry_count)
        return nullptr;
    return &help_file.index.entries[static_cast<std::size_t>(place.entry)];
}

std::string_view entry_text(const topic_entry& entry) {
    const char* text = loaded_text();
    if (!text || entry.text >= help_file.text_size) return {};
    const std::string_view rest(text + entry.text, help_file.text_size - entry.text);
    // The next entry's zero byte ends the text; for the last entry find gives npos and the rest is
    // taken whole.
    return rest.substr(0, rest.find('\0'));
}

void entry_text_line(const topic_entry& entry, int line, char* out, std::size_t capacity) {
    if (capacity == 0) return;
    out[0] = '\0';
    if (line < 0) return;
    std::string_view text = entry_text(entry);
    for (int skipped = 0; skipped < line; ++skipped) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return; // the entry has fewer lines
        text.remove_prefix(end + 1);
    }
    // The line ends at its line feed, at the end of the text or where the buffer is full. With no
    // line feed left, npos is the largest value and drops out of the minimum.
    const std::size_t length = std::min({text.find('\n'), text.size(), capacity - 1});
    if (length > 0) std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

int entry_text_lines(const topic_entry& entry) {
    const std::string_view text = entry_text(entry);
    // Counts text lines without the page separators that line_count includes; a last line without
    // a line feed is not counted.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace help
