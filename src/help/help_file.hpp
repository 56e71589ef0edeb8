// The help files VORTAN_1.HLP ... VORTAN_6.HLP: which file holds a topic, the
// loading of one file into the help buffer of start-up, and the topic index
// built in one pass over its text.
//
// File format: a DOS text file (CR LF reads as LF, Ctrl-Z ends it) of which at
// most 64 000 bytes are used. A zero byte starts an entry; the rest of that
// line is its title, the lines that follow (each ended by a line feed) are its
// text, up to the next zero byte. Bytes before the first zero byte are ignored.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace help {

constexpr int help_file_count = 6;
constexpr std::size_t help_text_capacity = 64000;
constexpr int max_entries = 150;
constexpr int max_title_length = 40;
constexpr int box_line_limit = 200;       // text lines an entry shows in the topic box
constexpr int page_display_lines = 21;    // display lines of a full page
constexpr int page_text_lines = 20;       // text lines before each page separator
constexpr int full_page_entries = 2;      // entries 0 and 1 of a file count full pages
constexpr std::int16_t list_topic = 1000; // help_topic that asks for the list
constexpr std::int16_t help_menu_context = 15;

// Messages of the load notice.
constexpr int loading_message_1 = 534;
constexpr int loading_message_2 = 535;

struct topic_entry {
    std::array<char, max_title_length + 1> title{};
    std::uint32_t text = 0; // offset of the entry's text in the buffer
    // Display lines of the full page (entries 0 and 1) or text lines, at most
    // 200 (every other entry).
    int line_count = 0;
};

struct topic_index {
    std::array<topic_entry, max_entries> entries{};
    int entry_count = 0;
};

struct help_file_state {
    topic_index index;
    std::size_t text_size = 0; // bytes of the buffer that hold the loaded text
    int loaded_file = 0;       // 1-6, 0 = none
    bool reload = true;        // the next use reads the file again

    void reset() { *this = help_file_state{}; }
};

inline help_file_state help_file;

struct topic_place {
    int file;  // 1-6
    int entry; // in that file; negative numbers name no entry
};

// The file and entry of a topic; in the Help menu's context every topic is an
// entry of file 1.
topic_place place_of_topic(int topic, int context);

// Builds the index of a text already in DOS text form (the loader's pass).
void build_topic_index(const char* text, std::size_t size, topic_index& index);

// DOS text mode: converts raw file bytes into text, keeping at most capacity
// bytes. `pending_cr` carries a CR at the end of one chunk into the next call.
// Returns the bytes written; sets `ended` when a Ctrl-Z was met.
std::size_t convert_dos_text(const std::uint8_t* raw, std::size_t count, char* out,
                             std::size_t capacity, bool& pending_cr, bool& ended);

// Takes the first size bytes of the help buffer (already in DOS text form) as
// the loaded text and builds its index.
void index_loaded_text(std::size_t size);

// Loads the file of core::program.help_topic (and help_context) unless it is
// already in memory: 0 when it is ready, else 1 after the failure was shown.
int load_help_file();

// The entry of the loaded file for a topic, or null when the file has none.
const topic_entry* loaded_entry(int topic, int context);

// The text of an entry in the loaded file: from its start up to the next
// entry or the end of the text.
std::string_view entry_text(const topic_entry& entry);

// Copies text line `line` (0-based) of an entry into out, without its line
// feed, cut to capacity - 1 characters; an empty text when the entry has no
// such line. Never reads past the loaded text.
void entry_text_line(const topic_entry& entry, int line, char* out, std::size_t capacity);

// The number of line-feed-ended text lines of an entry (no page separators).
int entry_text_lines(const topic_entry& entry);

} // namespace help
