#include "platform/host_process.hpp"

#include <fcntl.h>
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

// True when the child wrote the errno of a failed execl into the pipe.
bool exec_failed(int report_fd) {
    int error = 0;
    ssize_t n;
    do n = ::read(report_fd, &error, sizeof error);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof error);
}

// The shell's exit status as a shell reports it: 128 + the signal that ended it.
int exit_status_of(int wait_status) {
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
    return command_processor_not_started;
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
    // The child reports a failed execl through this pipe; a started shell
    // closes it unread (close-on-exec).
    int start_report[2];
    if (::pipe2(start_report, O_CLOEXEC) != 0) return command_processor_not_started;

    struct sigaction ignore {
    }, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);

    int status = command_processor_not_started;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(start_report[0]);
        sigaction(SIGINT, &old_int, nullptr);
        sigaction(SIGQUIT, &old_quit, nullptr);
        ::execl(shell_path.c_str(), shell_path.c_str(), static_cast<char*>(nullptr));
        const int error = errno;
        (void)!::write(start_report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(start_report[1]);
    if (child > 0) {
        const bool started = !exec_failed(start_report[0]);
        int wait_status = 0;
        pid_t done;
        do done = ::waitpid(child, &wait_status, 0);
        while (done < 0 && errno == EINTR);
        if (started && done == child) status = exit_status_of(wait_status);
    }
    ::close(start_report[0]);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return status;
}

} // namespace platform
