#include "core/critical_error.hpp"

#include "core/program_state.hpp"
#include "platform/dos.hpp"

namespace core {
namespace {

platform::critical_error_handler previous_handler = nullptr;
bool installed = false;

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
    if (installed) return;
    previous_handler = platform::set_critical_error_handler(critical_error_handler);
    installed = true;
}

void restore_critical_error_handler() {
    if (!installed) return;
    platform::set_critical_error_handler(previous_handler);
    previous_handler = nullptr;
    installed = false;
}

} // namespace core
