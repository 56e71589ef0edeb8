// What the program's own stores report while the command line drives them:
// boxes become the message they would show, beeps (a clamped value) are
// counted, questions answer yes, and nothing waits for a key.
#pragma once

namespace cli {

struct captured_reports {
    int error_message = -1; // the first error box's message, -1 for none
    int beeps = 0;
};

inline captured_reports reports;

// Routes ui::feedback into `reports` for the rest of the run.
void capture_reports();
// Forgets what was reported so far.
void clear_reports();

} // namespace cli
