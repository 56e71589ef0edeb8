// A program on a real Linux virtual console, for a machine that has one: it
// runs on /dev/ttyN (a console that is not on the screen, so that nothing the
// machine shows changes), its keys are typed into the console as its keyboard
// would type them, and its cells are read back from the kernel's own copy of
// the screen (/dev/vcsuN for the characters, /dev/vcsaN for the colours).
// Only root may do all of it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "console/console_picture.hpp"

namespace console {

// The 80 x 25 cells after the keys (names as in key_encoding.hpp, blank
// separated, "Ctrl+" and the like before them); nothing, and why in error,
// when the console cannot be used or the program did not settle.
std::optional<std::vector<console_cell>> real_console_cells(int number, const std::string& keys,
                                                            const std::vector<std::string>& argv,
                                                            std::string& error);

} // namespace console
