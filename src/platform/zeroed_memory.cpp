/*
 * Maps anonymous private pages as a character buffer and unmaps them on reset; a failed mapping
 * leaves the buffer empty.
 */
#include "platform/zeroed_memory.hpp"

#include <sys/mman.h>
#include <utility>

namespace platform {

zeroed_chars::zeroed_chars(std::size_t size) {
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return;
    block_ = static_cast<char*>(block);
    size_ = size;
}

void zeroed_chars::reset() {
    if (block_ != nullptr) ::munmap(block_, size_);
    // Cleared so that the destructor, or another reset, does not unmap twice.
    block_ = nullptr;
    size_ = 0;
}

void zeroed_chars::swap(zeroed_chars& other) noexcept {
    std::swap(block_, other.block_);
    std::swap(size_, other.size_);
}

} // namespace platform
