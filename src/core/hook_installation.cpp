// The one place where the folders above core register their screens and the
// global functions. Each subsystem adds its installation call here when it
// lands; nothing else in core needs to change.
#include "core/screen_hooks.hpp"
#include "core/stand_in_screens.hpp"
#include "core/text/messages.hpp"
#include "ui/feedback.hpp"

namespace core {

void install_screen_hooks() {
    install_stand_in_screens();
    message_reporting.critical_error_box = ui::report_critical_error;
}

} // namespace core
