/*
 * Draws the channel form in layers. The picture of the screen under the form is copied into a
 * background window and the table is drawn over it; every redraw of the form then starts from that
 * background and adds the box, title, field lines and key hint. The background is composed again
 * only when it is missing or the caller asks for it, so a mere change of the selected line reuses
 * it. Group and channel come from the shared edit position at each draw, so a move must change
 * that position before the form is redrawn.
 */
#include "edit/channel_form.hpp"

#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "edit/main_table.hpp"
#include "model/model_table.hpp"
#include "state/edit_state.hpp"
#include "ui/colours.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace edit {
namespace {

constexpr int box_top = 0;
constexpr int title_row = 1;
constexpr int separator_row = 2;
constexpr int group_title = 366;
constexpr int channel_title = 345;
constexpr int hint_messages[] = {61, 727, 62, 728};

std::uint8_t group() {
    return edit_positions.current_group;
}
std::uint8_t channel() {
    return edit_positions.current_channel;
}

// The table part of the picture: lines, row numbers, group line, free memory
// and the highlighted row number of the current channel.
void draw_table_background(int w) {
    draw_title_rows(w);
    draw_row_numbers(w);
    draw_table_lines(w, first_shown_channel());
    highlight_row_number(w);
}

void draw_title(int w, const form_geometry& g) {
    char title[96];
    if (model::is_eight_channel_model())
        std::snprintf(title, sizeof title, "%s  %-3d", core::message_text(channel_title),
                      channel() + 1);
    else
        std::snprintf(title, sizeof title, "%s  %-3d  %s  %-3d", core::message_text(group_title),
                      group() + 1, core::message_text(channel_title), channel() + 1);
    char cut[81];
    // Cuts the title to the inside of the frame so that it cannot run over the right border: a box
    // 30 wide leaves 28 characters.
    std::snprintf(cut, sizeof cut, "%.*s", g.box_width > 2 ? g.box_width - 2 : 0, title);
    ui::put_text(w, g.box_x + 1, title_row, cut);
}

void draw_key_hint(int w, const form_geometry& g) {
    char hint[96];
    std::snprintf(hint, sizeof hint, " %s:%s  %s:%s ", core::message_text(hint_messages[0]),
                  core::message_text(hint_messages[1]), core::message_text(hint_messages[2]),
                  core::message_text(hint_messages[3]));
    const int length = static_cast<int>(std::strlen(hint));
    // A hint that does not fit between the corners is left out whole. Otherwise it is centred on
    // the bottom border: 20 characters in a box 40 wide start 10 cells from its left edge.
    if (length > g.box_width - 2) return;
    ui::put_text(w, g.box_x + (g.box_width - length) / 2, box_top + g.box_height - 1, hint);
}

// One line: label, " : [", the value over the bracket interior, "]", unit.
void draw_line(int w, const form_line_list& lines, const form_geometry& g, int line,
               bool selected) {
    const int kind = lines.kinds[line];
    const form_line_place place = place_of_line(lines, g, line);
    const field_text field = format_channel_field(lines.which, kind, group(), channel(), true);
    const int label_width = g.label_width[place.column];
    char text[160];
    std::snprintf(text, sizeof text, "%-*s : [%*s]%s", label_width,
                  core::message_text(field_label_message(lines.which, kind)), field.width, "",
                  unit_of_kind(kind));
    ui::put_text(w, place.label_x, place.row, text);
    // Pads and cuts to exactly field.width cells, so the closing bracket survives: with width 5,
    // "AB" gets three spaces and "ABCDEFG" becomes "ABCDE".
    std::snprintf(text, sizeof text, "%-*.*s", field.width, field.width, field.text);
    ui::put_text(w, place.value_x, place.row, text);
    if (!selected) return;
    ui::set_cell_attrs(w, place.label_x, place.row, ui::colours.attr_select, label_width);
    // Starting one cell to the left and taking two more than the width marks both brackets along
    // with the value.
    if (field.choice)
        ui::set_cell_attrs(w, place.value_x - 1, place.row, ui::colours.attr_select,
                           field.width + 2);
}

void draw_panel(int w, int selected_line) {
    const form_line_list lines = form_lines(current_catalogue());
    const form_geometry g = measure_form(lines, group(), channel());
    // The box comes first because the separator, title and hint are written over its area, the
    // hint on its bottom border.
    ui::draw_box(w, g.box_x, box_top, g.box_width, g.box_height, ui::colours.attr_dialog);
    const ui::line_pattern& across = ui::line_patterns::title_separator;
    ui::draw_hline(w, g.box_x, separator_row, g.box_width, across.first, across.middle,
                   across.last);
    draw_title(w, g);
    for (int line = 0; line < lines.count; ++line)
        draw_line(w, lines, g, line, line == selected_line);
    draw_key_hint(w, g);
    const key_help_pair pair = form_key_help(selected_line);
    ui::show_key_help(w, pair.normal, pair.shift);
}

void compose_background() {
    if (!ui::window_holds_snapshot(form_background_window)) ui::save_window(form_background_window);
    // Starting again from the untouched screen picture removes the row highlight and group line of
    // the previous position.
    ui::copy_window(form_background_window, form_under_window);
    draw_table_background(form_background_window);
}

} // namespace

void draw_channel_form(int window, int selected_line, bool follow_move) {
    // The table picture depends on the current channel and group, so a move without follow_move
    // would leave the old row highlighted.
    if (follow_move || !ui::window_holds_snapshot(form_background_window)) compose_background();
    if (!ui::window_holds_snapshot(window)) ui::save_window(window);
    ui::copy_window(window, form_background_window);
    draw_panel(window, selected_line);
    // Other windows are only filled, not shown.
    if (window == form_window) ui::show_window(window);
}

void draw_form_panel(int window) {
    // Draws over what the window already holds, without copying the background or showing the
    // result. The selected line comes from the shared form state.
    draw_table_background(window);
    draw_panel(window, channel_form.selected_line);
}

} // namespace edit
