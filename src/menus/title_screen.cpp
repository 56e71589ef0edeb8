/*
 * Composes the title picture in window 0 and shows it once it is complete. The attributes, blank
 * rows and frame go in first, and the fixed and centred lines are written over them.
 */
#include "menus/title_screen.hpp"

#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "model/model_table.hpp"
#include "ui/colours.hpp"
#include "ui/menu_key_hint.hpp"
#include "ui/window.hpp"

namespace menus {
namespace {

constexpr int title_window = 0;
// The 80 columns less one at each side, so centred lines start at column 1 and leave the frame's
// columns alone.
constexpr int centred_cells = 78;
constexpr int menu_key_hint_row = 22;

struct title_line {
    int x;
    int y;
    const char* text;
};

constexpr title_line fixed_lines[] = {
    {21, 5, " VORTAN RADIO PROGRAMMING SOFTWARE"},
    {21, 11, "        VERSION    1.00"},
    {21, 12, "        RELEASE    10/27/2000"},
    {21, 15, "        WRITTEN BY THE VORTAN DEVELOPERS"},
    {21, 16, "        FOR RADIO SERVICE WORKSHOPS"},
};

void put_centred(int y, const char* text) {
    char line[centred_cells + 1];
    ui::centre_text(text, line, centred_cells);
    ui::put_text(title_window, 1, y, line);
}

void models_line(char* out, std::size_t size) {
    int used = std::snprintf(out, size, "FOR ");
    // snprintf returns the length it wanted, not the length it wrote, so used can pass size when
    // the names are long. The loop test then stops before size - used could wrap round to a huge
    // value, and the text stays cut but terminated. The first name follows "FOR " at offset 4;
    // later ones get a slash in front.
    for (int i = 0; i < 8 && used >= 0 && static_cast<std::size_t>(used) < size; ++i)
        used += std::snprintf(out + used, size - static_cast<std::size_t>(used), i ? "/%s" : "%s",
                              model::model_display_names[i]);
}

} // namespace

void show_title_screen() {
    ui::save_window(title_window);
    ui::fill_window_attrs(title_window, ui::colours.attr_screen);
    for (int y = 0; y < 25; ++y) ui::put_text_cells(title_window, 0, y, 80, "");
    ui::draw_frame(title_window, 0, 24);
    for (const title_line& line : fixed_lines)
        ui::put_text(title_window, line.x, line.y, line.text);
    char models[96];
    models_line(models, sizeof models);
    put_centred(7, models);
    put_centred(20, core::message_text(0));
    ui::show_menu_key_hint(title_window, menu_key_hint_row);
    ui::show_window(title_window);
}

} // namespace menus
