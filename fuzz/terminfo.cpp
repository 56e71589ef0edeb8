// The terminfo entry parser fed arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "platform/terminal/terminfo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::terminal::parse_terminfo(data, size);
    return 0;
}
