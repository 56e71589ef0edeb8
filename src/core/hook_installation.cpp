// The one place where the folders above core register their screens and the
// global functions: one installation call per subsystem.
#include "core/critical_error.hpp"
#include "core/screen_hooks.hpp"
#include "core/settings_file.hpp"
#include "core/text/messages.hpp"
#include "edit/channel_form.hpp"
#include "edit/main_screen.hpp"
#include "files/image_file.hpp"
#include "help/help_buffer.hpp"
#include "help/help_viewer.hpp"
#include "memmap/memory_map.hpp"
#include "menus/launcher.hpp"
#include "menus/menu_bar.hpp"
#include "menus/setup_dialogs.hpp"
#include "model/feedback.hpp"
#include "signalling/key_assignment.hpp"
#include "signalling/two_tone_five_tone_install.hpp"
#include "ui/feedback_install.hpp"
#include "ui/window.hpp"

namespace core {
namespace {

// Before a sibling program replaces this one: the buffers and windows go,
// the settings are written and the critical-error vector is put back.
void release_for_handover() {
    help::release_help_buffer();
    release_messages();
    ui::release_all_windows();
    write_settings();
    restore_critical_error_handler();
}
int delete_state_file(const char* name) {
    return files::delete_image_file(name, true);
}

} // namespace

void install_screen_hooks() {
    ui::install_feedback();
    message_reporting.critical_error_box = model::report_critical_error;
    screens.read_state_file = menus::read_state_file_after_handover;
    screens.delete_state_file = delete_state_file;
    edit::install_main_screen();
    menus::install_menu_bar();
    help::install_help_viewer();
    menus::install_session_functions();
    menus::handover.release_program = release_for_handover;
    signalling::install_tone_signalling();
    edit::install_channel_forms();
    signalling::install_feature_editors();
    menus::install_setup_dialogs();
    memmap::install_memory_map();
}

} // namespace core
