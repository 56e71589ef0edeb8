#include "platform/printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/backend.hpp"

namespace platform {
namespace {

constexpr std::uint8_t ready_status = printer_bit::selected | printer_bit::not_busy;
constexpr std::uint8_t missing_status = printer_bit::io_error | printer_bit::timeout;
constexpr std::size_t feed_threshold = 4096;
constexpr std::uint64_t idle_job_end_ms = 2000;
// While the destination has not taken every byte, the program comes back this
// often to feed it.
constexpr std::uint64_t feed_retry_ms = 50;
// A job ended outside the print dialog (program start, shell, exit) waits at
// most this long for a printer that does not take its last bytes.
constexpr int closing_flush_ms = 2000;

struct printer_state {
    std::string destination;           // "file:PATH", "|COMMAND" or ""
    int fd = -1;                       // the job in progress
    pid_t command = -1;                // the pipe's reader, leader of its process group
    std::vector<pid_t> ended_commands; // readers of ended jobs, reaped once they exit
    std::string pending;               // bytes not yet written
    bool failed = false;               // a write of this job failed
    std::uint64_t last_byte_ms = 0;
    bool exit_hook_installed = false;

    void reset() { *this = printer_state{}; }
};
printer_state printer;

bool is_file_destination() {
    return printer.destination.rfind("file:", 0) == 0;
}
bool is_pipe_destination() {
    return printer.destination.size() > 1 && printer.destination[0] == '|';
}
std::string file_path() {
    return printer.destination.substr(5);
}
std::string pipe_command() {
    return printer.destination.substr(1);
}

bool executable(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Whether the first word of a command names a program that can run.
bool command_available(std::string_view command) {
    while (!command.empty() && command.front() == ' ') command.remove_prefix(1);
    const std::string program(command.substr(0, command.find_first_of(" \t")));
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return executable(program);
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        const auto colon = dirs.find(':');
        const std::string dir(dirs.substr(0, colon));
        if (executable((dir.empty() ? "." : dir) + "/" + program)) return true;
        if (colon == std::string_view::npos) return false;
        dirs.remove_prefix(colon + 1);
    }
}

bool file_destination_writable() {
    const std::string path = file_path();
    if (path.empty()) return false;
    if (::access(path.c_str(), F_OK) == 0) return ::access(path.c_str(), W_OK) == 0;
    const auto slash = path.rfind('/');
    const std::string dir =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

bool destination_ready() {
    if (printer.fd >= 0) return !printer.failed;
    if (is_file_destination()) return file_destination_writable();
    if (is_pipe_destination()) return command_available(pipe_command());
    return false;
}

bool open_pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    if (child == 0) {
        ::setpgid(0, 0); // so that giving the job up ends the whole command
        ::dup2(ends[0], STDIN_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        const std::string command = pipe_command();
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(child, child);
    ::close(ends[0]);
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    printer.fd = ends[1];
    printer.command = child;
    return true;
}

bool open_job() {
    printer.failed = false;
    if (!printer.exit_hook_installed) {
        std::atexit(printer_close);
        printer.exit_hook_installed = true;
    }
    if (is_file_destination()) {
        // Non-blocking: a named pipe without a reader fails instead of hanging.
        printer.fd = ::open(file_path().c_str(),
                            O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
        return printer.fd >= 0;
    }
    return is_pipe_destination() && open_pipe();
}

// Writes what the destination takes now without waiting; a reader that went
// away gives EPIPE rather than ending this program.
void write_pending_now() {
    if (printer.fd < 0 || printer.pending.empty()) return;
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    std::size_t written = 0;
    while (written < printer.pending.size()) {
        const ssize_t n =
            ::write(printer.fd, printer.pending.data() + written, printer.pending.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;
        if (n <= 0) {
            printer.failed = true;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    sigaction(SIGPIPE, &previous, nullptr);
    printer.pending.erase(0, written);
    if (printer.failed) printer.pending.clear();
}

// Waits up to timeout_ms of real time for the destination to take the rest.
void write_pending_within(int timeout_ms) {
    using clock = std::chrono::steady_clock;
    const clock::time_point deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        write_pending_now();
        if (printer.pending.empty()) return;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) return;
        pollfd writable{printer.fd, POLLOUT, 0};
        ::poll(&writable, 1, static_cast<int>(left));
    }
}

// Collects the readers of ended jobs that have exited; never waits.
void reap_ended_commands() {
    auto& pids = printer.ended_commands;
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t pid) {
                                  int status = 0;
                                  const pid_t done = ::waitpid(pid, &status, WNOHANG);
                                  return done == pid || (done < 0 && errno == ECHILD);
                              }),
               pids.end());
}

// Closes the job's destination; its reader finishes in its own time.
void end_job() {
    ::close(printer.fd);
    printer.fd = -1;
    printer.pending.clear();
    if (printer.command > 0) printer.ended_commands.push_back(printer.command);
    printer.command = -1;
    reap_ended_commands();
}

} // namespace

std::uint8_t printer_status() {
    if (auto captured = current_backend().captured_printer_status()) return *captured;
    return destination_ready() ? ready_status : missing_status;
}

bool printer_ready() {
    const std::uint8_t status = printer_status();
    return (status & printer_bit::not_busy) && !(status & printer_bit::io_error);
}

std::uint8_t print_char(std::uint8_t ch) {
    if (!printer_ready()) return static_cast<std::uint8_t>(printer_status() | printer_bit::timeout);
    if (current_backend().capture_printer_byte(ch)) return printer_status();
    if (printer.fd < 0 && !open_job()) {
        printer.failed = true;
        return missing_status;
    }
    printer.pending += static_cast<char>(ch);
    printer.last_byte_ms = current_backend().monotonic_ms();
    if (printer.pending.size() >= feed_threshold) write_pending_now();
    return printer.failed ? missing_status : ready_status;
}

bool printer_busy() {
    if (printer.fd < 0) return false;
    write_pending_now();
    return !printer.pending.empty();
}

void give_up_print_job() {
    if (printer.fd < 0) return;
    if (printer.command > 0) ::kill(-printer.command, SIGTERM);
    end_job();
}

void printer_close() {
    if (printer.fd < 0) return;
    write_pending_within(closing_flush_ms);
    end_job();
}

void serve_printer() {
    reap_ended_commands();
    if (printer.fd < 0) return;
    write_pending_now();
    if (printer.pending.empty() &&
        current_backend().monotonic_ms() - printer.last_byte_ms >= idle_job_end_ms)
        end_job();
}

std::optional<std::uint64_t> printer_wake_ms() {
    if (printer.fd < 0) return std::nullopt;
    if (!printer.pending.empty()) return current_backend().monotonic_ms() + feed_retry_ms;
    return printer.last_byte_ms + idle_job_end_ms;
}

void set_printer_destination(std::string destination) {
    printer_close();
    const bool hook = printer.exit_hook_installed;
    printer.reset();
    printer.exit_hook_installed = hook;
    printer.destination = std::move(destination);
}

void configure_printer_from_environment() {
    const char* setting = std::getenv("VORTAN_PRINTER");
    if (setting != nullptr)
        set_printer_destination(setting);
    else
        set_printer_destination("|lp"); // ready once lp is on PATH, asked when printing
}

} // namespace platform
