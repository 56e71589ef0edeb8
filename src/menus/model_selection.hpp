// Menu 1: the chain of dialogs that changes the model an image is prepared
// for (signalling type, model, band, the option of the scr switch, the
// confirmation), and the warning about the group layout.
#pragma once
#include "model/conversion.hpp"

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
// The same box in its own window, for the write key.
void show_layout_warning();
// The question of a model change, asked in the model dialogs' colours: 1 yes.
int ask_model_change(const model::change_question& question);

// Family choices of select_model (menu 1, items 1 and 2).
namespace model_family {
constexpr int mobile = 0;
constexpr int portable = 1;
} // namespace model_family

} // namespace menus
