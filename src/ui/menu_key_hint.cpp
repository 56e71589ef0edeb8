#include "ui/menu_key_hint.hpp"

#include "core/text/program_texts.hpp"
#include "platform/keyboard.hpp"
#include "ui/window.hpp"

namespace ui {
namespace {

constexpr int centred_cells = 78;

struct menu_key_hint_state {
    int row = -1;                   // -1: no hint on the screen
    bool drawn_for_lone_alt = true; // what the line was drawn for
};
menu_key_hint_state hint;

// The line for the keyboard as it is now (out holds centred_cells + 1 bytes).
void hint_line(char* out) {
    hint.drawn_for_lone_alt = platform::lone_alt_reported();
    const char* text =
        hint.drawn_for_lone_alt ? "" : core::program_text_of(core::program_text::menu_key_hint);
    centre_text(text, out, centred_cells);
}

} // namespace

void show_menu_key_hint(int window, int row) {
    hint.row = row;
    char line[centred_cells + 1];
    hint_line(line);
    put_text_cells(window, 1, row, centred_cells, line);
}

void forget_menu_key_hint() {
    hint.row = -1;
}

void refresh_menu_key_hint() {
    if (hint.row < 0 || hint.drawn_for_lone_alt == platform::lone_alt_reported()) return;
    char line[centred_cells + 1];
    hint_line(line);
    screen_fill_chars(1, hint.row, ' ', centred_cells);
    screen_put_text(1, hint.row, line);
}

} // namespace ui
