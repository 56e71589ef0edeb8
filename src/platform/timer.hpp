// BIOS time of day (18.2 ticks a second) and the DOS date and time.
#pragma once
#include <cstdint>

namespace platform {

// Interrupt 1Ah service 0: ticks since midnight at 1193180 / 65536 Hz.
std::uint32_t tick_count();
// Waits until the tick count changes, presenting the screen first and sleeping,
// never spinning.
void wait_tick();

struct dos_date {
    int year = 1980; // 1980-2099
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int weekday = 0; // 0 = Sunday
};
struct dos_time {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};
dos_date get_date(); // DOS 2Ah, local time
dos_time get_time(); // DOS 2Ch, local time

// The monotonic moment (backend milliseconds) at which the wall clock's
// second changes next.
std::uint64_t next_second_monotonic_ms();

// Takes the time of day from the backend's wall clock again (a backend whose
// clock was set, tests).
void resynchronise_timer();

} // namespace platform
