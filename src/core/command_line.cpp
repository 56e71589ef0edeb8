/*
 * Turns switch words into flags of the shared program state, using a table that pairs each word
 * with a pointer to its member.
 */
#include "core/command_line.hpp"

#include <cstdint>
#include <strings.h>

#include "state/program_state.hpp"

namespace core {
namespace {

struct command_switch {
    const char* name;
    std::uint8_t program_state::*flag;
};

constexpr command_switch switches[] = {
    {"memmap", &program_state::switch_memmap},
    {"step", &program_state::switch_step},
    {"scr", &program_state::switch_scr},
};

} // namespace

void read_switches(int argc, const char* const* argv) {
    for (const command_switch& s : switches) program.*s.flag = 0;
    // With argc 6, only argv[1] to argv[3] are examined.
    for (int i = 1; i < argc && i <= examined_arguments; ++i) {
        // strcasecmp must not be given a null pointer.
        if (!argv[i]) continue;
        for (const command_switch& s : switches) {
            if (strcasecmp(argv[i], s.name) == 0) {
                program.*s.flag = 1;
                break;
            }
        }
    }
}

} // namespace core
