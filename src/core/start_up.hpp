// The program from its start to its end: the environment and defaults, the
// first start or the resume from the state file, the main loop and shutdown.
#pragma once
#include <string>

namespace core {

constexpr const char* state_file_name = "VORTAN.TMP";
constexpr std::size_t state_file_size = 35276;
constexpr int speaker_tone_hz = 1000;

// How the run ended. fatal_line is what the program has to say on standard
// output once the terminal is restored (empty after a normal end).
struct program_result {
    int status = 0;
    std::string fatal_line;
    // What to say on standard error once the terminal is restored (a data
    // file named on the command line that the resumed session kept closed).
    std::string notice_line;
};

// Runs the program with its command line until the user quits.
program_result run_program(int argc, const char* const* argv);
// The same with the hook tables as they stand (tests install their own).
program_result run_with_installed_hooks(int argc, const char* const* argv);

// The environment and defaults: display, cursor, critical-error handler,
// monochrome detection, start directory, default texts and colours, the
// blank radio image.
void start_up();

// Shows the title screen's successor: window 0 cleared, the default image of
// the first model, the main edit screen.
void first_start();
// Restores the state file and deletes it; false (nothing resumed, the file
// gone) when it could not be read.
bool resume();
// The same from the current directory's recovery file (files/resume_state.hpp).
bool resume_from_recovery_file();

} // namespace core
