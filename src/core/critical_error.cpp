/*
 * Swaps the critical-error handler in and out and records the first error in the shared program
 * state. A later error is dropped until the latch is back at none.
 */
#include "core/critical_error.hpp"

#include "platform/dos.hpp"
#include "state/program_state.hpp"

namespace core {
namespace {

// The handler that was in place before ours, put back at shutdown.
struct saved_vector_state {
    platform::critical_error_handler previous = nullptr;
    // Kept apart from previous, because a null previous handler can be a legitimate value to
    // restore.
    bool installed = false;
};

saved_vector_state saved_vector;

} // namespace

void critical_error_handler(int dos_code) {
    if (program.critical_error != latched::none) return; // the first error stays
    switch (dos_code) {
        case platform::critical_code::write_protected:
            program.critical_error = latched::write_protected;
            break;
        case platform::critical_code::drive_not_ready:
            program.critical_error = latched::not_ready;
            break;
        default:
            program.critical_error = latched::other;
            break;
    }
}

void install_critical_error_handler() {
    // A second installation would save our own handler as the previous one, and the original would
    // be lost.
    if (saved_vector.installed) return;
    saved_vector.previous = platform::set_critical_error_handler(critical_error_handler);
    saved_vector.installed = true;
}

void restore_critical_error_handler() {
    if (!saved_vector.installed) return;
    platform::set_critical_error_handler(saved_vector.previous);
    // Clearing the state allows a later installation.
    saved_vector = saved_vector_state{};
}

} // namespace core
