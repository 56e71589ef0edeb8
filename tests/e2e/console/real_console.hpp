// A program on a real Linux virtual console, for a machine that has one: it
// runs on /dev/ttyN (a console that is not on the screen, so that nothing the
// machine shows changes), what it is typed comes as from the console's
// keyboard, and its cells are read back from the kernel's own copy of the
// screen (/dev/vcsuN for the characters, /dev/vcsaN for the colours). Only
// root may do all of it.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console_picture.hpp"

namespace console {

class console_program {
  public:
    console_program() = default;
    console_program(const console_program&) = delete;
    console_program& operator=(const console_program&) = delete;
    // Ends the program and clears the console.
    ~console_program();

    // Starts argv on console `number` with TERM=linux, no COLORTERM, the
    // variables given and `folder` as its working folder ("" keeps this
    // one's). false, and why in error, when the console cannot be used.
    bool start(int number, const std::vector<std::string>& argv,
               const std::vector<std::pair<std::string, std::string>>& environment,
               const std::string& folder, std::string& error);

    pid_t pid() const { return child_; }
    // The 80 x 25 cells as the kernel has them; empty for another size.
    std::vector<console_cell> cells() const;
    // The cells' characters, a row to a line; other than ASCII as '?'.
    std::string text() const;
    // Types bytes as the console's keyboard would.
    bool type(const std::string& bytes);
    // Waits until the screen is no longer `from` and then stays the same for
    // half a second; false when it does not within 20 s.
    bool settle(const std::string& from) const;
    // The screen's raw cells, to compare with a later one; as the program
    // found it (cleared).
    std::string screen() const;
    const std::string& cleared() const { return cleared_; }

  private:
    int number_ = 0;
    int fd_ = -1;
    pid_t child_ = -1;
    std::string cleared_;
};

// The cells after the keys (names as in key_encoding.hpp, blank separated,
// "Ctrl+" and the like before them); nothing, and why in error, when the
// console cannot be used or the program did not settle.
std::optional<std::vector<console_cell>> real_console_cells(int number, const std::string& keys,
                                                            const std::vector<std::string>& argv,
                                                            std::string& error);

} // namespace console
