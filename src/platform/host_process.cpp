#include "platform/host_process.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos.hpp"

namespace platform {
namespace {

// DOS 4Bh error codes for the errno of a failed execv.
int exec_error_code(int host_errno) {
    switch (host_errno) {
        case ENOENT:
        case ENOTDIR:
            return dos_error::file_not_found;
        case EACCES:
        case EPERM:
            return dos_error::access_denied;
        case ENOMEM:
        case E2BIG:
            return 8; // insufficient memory
        default:
            return 11; // invalid format
    }
}

} // namespace

int host_exec(const std::string& host_path, const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    ::execv(host_path.c_str(), pointers.data());
    return exec_error_code(errno);
}

int host_run_shell(const std::string& shell_path) {
    struct sigaction ignore {
    }, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);

    int status = -1;
    const pid_t child = ::fork();
    if (child == 0) {
        sigaction(SIGINT, &old_int, nullptr);
        sigaction(SIGQUIT, &old_quit, nullptr);
        ::execl(shell_path.c_str(), shell_path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (child > 0) {
        int wait_status = 0;
        pid_t done;
        do done = ::waitpid(child, &wait_status, 0);
        while (done < 0 && errno == EINTR);
        if (done == child && WIFEXITED(wait_status)) status = WEXITSTATUS(wait_status);
    }
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return status;
}

} // namespace platform
