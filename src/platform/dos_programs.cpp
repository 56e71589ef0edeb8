// Program execution by overlay (DOS 4Bh) and the command processor.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/backend.hpp"
#include "platform/dos.hpp"
#include "platform/dos_support.hpp"
#include "platform/printer.hpp"
#include "platform/video.hpp"

namespace platform {
namespace {

// Programs started from here run in the DOS current directory, where they
// find the state file.
void enter_current_directory_on_host() {
    const resolved_path here = resolve_path(current_directory());
    if (here.ok()) (void)::chdir(here.host.c_str());
}

// Sets VORTAN_SHELL for the duration of a call and puts the old value back.
class exported_shell_path {
  public:
    exported_shell_path() {
        if (const char* old = std::getenv("VORTAN_SHELL")) previous_ = old;
        ::setenv("VORTAN_SHELL", own_executable_path().c_str(), 1);
    }
    ~exported_shell_path() {
        if (previous_)
            ::setenv("VORTAN_SHELL", previous_->c_str(), 1);
        else
            ::unsetenv("VORTAN_SHELL");
    }
    exported_shell_path(const exported_shell_path&) = delete;
    exported_shell_path& operator=(const exported_shell_path&) = delete;

  private:
    std::optional<std::string> previous_;
};

// Hands the terminal over for the duration of a call, also when it throws.
class terminal_handover {
  public:
    terminal_handover() { hand_over_terminal(); }
    ~terminal_handover() { take_back_terminal(); }
    terminal_handover(const terminal_handover&) = delete;
    terminal_handover& operator=(const terminal_handover&) = delete;
};

} // namespace

std::string own_executable_path() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "vortan";
    return std::string(path, static_cast<std::size_t>(length));
}

int exec_overlay(std::string_view dos_program_path, const std::vector<std::string>& arguments) {
    const resolved_path program = resolve_path(dos_program_path);
    if (!program.ok()) return fail_call(program.error);
    if (!program.exists) return fail_call(dos_error::file_not_found);
    std::vector<std::string> argv{program.host};
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    printer_close();
    enter_current_directory_on_host();
    exported_shell_path shell_path;
    terminal_handover handover;
    const int error = current_backend().exec(program.host, argv);
    return fail_call(error != dos_error::none ? error : dos_error::general_failure);
}

std::string command_processor_path() {
    const char* shell = std::getenv("SHELL");
    return shell != nullptr && shell[0] == '/' ? shell : "/bin/sh";
}

int run_command_processor() {
    printer_close();
    enter_current_directory_on_host();
    present(); // the notice the program drew for the shell
    terminal_handover handover;
    const int status = current_backend().shell(command_processor_path());
    clear_call_error();
    return status;
}

} // namespace platform
