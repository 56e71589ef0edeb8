/*
 * Redraws the picture behind the colour dialogs and draws the scheme choice. The background is
 * built in layers: the main screen first, then the pull-down over it, and the finished result is
 * saved as the background window. The choice dialog is only drawn into the window its caller
 * names; showing it is left to that caller.
 */
#include <cstdio>
#include <cstring>

#include "core/text/hotkey.hpp"
#include "core/text/messages.hpp"
#include "edit/main_screen.hpp"
#include "menus/menu_bar.hpp"
#include "menus/setup_colour_preview.hpp"
#include "ui/colours.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace menus {
namespace {

constexpr int setup_menu = 4;
constexpr int prompt_message = 509;
constexpr int user_choice_message = 510;
constexpr int plain_choice_message = 511;
constexpr int choice_row = 8;
constexpr int user_choice_column = 24;
constexpr int plain_choice_end_column = 60;

// The main screen under the menu bar drawn again in the current roles.
void redraw_main_screen_window() {
    if (!ui::window_holds_snapshot(main_screen_window)) return;
    // The old snapshot still holds the old colours, so it goes before the screen is drawn and
    // saved again. The menu bar comes last because it is drawn into the new snapshot.
    ui::drop_window(main_screen_window);
    edit::draw_main_edit_screen();
    ui::save_window(main_screen_window);
    draw_menu_bar(main_screen_window);
}

void put_choice(int w, int x, int message, bool current) {
    const std::uint8_t attr = current ? ui::colours.attr_select : ui::colours.attr_dialog;
    const char* text = core::message_text(message);
    ui::put_text_attr(w, x, choice_row, attr, text);
    char letter = 0;
    const int position = core::hotkey_letter(text, letter);
    // The position counts only when a hot-key letter was found; a text without one stays in a
    // single colour.
    if (letter != 0)
        ui::put_hotkey_char(w, x + position, choice_row, attr, static_cast<std::uint8_t>(letter));
}

} // namespace

void refresh_colour_background() {
    redraw_main_screen_window();
    draw_pull_down(setup_menu);
    if (ui::window_holds_snapshot(colour_background_window))
        ui::drop_window(colour_background_window);
    ui::save_window(colour_background_window);
}

void draw_colour_choice(int w, int choice) {
    ui::draw_box(w, 20, 4, 42, 7, ui::colours.attr_dialog);
    ui::put_text(w, 21, 6, core::message_text(prompt_message));
    put_choice(w, user_choice_column, user_choice_message, choice == 0);
    const int plain_length =
        static_cast<int>(std::strlen(core::message_text(plain_choice_message)));
    // Right-aligned so that the last character lands in column 60, just inside the box that spans
    // columns 20 to 61. A text of 10 characters starts at 60 + 1 - 10 = 51.
    put_choice(w, plain_choice_end_column + 1 - plain_length, plain_choice_message, choice == 1);
    ui::show_key_help(w, 51, 6);
}

} // namespace menus
