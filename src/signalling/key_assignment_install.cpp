// The feature editors of menu 2 as menu actions.
#include "menus/menu_actions.hpp"
#include "signalling/frequency_table.hpp"
#include "signalling/key_assignment.hpp"
#include "signalling/two_line_text.hpp"

namespace signalling {

void install_feature_editors() {
    menus::menu_actions.key_assignment_editor = key_assignment_editor;
    menus::menu_actions.frequency_table_editor = frequency_table_editor;
    menus::menu_actions.two_line_text_editor = two_line_text_editor;
}

} // namespace signalling
