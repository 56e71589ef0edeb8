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
#include "model/image_history.hpp"
#include "signalling/five_tone_code_list.hpp"
#include "signalling/five_tone_settings.hpp"
#include "signalling/frequency_table.hpp"
#include "signalling/key_assignment.hpp"
#include "signalling/two_line_text.hpp"
#include "signalling/two_tone_five_tone_install.hpp"
#include "signalling/two_tone_settings.hpp"
#include "state/edit_state.hpp"
#include "state/menu_state.hpp"
#include "ui/feedback_install.hpp"
#include "ui/history_keys.hpp"
#include "ui/window.hpp"

namespace core {
namespace {

// Before a sibling program replaces this one: the buffers and windows go,
// the settings are written and the critical-error vector is put back. The
// messages go after the settings file, whose critical-error box shows them.
void release_for_handover() {
    help::release_help_buffer();
    ui::release_all_windows();
    write_settings();
    release_messages();
    restore_critical_error_handler();
}
int delete_state_file(const char* name) {
    return files::delete_image_file(name, true);
}

template <typename T>
void register_place(T& positions) {
    model::history_register_place(&positions, sizeof positions);
}

// The positions an undo or redo puts back with the image: where on each
// screen the step was made.
void install_history_places() {
    register_place(edit::edit_positions);
    register_place(edit::channel_form);
    register_place(menus::menu_positions);
    register_place(signalling::two_line_text);
    register_place(signalling::frequency_table);
    register_place(signalling::key_assignment);
    register_place(signalling::two_tone_editor);
    register_place(signalling::five_tone_editor);
    register_place(signalling::five_tone_code_list);
    register_place(memmap::memory_map_view);
    ui::install_history_screen();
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
    install_history_places();
}

} // namespace core
