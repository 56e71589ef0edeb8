/*
 * Hands the tone-signalling functions to the hooks of the menus, the global functions, the file
 * loader and the field editor, so that these can call them.
 */
#include "signalling/two_tone_five_tone_install.hpp"

#include "files/image_file.hpp"
#include "menus/menu_actions.hpp"
#include "signalling/five_tone_check.hpp"
#include "signalling/five_tone_codes.hpp"
#include "signalling/five_tone_settings.hpp"
#include "signalling/tone_windows.hpp"
#include "signalling/two_tone_settings.hpp"
#include "ui/field_editor.hpp"
#include "ui/global_functions.hpp"

namespace signalling {

// Each assignment replaces what the hook held, and has to be made before that hook is first used.
void install_tone_signalling() {
    menus::menu_actions.two_tone_settings_editor = run_two_tone_settings_editor;
    menus::menu_actions.five_tone_settings_editor = run_five_tone_settings_editor;
    ui::global_hooks.five_tone_check = check_five_tone_codes;
    files::load_hooks.recompute_tone_windows = recompute_tone_windows;
    ui::field_editor.five_tone_rule = five_tone_code_accepts;
}

} // namespace signalling
