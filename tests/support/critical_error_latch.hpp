// A critical-error handler that latches the first error in
// program.critical_error as the program's own does, for tests that link
// no start-up code.
#pragma once
#include "platform/dos.hpp"
#include "state/program_state.hpp"

namespace support {

inline void latch_critical_error(int code) {
    if (core::program.critical_error != 0) return;
    core::program.critical_error = code == platform::critical_code::write_protected   ? 1
                                   : code == platform::critical_code::drive_not_ready ? 2
                                                                                      : 3;
}

} // namespace support
