#include "platform/keyboard.hpp"

#include <algorithm>
#include <deque>
#include <optional>

#include "platform/backend.hpp"
#include "platform/bios_keys.hpp"
#include "platform/printer.hpp"
#include "platform/video.hpp"

namespace platform {
namespace {

// The BIOS type-ahead buffer held 15 keys; a terminal delivers pasted text in
// one burst, so this one holds more before it drops keys as the BIOS did.
constexpr std::size_t buffer_capacity = 256;
struct keyboard_state {
    std::deque<bios_key> buffer;
    std::uint8_t flags = shift_bit::num_lock;
    std::optional<std::uint64_t> screen_change_ms; // the next wait ends by then

    void reset() { *this = keyboard_state{}; }
};
keyboard_state keyboard;

// The earliest moment something must happen without input: the screen's own
// change, or the printer's (feeding pending bytes, ending an idle job).
std::optional<std::uint64_t> next_deadline() {
    std::optional<std::uint64_t> deadline = keyboard.screen_change_ms;
    keyboard.screen_change_ms.reset();
    if (const auto printer_time = printer_wake_ms())
        deadline = deadline ? std::min(*deadline, *printer_time) : *printer_time;
    return deadline;
}

int timeout_until(std::optional<std::uint64_t> deadline) {
    if (!deadline) return -1;
    const std::uint64_t now = current_backend().monotonic_ms();
    if (*deadline <= now) return 0;
    return static_cast<int>(std::min<std::uint64_t>(*deadline - now, 24 * 3600 * 1000));
}

void idle_until_input() {
    serve_printer();
    present();
    current_backend().wait(timeout_until(next_deadline()), wait_reason::key);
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

bool key_buffered() {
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

bool lone_alt_reported() {
    return current_backend().reports_lone_alt();
}

void push_key(bios_key key) {
    if (keyboard.buffer.size() < buffer_capacity) keyboard.buffer.push_back(key);
}

void set_shift_flags(std::uint8_t flags) {
    keyboard.flags = flags;
}

void wake_for_screen_change_at(std::uint64_t monotonic_ms) {
    keyboard.screen_change_ms = monotonic_ms;
}

void clear_keyboard() {
    keyboard.reset();
}

} // namespace platform
