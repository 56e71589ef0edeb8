// What the DOS service files share: how a call fails (the error becomes
// last_error, and the errors DOS raised as critical errors first reach the
// installed handler), DOS name comparison, whether the folder of a host path
// may be written, and the pieces of state reset_dos clears.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Records a failed call and returns the code. not_ready, write_protected and
// general_failure call the critical-error handler first.
int fail_call(int dos_code);
// The call succeeded: last_error becomes 0.
void clear_call_error();

// DOS names compare without regard to case (ASCII letters only).
std::string upper_ascii(std::string_view text);
bool equal_ignoring_case(std::string_view a, std::string_view b);

// Whether this user may create files in the folder of a host path.
bool directory_writable(const std::string& host);

// Each holder of DOS state forgets it (reset_dos calls them all).
void reset_dos_drives();
void close_all_dos_handles();

} // namespace platform
