// A shell command run without a terminal, as from a script: standard input
// from /dev/null, standard output and error together.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace support {

struct shell_result {
    int status = -1;  // the exit status; -1 when the command did not exit
    std::string text; // standard output and error
};

inline shell_result run_without_terminal(const std::string& command) {
    shell_result result;
    FILE* pipe = ::popen((command + " </dev/null 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        result.text.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace support
