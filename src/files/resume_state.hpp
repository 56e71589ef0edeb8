// The working state kept for the next start after the terminal was lost:
// VORTAN.TMP in the current directory, as for a sibling program, or, when that
// folder cannot take it (full, read-only), the same bytes in the folder's
// recovery file (platform/recovery_file.hpp). The next start in the folder
// resumes from either; VORTAN.TMP comes first, sibling programs write it.
#pragma once
#include <string>

namespace files {

// Where the state went, and why not where it should have.
struct kept_state {
    bool needed = false; // there was work to keep (the main loop had started)
    bool in_start_folder = false;
    bool in_recovery_file = false;
    std::string state_path;    // host path of VORTAN.TMP
    std::string recovery_path; // "" when there is no place for it
    int state_error = 0;       // errno of each failed write
    int recovery_error = 0;

    bool kept() const { return in_start_folder || in_recovery_file; }
};

// Writes the state with function code 0 into the current directory, else into
// its recovery file. Shows nothing and waits for nothing.
kept_state keep_resume_state();

// The recovery file of the current directory, when one is there to resume.
bool recovery_state_present();
// Loads it as a state file (0 resumed, 2 not a whole state file) and removes it.
int resume_from_recovery_state();

} // namespace files
