// Root may write anywhere; a child process without that power meets a
// read-only directory as a user does.
#pragma once
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace support {

// Runs body in the child and returns what it returned: 100 when the child
// could not give up root, 101 when it did not exit, 102 when body threw.
inline int as_unprivileged_user(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        try {
            ::_exit(body());
        } catch (...) {
            ::_exit(102);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

} // namespace support
