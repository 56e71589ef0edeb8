// Entry point: takes the terminal, runs the program, gives the terminal back
// and only then writes what the program has to say on standard output.
#include <cstdio>
#include <cstdlib>

#include "core/shut_down.hpp"
#include "core/start_up.hpp"
#include "platform/configuration.hpp"
#include "platform/terminal/terminal_backend.hpp"

namespace {

// The terminal is gone or the program was asked to end: the settings are
// kept, the terminal restored.
void end_after_hangup() {
    core::shut_down_after_hangup();
    platform::terminal::close_terminal();
    std::_Exit(128 + platform::terminal::hangup_signal());
}

} // namespace

int main(int argc, char** argv) {
    platform::configure_from_environment();
    if (!platform::terminal::open_terminal()) {
        std::fputs("vortan: standard input and output must be a terminal\n", stderr);
        return 1;
    }
    platform::terminal::set_hangup_handler(end_after_hangup);
    const core::program_result result = core::run_program(argc, argv);
    platform::terminal::close_terminal();
    if (!result.fatal_line.empty()) {
        std::fputs(result.fatal_line.c_str(), stdout);
        std::fflush(stdout);
    }
    return result.status;
}
