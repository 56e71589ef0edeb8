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

// Runs the shell interactively and waits for it; its exit status, or -1 when
// it could not be started. Interrupt and quit signals go to the shell only.
int host_run_shell(const std::string& shell_path);

} // namespace platform
