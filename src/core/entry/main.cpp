// Entry point: takes the terminal, runs the program, gives the terminal back
// and only then writes what the program has to say on standard output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/dispatch.hpp"
#include "core/file_argument.hpp"
#include "core/shut_down.hpp"
#include "core/start_up.hpp"
#include "core/text/program_texts.hpp"
#include "platform/configuration.hpp"
#include "platform/terminal/terminal_backend.hpp"
#include "platform/terminal/terminal_signals.hpp"
#include "ui/field_editor.hpp"

namespace {

constexpr const char* unknown_recovery_place = "${XDG_STATE_HOME:-$HOME/.local/state}/vortan";

// Where the work could go, and why it went nowhere: one line for after the
// terminal is restored.
std::string work_not_kept_line(const files::kept_state& kept) {
    const bool placed = !kept.recovery_path.empty();
    const std::string recovery = placed ? kept.recovery_path : unknown_recovery_place;
    const std::string why = placed
                                ? std::strerror(kept.recovery_error)
                                : core::program_text_of(core::program_text::recovery_place_unknown);
    const std::string state_why = std::strerror(kept.state_error);
    char line[1024];
    std::snprintf(line, sizeof line, core::program_text_of(core::program_text::work_not_kept),
                  kept.state_path.c_str(), state_why.c_str(), recovery.c_str(), why.c_str());
    return line;
}

// The terminal is gone or the program was asked to end: the work and the
// settings are kept, the terminal restored, whatever further ending signals
// arrive meanwhile. Only once the work is on disk may one of them cut the
// rest short.
void end_after_hangup() {
    // Asked again at the next key read, once the open field took its text.
    if (ui::finish_typing_before_ending()) return;
    platform::terminal::hold_ending_signals();
    const files::kept_state kept = core::shut_down_after_hangup();
    const bool lost = kept.needed && !kept.kept();
    if (!lost) platform::terminal::end_at_once_from_now();
    platform::terminal::close_terminal();
    if (lost) std::fputs(work_not_kept_line(kept).c_str(), stderr);
    std::_Exit(128 + platform::terminal::hangup_signal());
}

constexpr const char* usage_text =
    "Usage: vortan [memmap] [step] [scr] [PATH/FILE.DAT]\n"
    "       vortan SUBCOMMAND ARGUMENTS...    (vortan help SUBCOMMAND)\n"
    "       vortan --help | --version\n"
    "\n"
    "Prepares the configuration of a VHF/UHF two-way radio in 80x25 full-screen\n"
    "forms. The terminal must be at least 80 columns by 25 rows.\n"
    "\n"
    "Switches (any case, up to three):\n"
    "  memmap   enable the memory map (menu item, F11 and F12 on the main screen)\n"
    "  step     also allow the 1.25 kHz channel step on VHF models\n"
    "  scr      offer the option board dialog when a model is chosen\n"
    "\n"
    "Keys: Alt pressed and released alone (or Ctrl+Space) opens the menu bar,\n"
    "F1 help, F3 exit, F4 save, Esc closes a screen.\n"
    "\n"
    "Drives: C: is the host root, A: is ${XDG_DATA_HOME:-~/.local/share}/vortan/A;\n"
    "VORTAN_DRIVE_<letter>=<directory> maps any letter. See vortan(1).\n"
    "\n"
    "Subcommands (they never touch the terminal; exit 0 done, 1 invalid input,\n"
    "2 usage error):\n";

// --help and --version answer before the terminal is touched.
bool answered_information_request(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage_text, stdout);
            cli::write_subcommand_summary(stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vortan %s\n", VORTAN_VERSION);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && cli::is_subcommand_word(argv[1]))
        return cli::run_subcommand_line(argc, argv, {stdout, stderr});
    if (answered_information_request(argc, argv)) return 0;
    platform::configure_from_environment();
    core::find_file_argument(argc, argv, stderr); // says which arguments it ignores
    if (!platform::terminal::open_terminal()) {
        std::fputs("vortan: standard input and output must be a terminal\n", stderr);
        return 1;
    }
    platform::terminal::set_hangup_handler(end_after_hangup);
    const core::program_result result = core::run_program(argc, argv);
    platform::terminal::close_terminal();
    if (!result.notice_line.empty()) std::fputs(result.notice_line.c_str(), stderr);
    if (!result.fatal_line.empty()) {
        std::fputs(result.fatal_line.c_str(), stdout);
        std::fflush(stdout);
    }
    return result.status;
}
