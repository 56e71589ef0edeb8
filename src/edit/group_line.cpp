/*
 * Runs a small input loop over the group line, where header_field selects the name (0) or the flag
 * (1). Each pass redraws the line, reads one command through the name editor or a plain read, then
 * acts on it or returns with it still in the keyboard state. A typed name is merged into the eight
 * stored bytes by store_group_name. The selected field lives in edit_positions, which the table
 * code shares, so the main screen sees the same cursor state.
 */
#include "edit/group_line.hpp"

#include <cstring>

#include "edit/main_table.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/feedback.hpp"
#include "model/group_record.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace edit {
namespace {

constexpr std::uint8_t group_line_switch_byte = 0x2A; // bit 0: the flag may be changed
constexpr int name_bytes = 8;

struct group_line_layout {
    int name_input_column;
    int name_highlight_column;
};
constexpr group_line_layout normal_layout = {21, 20};
constexpr group_line_layout wide_layout = {41, 40};
constexpr int flag_highlight_column = 43;
constexpr int flag_highlight_cells = 5;
constexpr int name_highlight_cells = 10;

// Key-help pairs of the group line.
struct key_help_pair {
    int normal;
    int shift;
};
constexpr key_help_pair flag_help_group = {77, 5};
constexpr key_help_pair no_group_help = {78, 0};
constexpr key_help_pair name_help = {76, 0};

auto& p() {
    return edit_positions;
}

// While both conditions hold the cursor stays on the name: multi-group mode makes edit_group_line
// start at field 0, and Enter, Left and Right then leave header_field alone.
bool wide_with_multi_group() {
    return core::program.in_wide_group != 0 && multi_group_on();
}

bool flag_changeable() {
    return (model::radio.image[group_line_switch_byte] & 0x01) != 0;
}

const group_line_layout& layout() {
    return core::program.in_wide_group ? wide_layout : normal_layout;
}

// Drawing the title rows resets the attributes of the group line, so the highlight has to come
// after them. With the name field of an existing group no highlight is set here, because the name
// editor runs next and lights its own cells.
void draw_line(bool group_exists) {
    ui::save_window(edit_window);
    draw_title_rows(edit_window);
    key_help_pair help = no_group_help;
    if (p().header_field == 1) {
        ui::set_cell_attrs(edit_window, flag_highlight_column, group_line_row,
                           ui::colours.attr_select, flag_highlight_cells);
        if (group_exists) help = flag_help_group;
    } else if (group_exists) {
        help = name_help;
    } else {
        ui::set_cell_attrs(edit_window, layout().name_highlight_column, group_line_row,
                           ui::colours.attr_select, name_highlight_cells);
    }
    ui::show_key_help(edit_window, help.normal, help.shift);
    ui::show_window(edit_window);
}

void redraw_rows() {
    ui::save_window(edit_window);
    draw_title_rows(edit_window);
    ui::show_window(edit_window);
}

} // namespace

int group_name_input_width() {
    const std::uint8_t split = model::name_split();
    return split <= name_bytes ? split : 0;
}

// Example with width 5, typed "AB" and stored "OLDNAMES": bytes 0-1 become A and B, bytes 2-4
// blanks, and bytes 5-7 keep M, E and S, giving "AB   MES".
void store_group_name(std::uint8_t group, const char* typed, int width) {
    std::uint8_t name[name_bytes];
    if (model::read_group_name(group, name) != 0) return;
    const std::size_t typed_length = std::strlen(typed);
    for (int i = 0; i < name_bytes; ++i) {
        if (i < width)
            name[i] = static_cast<std::size_t>(i) < typed_length
                          ? static_cast<std::uint8_t>(typed[i])
                          : ' ';
        if (name[i] == 0xFF || name[i] == 0) name[i] = ' ';
    }
    // Must follow the loop, which has turned the 0xFF bytes of an unnamed group into spaces; an
    // entirely blank result gets its "no name" form back here.
    model::normalise_blank_name(name, name_bytes);
    model::write_group_name(group, name);
}

namespace {

// Reads the next command on the name field; the input result, -1 when nothing
// was typed.
int read_name_field(std::uint8_t group, char* text) {
    const int width = group_name_input_width();
    // A width of 0 leaves nothing to edit, so a plain command read takes the editor's place and -1
    // keeps the caller from storing.
    if (width == 0) {
        ui::read_command();
        return -1;
    }
    std::uint8_t stored[name_bytes];
    // Clearing all nine bytes keeps text terminated at any width up to 8, and leaves it empty when
    // the group name can't be read.
    std::memset(text, 0, name_bytes + 1);
    if (model::read_group_name(group, stored) == 0)
        for (int i = 0; i < width; ++i)
            text[i] = stored[i] == 0xFF || stored[i] == 0 ? ' ' : static_cast<char>(stored[i]);
    // Trailing blanks are padding, not input: "AB   " is offered as "AB", and a name of blanks
    // only as an empty field.
    for (int n = width; n > 0 && text[n - 1] == ' '; --n) text[n - 1] = '\0';
    ui::field_editor.space_cycles = 0;
    // Emptied and Enter: the group has no name (eight 0xFF bytes).
    return ui::edit_clearable_field(layout().name_input_column, group_line_row,
                                    ui::colours.attr_screen, width, ui::field_type::name, text);
}

} // namespace

void store_typed_group_name(std::uint8_t group, const char* typed) {
    store_group_name(group, typed, group_name_input_width());
}

void edit_group_line() {
    const std::uint8_t group = p().current_group;
    // Group number and existence are taken once, so nothing called inside the loop may change the
    // current group or create or remove its record.
    const bool group_exists = model::channel_exists(group, 0, false);
    if (multi_group_on()) p().header_field = 0;
    core::program.help_context = main_help_context;
    for (;;) {
        core::program.help_topic =
            static_cast<std::int16_t>(group_name_help_topic + p().header_field);
        draw_line(group_exists);
        char text[name_bytes + 1] = {};
        int result = -1;
        const bool on_name = p().header_field == 0;
        if (on_name && group_exists)
            result = read_name_field(group, text);
        else
            ui::read_command();
        const int code = ui::keyboard.command_code;
        if (code == ui::command::enter) {
            if (!on_name) {
                p().header_mode = 0;
                return;
            }
            if (result != -1 && group_exists)
                store_group_name(group, text, group_name_input_width());
            if (!wide_with_multi_group()) p().header_field = 1;
        } else if (code == ui::command::left || code == ui::command::right) {
            if (!wide_with_multi_group()) p().header_field = p().header_field ? 0 : 1;
        } else if (code == ui::command::f2 || code == ui::command::previous_value) {
            // Three outcomes: the flag toggles if its group exists and it may be changed; the name
            // of an existing group ignores the key silently; every other case beeps.
            if (!on_name && group_exists && flag_changeable())
                model::toggle_flag(group, 0, model::flag_kind::group);
            else if (!(on_name && group_exists))
                model::report_beep(1);
        } else {
            // The fresh title rows carry no selection, which removes the highlight before the
            // caller handles the command.
            redraw_rows();
            return;
        }
    }
}

} // namespace edit
