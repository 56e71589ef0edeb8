// Starting host programs: the overlay (execv) and the command processor. The
// null backend calls these directly; the terminal backend calls them after it
// has restored the terminal.
#pragma once
#include <string>
#include <vector>

namespace platform {

// Replaces this process with host_path (argv[0] included in argv). Returns
// only on failure, with the DOS error code (file_not_found, access_denied ...).
int host_exec(const std::string& host_path, const std::vector<std::string>& argv);

// Runs the shell interactively and waits for it; its exit status (128 + the
// signal when a signal ended it), or command_processor_not_started (dos.hpp)
// when it could not be started at all. Interrupt and quit
// signals go to the shell only.
int host_run_shell(const std::string& shell_path);

} // namespace platform
