// The setup dialogs of menu 4: the serial port of the radio cable, the colour
// scheme and the user colours, the directory of the language and help files,
// and the directory of the update tool. Their results are kept in the
// settings file. Each leaves command_code 0 when it stored a change (the menu
// bar then closes); Esc and Alt leave it as the key left it.
#pragma once

namespace menus {

void setup_serial_port();
void setup_colours();
void setup_language();
void setup_sibling_dir();

// The machine has at least two serial ports (equipment word bits 9-11).
bool serial_port_count_ok();

} // namespace menus
