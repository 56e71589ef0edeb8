#include "core/text/messages.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "platform/dos.hpp"
#include "state/program_state.hpp"

namespace core {
namespace {

constexpr std::uint8_t text_file_end = 0x1A; // Ctrl-Z ends a DOS text file

// The parser of the language file syntax: a NUL starts the next message, its
// text runs to the line feed or to the width of the message; everything
// outside a message is ignored. It writes into the staging buffer only.
struct language_parser {
    char* out;
    std::array<std::uint32_t, message_count>& offsets;
    std::size_t write_position = 0;
    int message = 0; // j: the message being read, or the count of complete ones
    int length = 0;  // k: characters kept of the open message
    int width = 0;   // of the open message, looked up once per message
    bool inside = false;
    bool malformed = false;
    bool pending_cr = false; // text mode: CR LF reads as LF

    // The last byte of the buffer is never written, so every text ends in it
    // at the latest, whatever the file held.
    bool room_for(std::size_t bytes) const {
        return write_position + bytes < message_buffer_capacity;
    }

    void start_message() {
        if (message >= message_count) {
            malformed = true; // more than 829 messages
            return;
        }
        inside = true;
        length = 0;
        width = message_width(message);
        offsets[static_cast<std::size_t>(message)] = static_cast<std::uint32_t>(write_position);
    }

    void store(char ch) {
        if (!room_for(1)) {
            malformed = true; // restarts would carry the texts past the buffer
            return;
        }
        out[write_position++] = ch;
    }

    void text_byte(std::uint8_t byte) {
        if (byte == '\0') {
            start_message();
            return;
        }
        if (!inside) return;
        if (length >= width || byte == '\n') {
            store('\0');
            inside = false;
            ++message;
            return;
        }
        store(static_cast<char>(byte));
        ++length;
    }

    // One byte as read from the file in DOS text mode.
    void file_byte(std::uint8_t byte) {
        if (pending_cr) {
            pending_cr = false;
            if (byte != '\n') text_byte('\r');
        }
        if (byte == '\r') {
            pending_cr = true;
            return;
        }
        text_byte(byte);
    }

    void finish() {
        if (pending_cr) text_byte('\r');
        pending_cr = false;
        // An open text is closed so that no pointer ever runs off its text.
        if (inside) out[write_position] = '\0';
    }

    bool complete() const { return !malformed && message == message_count; }

    // The ordinary text of an open message up to the next byte that means
    // something or to the message's width, copied in one go (the file is
    // read at every start, before the title); the count of bytes taken.
    std::size_t copy_plain_run(const std::uint8_t* bytes, std::size_t count) {
        const std::size_t limit = std::min(count, static_cast<std::size_t>(width - length));
        std::size_t n = 0;
        while (n < limit && bytes[n] != '\0' && bytes[n] != '\n' && bytes[n] != '\r' &&
               bytes[n] != text_file_end)
            ++n;
        if (n == 0 || !room_for(n)) return 0; // byte by byte, to the same end
        std::memcpy(out + write_position, bytes, n);
        write_position += n;
        length += static_cast<int>(n);
        return n;
    }

    // Feeds a piece of the file; false once the file has ended (Ctrl-Z) or
    // proved malformed, so the caller stops reading.
    bool feed(const std::uint8_t* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count && !malformed;) {
            if (inside && !pending_cr && length < width)
                if (const std::size_t n = copy_plain_run(bytes + i, count - i)) {
                    i += n;
                    continue;
                }
            if (bytes[i] == text_file_end) return false;
            file_byte(bytes[i++]);
        }
        return !malformed;
    }
};

// Takes a parsed file: the staging buffer becomes the buffer in use.
void take_staged(const std::array<std::uint32_t, message_count>& offsets) {
    message_table.buffer.swap(message_table.staging);
    message_table.text_offsets = offsets;
    message_table.loaded = true;
}

void number_the_messages() {
    for (int n = 0; n < message_count; ++n)
        message_table.numbers[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(n);
}

bool have_buffers() {
    return !message_table.allocation_failed && message_table.buffer && message_table.staging;
}

std::string language_file_path() {
    const char* dir = program.program_dir.data();
    std::string path(dir, strnlen(dir, program.program_dir.size()));
    if (path.size() > 3) path += '\\';
    return path + language_file_name;
}

int parse_open_file(int handle) {
    std::array<std::uint32_t, message_count> offsets{};
    language_parser parser{message_table.staging.get(), offsets};
    std::uint8_t chunk[4096]; // the file in a few reads
    for (;;) {
        const long got = platform::dos_read(handle, chunk, sizeof chunk);
        if (got <= 0 || !parser.feed(chunk, static_cast<std::size_t>(got))) break;
    }
    parser.finish();
    if (!parser.complete()) return load_result::bad_file;
    take_staged(offsets);
    return load_result::loaded;
}

} // namespace

int allocate_messages() {
    message_table.buffer = platform::zeroed_chars(message_buffer_capacity);
    message_table.staging = platform::zeroed_chars(message_buffer_capacity);
    message_table.allocation_failed = !message_table.buffer || !message_table.staging;
    if (message_table.allocation_failed) {
        message_table.buffer.reset();
        message_table.staging.reset();
        return 1;
    }
    return 0;
}

int load_messages(int startup_form) {
    if (!have_buffers()) return load_result::no_buffer;
    number_the_messages();
    program.critical_error = 0;
    int handle = platform::dos_open(language_file_path(), platform::open_mode::read);
    if (!startup_form && program.critical_error) {
        if (handle >= 0) platform::dos_close(handle);
        if (message_reporting.critical_error_box)
            message_reporting.critical_error_box(program.critical_error);
        program.critical_error = 0;
        return load_result::critical_error;
    }
    if (handle < 0) handle = platform::dos_open(language_file_name, platform::open_mode::read);
    if (handle < 0) return load_result::bad_file;
    const int result = parse_open_file(handle);
    platform::dos_close(handle);
    return result;
}

int load_messages_from_bytes(const std::uint8_t* data, std::size_t size) {
    if (!have_buffers()) return load_result::no_buffer;
    number_the_messages();
    std::array<std::uint32_t, message_count> offsets{};
    language_parser parser{message_table.staging.get(), offsets};
    parser.feed(data, size);
    parser.finish();
    if (!parser.complete()) return load_result::bad_file;
    take_staged(offsets);
    return load_result::loaded;
}

const char* message_text(int number) {
    if (number < 0 || number >= message_count || !message_table.loaded || !message_table.buffer)
        return "";
    const std::uint16_t message = message_table.numbers[static_cast<std::size_t>(number)];
    if (message >= message_count) return "";
    return message_table.buffer.get() + message_table.text_offsets[message];
}

void release_messages() {
    message_table.buffer.reset();
    message_table.staging.reset();
    message_table.loaded = false;
}

} // namespace core
