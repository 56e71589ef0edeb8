// The DOS critical-error handler: it latches the error in
// program.critical_error and lets the failing call fail (Ignore). Every file
// operation clears the latch before the call and tests it after.
#pragma once

namespace core {

// Latched values of program.critical_error.
namespace latched {
constexpr int none = 0;
constexpr int write_protected = 1;
constexpr int not_ready = 2;
constexpr int other = 3;
} // namespace latched

// Runs inside the failing call: only records the first error.
void critical_error_handler(int dos_code);
void install_critical_error_handler();
void restore_critical_error_handler();

} // namespace core
