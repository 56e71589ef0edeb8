// The command-line switches memmap, step and scr.
#pragma once

namespace core {

constexpr int examined_arguments = 3;

// Clears the three switch flags, then sets them from the first three
// arguments (argv[1] .. argv[3]), compared without regard to case; other
// arguments are ignored.
void read_switches(int argc, const char* const* argv);

} // namespace core
