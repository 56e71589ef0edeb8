// Buffers of zero bytes straight from the system: its fresh pages are zero
// already, so nothing clears them by hand and a page costs nothing until it
// is written. For the large buffers made at every start (the help text's, the
// language texts'), which would otherwise be cleared page by page before the
// title shows.
#pragma once
#include <cstddef>

namespace platform {

class zeroed_chars {
  public:
    zeroed_chars() = default;
    // size zero bytes; empty when the system has no memory.
    explicit zeroed_chars(std::size_t size);
    ~zeroed_chars() { reset(); }
    zeroed_chars(zeroed_chars&& other) noexcept { swap(other); }
    zeroed_chars& operator=(zeroed_chars&& other) noexcept {
        zeroed_chars taken(static_cast<zeroed_chars&&>(other));
        swap(taken);
        return *this;
    }
    zeroed_chars(const zeroed_chars&) = delete;
    zeroed_chars& operator=(const zeroed_chars&) = delete;

    char* get() const { return block_; }
    explicit operator bool() const { return block_ != nullptr; }
    void reset();
    void swap(zeroed_chars& other) noexcept;

  private:
    char* block_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace platform
