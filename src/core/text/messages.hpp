// The message table: the 829 numbered texts of the language file VORTAN.LNG.
// One buffer is allocated at start-up and reused by every reload; a reload is
// parsed aside and takes effect only when the whole file was good, so a bad
// file never leaves a mixture of two languages behind.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/text/message_widths.hpp"
#include "platform/zeroed_memory.hpp"

namespace core {

constexpr const char* language_file_name = "VORTAN.LNG";

// Results of load_messages.
namespace load_result {
constexpr int loaded = 0;
constexpr int no_buffer = 1;
constexpr int critical_error = 2;
constexpr int bad_file = 6; // missing, wrong count, or malformed
} // namespace load_result

struct message_table_state {
    platform::zeroed_chars buffer;  // the texts in use
    platform::zeroed_chars staging; // where a load is parsed before it is taken
    bool allocation_failed = false;
    std::array<std::uint32_t, message_count> text_offsets{}; // into buffer
    std::array<std::uint16_t, message_count> numbers{};      // 0 .. 828 after every load
    bool loaded = false;

    void reset() { *this = message_table_state{}; }
};

inline message_table_state message_table;

struct message_hooks {
    // The critical-error box for a latched code, waiting for a key (installed
    // by start-up; the reload of the language setup needs it).
    void (*critical_error_box)(int latched_code) = nullptr;
};

inline message_hooks message_reporting;

// Allocates the message buffer; 1 when that failed, else 0.
int allocate_messages();
// Loads VORTAN.LNG from program_dir, else from the current directory. The
// start-up form does not report a critical error of the open.
int load_messages(int startup_form);
// Parses a language file held in memory; 0 when it was taken, 1 without a
// buffer, 6 when it is malformed (the texts in use stay as they were).
int load_messages_from_bytes(const std::uint8_t* data, std::size_t size);
// The text of message k ("" for an unknown number or before any load).
const char* message_text(int number);
void release_messages();

} // namespace core
