// The real boxes of the ui for the feedback table of model/.
#pragma once
#include "model/feedback.hpp"

namespace ui {

// A table whose every entry raises its box over the current screen and puts
// the screen back afterwards.
model::feedback_hooks feedback_boxes();

} // namespace ui
