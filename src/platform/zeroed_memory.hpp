// Buffers of zero bytes straight from the system: its fresh pages are zero
// already, so nothing clears them by hand and a page costs nothing until it
// is written. For the large buffers made at every start (the help text's, the
// language texts'), which would otherwise be cleared page by page before the
// title shows.
#pragma once
#include <cstddef>
#include <memory>

namespace platform {

struct unmap_block {
    std::size_t size = 0;
    void operator()(char* block) const;
};
using zeroed_chars = std::unique_ptr<char[], unmap_block>;

// size zero bytes; empty when the system has no memory.
zeroed_chars allocate_zeroed_chars(std::size_t size);

} // namespace platform
