/*
 * Wires the program together by storing function pointers in tables that lower folders own, so
 * those folders can call up without including the code above them. install_hooks runs before
 * start-up. The screens and actions it stores run only later, when their tables are used. The
 * history places differ: they are addresses of shared state, registered so that undo and redo can
 * restore positions along with the image.
 */
#include "core/hook_installation.hpp"

#include "core/critical_error.hpp"
#include "core/settings_file.hpp"
#include "core/text/messages.hpp"
#include "edit/channel_form.hpp"
#include "edit/edit_actions.hpp"
#include "edit/main_screen.hpp"
#include "files/file_operations.hpp"
#include "files/image_file.hpp"
#include "help/help_buffer.hpp"
#include "help/help_viewer.hpp"
#include "memmap/memory_map.hpp"
#include "menus/exit_question.hpp"
#include "menus/launcher.hpp"
#include "menus/menu_bar.hpp"
#include "menus/menu_definitions.hpp"
#include "menus/model_selection.hpp"
#include "menus/wide_group_check.hpp"
#include "model/conversion.hpp"
#include "model/feedback.hpp"
#include "model/image_history.hpp"
#include "model/radio.hpp"
#include "signalling/five_tone_check.hpp"
#include "signalling/five_tone_code_list.hpp"
#include "signalling/five_tone_codes.hpp"
#include "signalling/five_tone_settings.hpp"
#include "signalling/frequency_table.hpp"
#include "signalling/key_assignment.hpp"
#include "signalling/tone_windows.hpp"
#include "signalling/two_line_text.hpp"
#include "signalling/two_tone_settings.hpp"
#include "state/edit_state.hpp"
#include "state/menu_state.hpp"
#include "ui/feedback_boxes.hpp"
#include "ui/field_editor.hpp"
#include "ui/global_functions.hpp"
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
    // Same order as in shut_down, but the screen and cursor are left alone. The handler goes last
    // because write_settings still tests program.critical_error after its write.
    write_settings();
    release_messages();
    restore_critical_error_handler();
}

// `keys` is a reference to the shared table, so each assignment takes effect at once.
void install_global_keys() {
    ui::global_function_hooks& keys = ui::global_hooks;
    keys.help_viewer = help::open_help_viewer;
    keys.exit_question = menus::ask_exit;
    keys.save_current_file = files::save_from_hot_key;
    keys.launch_subprogram = menus::launch_subprogram;
    keys.five_tone_check = signalling::check_five_tone_codes;
    keys.wide_group_gap = menus::check_wide_group_layout;
    keys.wide_group_warning = menus::show_layout_warning;
    keys.redraw_channel_table = edit::redraw_channel_table;
    keys.redraw_main_screen_rows = edit::redraw_main_screen_rows;
    keys.image_put_back = files::derive_from_restored_image;
}

// Describes an object by address and size, without copying it. T is deduced from the object
// itself, so sizeof covers the whole of it; handing in a pointer would register only the pointer's
// own bytes. The object must live as long as the history does, which the globals below do.
template <typename T>
model::history_place place(T& positions) {
    return {&positions, sizeof positions};
}

// The positions an undo or redo puts back with the image: where on each
// screen the step was made.
void install_history_places() {
    model::history_register_places({
        place(edit::edit_positions), place(edit::channel_form), place(menus::menu_positions),
        place(signalling::two_line_text), place(signalling::frequency_table),
        place(signalling::key_assignment), place(signalling::two_tone_editor),
        place(signalling::five_tone_editor), place(signalling::five_tone_code_list),
        place(memmap::memory_map_view),
        place(model::radio.multi_group_option), // kept beside the image; a conversion sets it
    });
    ui::install_history_screen();
}

} // namespace

void install_hooks() {
    // Replaces the whole feedback table. shut_down_after_hangup later empties its critical_error
    // entry, so running this again after that would bring the box back.
    model::feedback = ui::feedback_boxes();
    model::conversion_questions.ask_change_question = menus::ask_model_change;
    // Message errors take the same route as the latched errors of the settings file, through
    // model::report_critical_error.
    message_reporting.critical_error_box = model::report_critical_error;
    install_global_keys();
    ui::field_editor.five_tone_rule = signalling::five_tone_code_accepts;
    files::load_hooks.recompute_tone_windows = signalling::recompute_tone_windows;
    files::load_hooks.rebuild_menus = menus::build_menus;
    // The function is local to this namespace, so this pointer is the only way menus can reach it.
    menus::handover.release_program = release_for_handover;
    edit::edit_actions.show_record_map = memmap::show_record_map;
    edit::edit_actions.draw_menu_bar = menus::draw_menu_bar;
    install_history_places();
}

} // namespace core
