// Menu 1: the chain of dialogs that changes the model an image is prepared
// for (signalling type, model, band, the option of the scr switch, the
// confirmation), and the warning about the group layout.
#pragma once

namespace menus {

// Windows of the chain: each dialog keeps the screen under it in its
// window and draws its frames in the next one.
namespace model_window {
constexpr int signalling = 31;
constexpr int model_list = 33;
constexpr int band_list = 35;
constexpr int option = 37;
constexpr int confirmation = 39;
constexpr int question = 41;
} // namespace model_window

// Message numbers of the chain.
namespace model_message {
constexpr int option_title = 6;
constexpr int option_fitted = 7;
constexpr int band_label = 11;
constexpr int yes = 78;
constexpr int no = 79;
constexpr int family_title = 120; // + family choice
constexpr int option_none = 556;
constexpr int model_label = 615;
constexpr int signalling_title = 826;
constexpr int layout_warning_first = 322;
constexpr int layout_warning_count = 5;
} // namespace model_message

constexpr int layout_warning_window = 60;

// Runs the chain for a family choice (0 mobile, 1 portable).
void select_model(int family_choice);
// The information box of a wide group with a gap (messages 322-326).
void show_group_layout_warning(int window);

} // namespace menus
