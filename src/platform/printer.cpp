#include "platform/printer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/backend.hpp"

namespace platform {
namespace {

constexpr std::uint8_t ready_status = printer_bit::selected | printer_bit::not_busy;
constexpr std::uint8_t missing_status = printer_bit::io_error | printer_bit::timeout;
constexpr std::size_t flush_threshold = 4096;
constexpr std::uint64_t idle_job_end_ms = 2000;

struct printer_state {
    std::string destination; // "file:PATH", "|COMMAND" or ""
    int fd = -1;             // the job in progress
    pid_t command = -1;      // the pipe's reader
    std::string pending;     // bytes not yet written
    bool failed = false;     // a write of this job failed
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
    ::close(ends[0]);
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
        printer.fd = ::open(file_path().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        return printer.fd >= 0;
    }
    return is_pipe_destination() && open_pipe();
}

// A reader that went away gives EPIPE rather than ending this program.
void write_pending() {
    if (printer.fd < 0 || printer.pending.empty()) return;
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    std::string_view rest = printer.pending;
    while (!rest.empty()) {
        const ssize_t n = ::write(printer.fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            printer.failed = true;
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    sigaction(SIGPIPE, &previous, nullptr);
    printer.pending.clear();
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
    if (printer.pending.size() >= flush_threshold) write_pending();
    return printer.failed ? missing_status : ready_status;
}

void printer_close() {
    if (printer.fd < 0) return;
    write_pending();
    ::close(printer.fd);
    printer.fd = -1;
    if (printer.command > 0) {
        int status = 0;
        while (::waitpid(printer.command, &status, 0) < 0 && errno == EINTR) {
        }
        printer.command = -1;
    }
}

void end_idle_print_job() {
    if (printer.fd >= 0 &&
        current_backend().monotonic_ms() - printer.last_byte_ms >= idle_job_end_ms)
        printer_close();
}

std::optional<std::uint64_t> idle_print_job_end_ms() {
    if (printer.fd < 0) return std::nullopt;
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
        set_printer_destination(command_available("lp") ? "|lp" : "");
}

} // namespace platform
