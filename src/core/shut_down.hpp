// Shutdown: restores the PC and writes the settings file.
#pragma once
#include "files/resume_state.hpp"

namespace core {

// Releases the buffers and windows, writes VORTAN.BK unless told not to,
// removes the critical-error handler, clears the screen and gives the
// cursor back its shape at row 0, column 0.
void shut_down(bool write_settings_file = true);

// The same when the terminal is gone: nothing may wait for a key. Once the
// main loop ran, the work is kept first for the next start (where it went).
files::kept_state shut_down_after_hangup();

} // namespace core
