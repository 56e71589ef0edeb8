// The buffer the help viewer reads a help file into; allocated once at
// start-up, released at shutdown and before a sibling program starts.
#pragma once
#include <cstddef>

#include "platform/zeroed_memory.hpp"

namespace help {

constexpr std::size_t help_buffer_size = 64000;

struct help_buffer_state {
    platform::zeroed_chars text;

    void reset() { *this = help_buffer_state{}; }
};

inline help_buffer_state help_buffer;

// 0 when the buffer was allocated, 1 when there was no memory.
int allocate_help_buffer();
void release_help_buffer();

} // namespace help
