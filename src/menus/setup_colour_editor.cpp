// The colour editor: the eight colour-table entries of the screen roles by
// their labels, each with a sample in its own colour, and the keys that
// change an entry's background or foreground. Every change is stored in the
// colour table and loaded into the roles at once.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/text/hotkey.hpp"
#include "core/text/messages.hpp"
#include "menus/setup_colour_preview.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace menus {
namespace {

constexpr int editor_window = 62;
constexpr int edited_entries = 8;
constexpr int first_label_message = 513;  // the selectable names
constexpr int first_sample_message = 521; // the texts shown in each colour
constexpr int title_message = 512;
constexpr int sample_cells = 12;
constexpr int editor_top_row = 11;
constexpr int first_entry_row = editor_top_row + 3;
// Three rows above the entries and one below: the box covers rows 11 to 22 and the entries rows 14
// to 21.
constexpr int editor_height = edited_entries + 4;
// This entry and the next follow the eight listed ones in the colour table. They have no line in
// the editor and are changed only by their own keys, wherever the cursor is.
constexpr int hotkey_entry = 8;
constexpr int shadow_entry = 9;
constexpr int current_entry = -1;
constexpr int key_help_normal = 40;
constexpr int key_help_shift = 11;

using colour_change = std::uint8_t (*)(std::uint8_t);

// Backgrounds stay below 8: bit 7 would make the text blink.
std::uint8_t next_background(std::uint8_t a) {
    // The carry out of the background is masked off and the foreground stays: 0x71 becomes 0x01.
    return static_cast<std::uint8_t>((a + 0x10) & 0x7F);
}
// Wraps the other way: 0x07 becomes 0x77.
std::uint8_t previous_background(std::uint8_t a) {
    return static_cast<std::uint8_t>((a - 0x10) & 0x7F);
}
// Wraps within the low four bits, so nothing carries into the background: 0x1F becomes 0x10.
std::uint8_t next_foreground(std::uint8_t a) {
    return static_cast<std::uint8_t>((a & 0xF0) | ((a + 1) & 0x0F));
}
// The reverse step: 0x10 becomes 0x1F.
std::uint8_t previous_foreground(std::uint8_t a) {
    return static_cast<std::uint8_t>((a & 0xF0) | ((a - 1) & 0x0F));
}
// Runs through all sixteen upper values, bit 7 included; the cast drops the overflow, so 0xF4
// becomes 0x04.
std::uint8_t add_background_step(std::uint8_t a) {
    return static_cast<std::uint8_t>(a + 0x10);
}
// Clears the upper four bits as well: 0x34 becomes 0x05.
std::uint8_t next_low_nibble(std::uint8_t a) {
    return static_cast<std::uint8_t>((a + 1) & 0x0F);
}

// Ties a command to a table entry and to the function that computes its new value from the old
// one.
struct colour_key {
    std::int16_t command;
    int entry; // current_entry: the entry the cursor is on
    colour_change change;
};

// Searched from the top, and the first row with the command wins, so a command should appear only
// once.
constexpr colour_key colour_keys[] = {
    {ui::command::f2, current_entry, next_background}, // also Space
    {ui::command::previous_value, current_entry, previous_background},
    {ui::command::tab, current_entry, next_foreground},
    {ui::command::shift_tab, current_entry, previous_foreground},
    {ui::command::alt_f(10), shadow_entry, add_background_step},
    {ui::command::alt_f(9), shadow_entry, next_low_nibble},
    {ui::command::alt_f(8), hotkey_entry, add_background_step},
    {ui::command::alt_f(7), hotkey_entry, next_low_nibble},
};

struct editor_layout {
    int x, width;
    int label_cells; // the widest label
};

// Computed from the message texts, so the box fits the language in use. Labels of 20 cells and a
// short title give a width of 20 + 12 + 10 = 42 and x = 19; 78 is the upper limit.
editor_layout layout() {
    int labels[edited_entries];
    for (int i = 0; i < edited_entries; ++i) labels[i] = first_label_message + i;
    const int label_cells = ui::widest_message(labels, edited_entries);
    const int title = static_cast<int>(std::strlen(core::message_text(title_message)));
    const int width = std::min(std::max(label_cells + sample_cells + 10, title + 4), 78);
    return {(80 - width) / 2, width, label_cells};
}

void draw_entry(int w, const editor_layout& box, int entry, bool current) {
    const auto& c = ui::colours;
    const int y = first_entry_row + entry;
    const char* label = core::message_text(first_label_message + entry);
    const std::uint8_t attr = current ? c.attr_select : c.attr_dialog;
    char text[84];
    // The precision cuts and the width pads, so each label takes exactly label_cells and the
    // columns stay aligned.
    std::snprintf(text, sizeof text, "%c %-*.*s ", current ? '\x10' : ' ', box.label_cells,
                  box.label_cells, label);
    ui::put_text(w, box.x + 2, y, text);
    // Starts one cell after the marker and covers the label with a blank on either side.
    ui::set_cell_attrs(w, box.x + 3, y, attr, box.label_cells + 2);
    char letter = 0;
    // The label begins two cells into the text, after marker and blank, hence box.x + 4 for
    // position 0.
    const int position = core::hotkey_letter(label, letter);
    if (letter != 0)
        ui::put_hotkey_char(w, box.x + 4 + position, y, attr, static_cast<std::uint8_t>(letter));
    std::snprintf(text, sizeof text, " %-*.*s ", sample_cells, sample_cells,
                  core::message_text(first_sample_message + entry));
    // The sample takes its colour straight from the table entry, not from a role.
    ui::put_text_attr(w, box.x + box.width - sample_cells - 4, y,
                      core::program.colour_table[static_cast<std::size_t>(entry)], text);
}

// Builds the whole picture again from the background window, so that a colour change shows
// everywhere and no old marker remains.
void draw_editor(int entry) {
    const int w = editor_window;
    ui::save_window(w);
    ui::copy_window(w, colour_background_window);
    draw_colour_choice(w, 0);
    const editor_layout box = layout();
    ui::draw_titled_box(w, box.x, editor_top_row, box.width, editor_height, title_message);
    for (int i = 0; i < edited_entries; ++i) draw_entry(w, box, i, i == entry);
    ui::show_key_help(w, key_help_normal, key_help_shift);
    ui::show_window(w);
}

// The entry whose selecting letter was typed, or -1.
int entry_of_key() {
    const unsigned typed = ui::keyboard.key_char;
    if (typed == 0) return -1;
    for (int i = 0; i < edited_entries; ++i) {
        char letter = 0;
        core::hotkey_letter(core::message_text(first_label_message + i), letter);
        // The letter is widened without its sign to compare equal to the typed character; the
        // first label with that letter wins.
        if (letter != 0 && static_cast<unsigned char>(letter) == typed) return i;
    }
    return -1;
}

// Applies a colour key; false when the command is none of them.
bool apply_colour_key(int code, int entry) {
    auto& table = core::program.colour_table;
    for (const colour_key& key : colour_keys) {
        if (key.command != code) continue;
        // A reference into the table, so the assignment below stores the new colour at once.
        auto& value =
            table[static_cast<std::size_t>(key.entry == current_entry ? entry : key.entry)];
        value = key.change(value);
        return true;
    }
    // F10 stands outside the key table because it doesn't step a single entry but brings back the
    // built-in colours.
    if (code != ui::command::f10) return false;
    ui::load_builtin_colours();
    return true;
}

// Enter moves on like Down. Both directions wrap: 7 is followed by 0, and Up from 0 gives (0 + 8 -
// 1) % 8 = 7.
int moved_entry(int code, int entry) {
    if (code == ui::command::enter || code == ui::command::down)
        return (entry + 1) % edited_entries;
    if (code == ui::command::up) return (entry + edited_entries - 1) % edited_entries;
    return entry;
}

} // namespace

// Returns Esc or Alt alone for the caller to act on; a request to quit is reported as Esc.
int run_colour_editor() {
    // Roles and background are brought in line with the table before the first drawing.
    ui::load_user_colours();
    refresh_colour_background();
    int entry = 0;
    for (;;) {
        draw_editor(entry);
        const int code = ui::read_command();
        if (core::program.quit_requested || code == ui::command::escape) return ui::command::escape;
        if (code == ui::command::alt_alone) return code;
        // Colour keys are tried before letters, so a key that also carries a character can't move
        // the cursor as well.
        if (apply_colour_key(code, entry)) {
            // The roles must be loaded first, since the background is then refreshed for the new
            // colours.
            ui::load_user_colours();
            refresh_colour_background();
            continue;
        }
        const int chosen = entry_of_key();
        // A typed letter only moves the cursor to its entry; without one, the command may move it.
        entry = chosen >= 0 ? chosen : moved_entry(code, entry);
    }
}

} // namespace menus
