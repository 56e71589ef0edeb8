#include "platform/timer.hpp"

#include <ctime>

#include "platform/backend.hpp"
#include "platform/video.hpp"

namespace platform {
namespace {

// The PC's timer 0 divides 1193180 Hz by 65536; a day has 1800B0h ticks.
constexpr std::uint64_t timer_hz = 1193180;
constexpr std::uint64_t divisor = 65536;
constexpr std::uint64_t ticks_per_day = 0x1800B0;
constexpr std::uint64_t ms_per_day = 86400000;

// Ticks count from local midnight. The time of day is taken from the wall
// clock once per backend and then carried forward by its monotonic clock, so a
// change of the system time never makes the tick count jump backwards.
struct timer_state {
    const backend* clock_owner = nullptr;
    std::uint64_t midnight_offset_ms = 0; // local time of day when monotonic was 0

    void reset() { *this = timer_state{}; }
};
timer_state timer;

std::tm local_time(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    localtime_r(&t, &parts);
    return parts;
}

std::uint64_t ms_since_midnight() {
    backend& b = current_backend();
    const std::uint64_t now = b.monotonic_ms();
    if (timer.clock_owner != &b) {
        const std::tm parts = local_time(b.wall_clock_seconds());
        const std::uint64_t of_day = (static_cast<std::uint64_t>(parts.tm_hour) * 3600 +
                                      static_cast<std::uint64_t>(parts.tm_min) * 60 +
                                      static_cast<std::uint64_t>(parts.tm_sec)) *
                                     1000;
        timer.clock_owner = &b;
        timer.midnight_offset_ms = (of_day + ms_per_day - now % ms_per_day) % ms_per_day;
    }
    return (timer.midnight_offset_ms + now) % ms_per_day;
}

std::uint64_t ms_until_next_tick(std::uint64_t ms) {
    const std::uint64_t tick = ms * timer_hz / divisor / 1000;
    // First millisecond that belongs to the next tick (rounded up).
    const std::uint64_t next_ms = ((tick + 1) * divisor * 1000 + timer_hz - 1) / timer_hz;
    return next_ms > ms ? next_ms - ms : 1;
}

} // namespace

std::uint32_t tick_count() {
    const std::uint64_t ticks = ms_since_midnight() * timer_hz / divisor / 1000;
    return static_cast<std::uint32_t>(ticks % ticks_per_day);
}

void wait_tick() {
    const std::uint32_t start = tick_count();
    present();
    while (tick_count() == start) {
        const auto remaining = static_cast<int>(ms_until_next_tick(ms_since_midnight()));
        current_backend().wait(remaining, wait_reason::timer);
    }
}

std::uint64_t next_second_monotonic_ms() {
    backend& b = current_backend();
    const std::int64_t wall_ms = b.wall_clock_ms();
    const std::int64_t into_second = ((wall_ms % 1000) + 1000) % 1000;
    return b.monotonic_ms() + static_cast<std::uint64_t>(1001 - into_second);
}

void resynchronise_timer() {
    timer.reset();
}

dos_date get_date() {
    const std::tm parts = local_time(current_backend().wall_clock_seconds());
    dos_date date;
    date.year = parts.tm_year + 1900;
    date.month = parts.tm_mon + 1;
    date.day = parts.tm_mday;
    date.weekday = parts.tm_wday;
    return date;
}

dos_time get_time() {
    backend& b = current_backend();
    const std::tm parts = local_time(b.wall_clock_seconds());
    dos_time time;
    time.hour = parts.tm_hour;
    time.minute = parts.tm_min;
    time.second = parts.tm_sec;
    time.hundredths = static_cast<int>(b.monotonic_ms() % 1000 / 10);
    return time;
}

} // namespace platform
