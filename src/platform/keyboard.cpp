#include "platform/keyboard.hpp"

#include <deque>

#include "platform/backend.hpp"
#include "platform/bios_keys.hpp"
#include "platform/printer.hpp"
#include "platform/video.hpp"

namespace platform {
namespace {

// The BIOS type-ahead buffer held 15 keys; a terminal delivers pasted text in
// one burst, so this one holds more before it drops keys as the BIOS did.
constexpr std::size_t buffer_capacity = 256;
// How long one poll of an empty buffer lets the backend block.
constexpr int poll_timeout_ms = 30;

struct keyboard_state {
    std::deque<bios_key> buffer;
    std::uint8_t flags = shift_bit::num_lock;

    void reset() { *this = keyboard_state{}; }
};
keyboard_state keyboard;

void idle_until_input() {
    end_idle_print_job();
    present();
    current_backend().wait(poll_timeout_ms, wait_reason::key);
}

void wait_for_key() {
    while (keyboard.buffer.empty()) idle_until_input();
}

bios_key take_key() {
    const bios_key key = keyboard.buffer.front();
    keyboard.buffer.pop_front();
    return key;
}

} // namespace

bool key_waiting() {
    if (!keyboard.buffer.empty()) return true;
    idle_until_input();
    return !keyboard.buffer.empty();
}

bios_key read_key() {
    wait_for_key();
    return take_key();
}

bios_key read_key_basic() {
    for (;;) {
        wait_for_key();
        if (auto basic = basic_bios_key(take_key())) return *basic;
    }
}

std::uint8_t shift_flags() {
    return keyboard.flags;
}

void push_key(bios_key key) {
    if (keyboard.buffer.size() < buffer_capacity) keyboard.buffer.push_back(key);
}

void set_shift_flags(std::uint8_t flags) {
    keyboard.flags = flags;
}

void clear_keyboard() {
    keyboard.reset();
}

} // namespace platform
