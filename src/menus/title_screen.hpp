// The title screen shown at a first start, before the default image.
#pragma once

namespace menus {

// Draws the title screen into window 0 and shows it; the caller waits for a key.
void show_title_screen();

} // namespace menus
