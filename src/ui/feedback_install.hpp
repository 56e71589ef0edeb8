// Fills the feedback table of model/ with the real boxes of the ui.
#pragma once

namespace ui {

void install_feedback();

} // namespace ui
