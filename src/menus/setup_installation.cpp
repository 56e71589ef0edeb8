// Menu 4's setup dialogs and menu 3's memory map, put into the menu-action
// table at start-up.
#include "memmap/memory_map.hpp"
#include "menus/menu_actions.hpp"
#include "menus/setup_dialogs.hpp"

namespace menus {

void install_setup_dialogs() {
    menu_actions.setup_serial_port = setup_serial_port;
    menu_actions.setup_colours = setup_colours;
    menu_actions.setup_language = setup_language;
    menu_actions.setup_sibling_dir = setup_sibling_dir;
    menu_actions.show_memory_map = memmap::show_memory_map;
}

} // namespace menus
