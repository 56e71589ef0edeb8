#include "platform/zeroed_memory.hpp"

#include <sys/mman.h>

namespace platform {

void unmap_block::operator()(char* block) const {
    if (block != nullptr) ::munmap(block, size);
}

zeroed_chars allocate_zeroed_chars(std::size_t size) {
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return zeroed_chars(nullptr, unmap_block{0});
    return zeroed_chars(static_cast<char*>(block), unmap_block{size});
}

} // namespace platform
