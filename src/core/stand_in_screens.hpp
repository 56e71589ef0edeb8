// Plain screens that keep the program usable before the real title screen,
// main edit screen and menu bar are installed: a title, an overview of the
// image, and a way out (Esc ends the program).
#pragma once

namespace core {

// Puts the stand-ins into every empty entry of the screen table.
void install_stand_in_screens();

} // namespace core
