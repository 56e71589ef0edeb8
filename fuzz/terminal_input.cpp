// The terminal input decoder and key translation fed arbitrary bytes, in
// legacy and kitty mode, with the timeout between chunks.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/terminal/input_decoder.hpp"
#include "platform/terminal/key_translation.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::terminal;
    if (size == 0) return 0;
    input_decoder decoder;
    key_translator translator;
    translator.exact_modifiers = data[0] & 1;
    std::vector<terminal_event> events;
    std::deque<keyboard_action> actions;
    // Byte FFh splits the input into reads with a timeout between them.
    std::size_t start = 1;
    for (std::size_t i = 1; i <= size; ++i) {
        if (i < size && data[i] != 0xFF) continue;
        decode_bytes(decoder, data + start, i - start, events);
        if (i < size) decode_timeout(decoder, events);
        start = i + 1;
    }
    for (const terminal_event& e : events) translate_event(translator, e, actions);
    while (apply_next_round(actions)) {
    }
    platform::clear_keyboard();
    return 0;
}
