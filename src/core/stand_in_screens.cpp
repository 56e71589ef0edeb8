/*
 * Supplies simple versions of the screens in the `screens` table, built from the ui window calls
 * alone. Each drawing function saves a window, fills it, then writes the text and shows it. The
 * two input loops read commands until one of their leaving keys arrives or quit_requested is set.
 */
#include "core/stand_in_screens.hpp"

#include <cstdio>
#include <cstring>

#include "core/program_state.hpp"
#include "core/screen_hooks.hpp"
#include "core/text/messages.hpp"
#include "model/model_table.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/window.hpp"

namespace core {
namespace {

constexpr int whole_screen = 0;
constexpr int edit_window = 10;

// Centres within 78 columns and starts at column 1, which leaves columns 0 and 79 free for the
// frame.
void centred_line(int w, int y, const char* text) {
    char line[80];
    ui::centre_text(text, line, 78);
    ui::put_text(w, 1, y, line);
}

void title_screen() {
    ui::save_window(whole_screen);
    ui::fill_window_attrs(whole_screen, ui::colours.attr_screen);
    ui::clear_window_chars(whole_screen, ' ');
    ui::draw_frame(whole_screen, 0, 24);
    ui::put_text(whole_screen, 21, 5, " VORTAN RADIO PROGRAMMING SOFTWARE");
    char models[80] = "FOR ";
    for (int i = 0; i < 8; ++i) {
        // Each name is appended at the current end with only the remaining space allowed, so a
        // long list is cut and still terminated. The first name gets no slash: "FOR ", then "FOR
        // A", then "FOR A/B".
        const std::size_t used = std::strlen(models);
        std::snprintf(models + used, sizeof models - used, i ? "/%s" : "%s",
                      model::model_display_names[i]);
    }
    centred_line(whole_screen, 7, models);
    ui::put_text(whole_screen, 21, 11, "        VERSION    1.00");
    ui::put_text(whole_screen, 21, 12, "        RELEASE    10/27/2000");
    centred_line(whole_screen, 20, message_text(0));
    ui::show_window(whole_screen);
}

void draw_overview(int w) {
    ui::fill_window_attrs(w, ui::colours.attr_screen);
    ui::clear_window_chars(w, ' ');
    // The frame spans rows 1 to 23, leaving rows 0 and 24 as bars in the menu colour.
    ui::draw_frame(w, 1, 23);
    ui::set_cell_attrs(w, 0, 0, ui::colours.attr_menubar, 80);
    ui::set_cell_attrs(w, 0, 24, ui::colours.attr_menubar, 80);
    char line[80];
    std::snprintf(line, sizeof line, " : %s", program.data_file_name.data());
    ui::put_text(w, 62, 2, line);
    ui::put_text(w, 3, 2, message_text(74));
    ui::put_text(w, 1, 24, "Esc");
}

void edit_screen_drawing() {
    ui::save_window(edit_window);
    draw_overview(edit_window);
    ui::show_window(edit_window);
}

// Reads commands until the user leaves with a lone Alt; Esc ends the program
// while no exit question is installed.
void edit_screen() {
    edit_screen_drawing();
    for (;;) {
        const int code = ui::read_command();
        // A lone Alt returns with quit_requested unset, whereas Esc sets it first, so the caller
        // can tell leaving the screen from ending the program.
        if (program.quit_requested || code == ui::command::alt_alone) return;
        if (code == ui::command::escape) {
            program.quit_requested = 1;
            return;
        }
    }
}

// Draws nothing. Esc here only closes the menu bar and does not request the end of the program.
void menu_bar() {
    for (;;) {
        const int code = ui::read_command();
        if (program.quit_requested || code == ui::command::escape || code == ui::command::alt_alone)
            return;
    }
}

// Lets callers use an entry without testing it for null.
void nothing() {}

} // namespace

void install_stand_in_screens() {
    if (!screens.show_title_screen) screens.show_title_screen = title_screen;
    if (!screens.build_menus) screens.build_menus = nothing;
    if (!screens.draw_main_edit_screen) screens.draw_main_edit_screen = edit_screen_drawing;
    if (!screens.run_main_edit_screen) screens.run_main_edit_screen = edit_screen;
    if (!screens.rebuild_table_after_menu_bar) screens.rebuild_table_after_menu_bar = nothing;
    if (!screens.run_menu_bar) screens.run_menu_bar = menu_bar;
}

} // namespace core
