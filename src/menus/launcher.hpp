// The hand-over to the sibling programs: the program writes its whole state
// into VORTAN.TMP, gives the PC back and replaces itself by the sibling
// program, which starts it again when it is done.
#pragma once
#include <cstdint>

namespace menus {

constexpr std::uint32_t launch_free_bytes = 32868;
constexpr const char* first_sibling_program = "KELDA.EXE";
constexpr const char* second_sibling_program = "MOSSEL.EXE";
constexpr const char* firmware_program_check_name = "truvo.exe";
constexpr int firmware_function = 5;
// Set for the program started again after a sibling program could not be
// started: the name of that program.
constexpr const char* failed_start_variable = "VORTAN_SIBLING_FAILED";

// Windows of the launcher.
constexpr int launch_screen_window = 88;
constexpr int launch_key_line_window = 89;
constexpr int launch_failure_window = 90;
constexpr int missing_program_screen_window = 12;
constexpr int missing_program_box_window = 13;

// What core gives back before the program is replaced: the help buffer, the
// message buffer and the saved windows, then the settings file is written and
// the critical-error vector restored.
struct handover_hooks {
    void (*release_program)() = nullptr;
};

inline handover_hooks handover;

// The sibling program that serves a function code.
const char* sibling_program_for(int function_code);
// Returns only when the launch did not take place.
void launch_subprogram(int function_code);
// The drive letter of the current directory.
char current_drive_letter();
// The fixed box of a missing sibling program, naming it, drawn into the
// window and shown.
void file_not_found_box(int window, const char* program);

// The start-up read of the state file: after a sibling program could not be
// started, the program was started again on its own state file, and this is
// where the user learns why. 0 when the state was restored.
int read_state_file_after_handover(const char* name);

} // namespace menus
