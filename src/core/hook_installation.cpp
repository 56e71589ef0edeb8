// The one place where the folders above core register their screens and the
// global functions. Each subsystem adds its installation call here when it
// lands (one line each); the stand-ins then fill whatever is still empty.
#include "core/screen_hooks.hpp"
#include "core/stand_in_screens.hpp"
#include "core/text/messages.hpp"
#include "edit/main_screen.hpp"
#include "files/image_file.hpp"
#include "menus/menu_bar.hpp"
#include "ui/feedback.hpp"

namespace core {
namespace {

int read_state_file(const char* name) {
    return files::read_image_file(name, true);
}
int delete_state_file(const char* name) {
    return files::delete_image_file(name, true);
}

} // namespace

void install_screen_hooks() {
    ui::install_feedback();
    message_reporting.critical_error_box = ui::report_critical_error;
    screens.read_state_file = read_state_file;
    screens.delete_state_file = delete_state_file;
    edit::install_main_screen();
    menus::install_menu_bar();
    install_stand_in_screens();
}

} // namespace core
