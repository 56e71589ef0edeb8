/*
 * Allocates and frees the shared help text buffer, reporting a failed allocation as 1.
 */
#include "help/help_buffer.hpp"

#include <new>

namespace help {

int allocate_help_buffer() {
    help_buffer.text = platform::zeroed_chars(help_buffer_size);
    return help_buffer.text ? 0 : 1;
}

void release_help_buffer() {
    help_buffer.text.reset();
}

} // namespace help
