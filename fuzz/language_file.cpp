// Feeds arbitrary bytes to the language file parser: whatever the file holds,
// nothing is written outside the message buffer, and a file that is taken
// gives every message a terminated text within its width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/text/messages.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool allocated = core::allocate_messages() == 0;
    if (!allocated) return 0;
    const int result = core::load_messages_from_bytes(data, size);
    if (result != 0 && result != 6) std::abort();
    for (int n = 0; n < core::message_count; ++n) {
        const std::size_t length = std::strlen(core::message_text(n));
        if (result == 0 && length > static_cast<std::size_t>(core::message_width(n))) std::abort();
    }
    return 0;
}
