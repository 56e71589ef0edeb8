/*
 * Shows one help topic in a six-line box over the saved screen and scrolls it by keys.
 * show_topic_box reads commands in a loop and lets move_box change the first visible line, the
 * only state that changes. A move by one line goes to scroll_box, which shifts the text already
 * drawn and adds a single line; any other command that does not end the loop draws the whole box
 * again from the saved screen.
 */
#include <cstdio>

#include "help/help_file.hpp"
#include "help/help_views.hpp"
#include "help/help_windows.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace help {
namespace {

// The columns fit together: text in 4 to 73, the divider in 74, the arrows in 75 and the frame
// edge in 76, so scrolling the text leaves the others alone.
constexpr int box_left = 3, box_right = 76;
constexpr int box_top = 8, box_bottom = 15;
constexpr int divider_column = 74;
constexpr int arrow_column = 75;
constexpr int title_column = 5;
constexpr int text_column = 4;
constexpr int text_width = 70;
constexpr int first_text_row = box_top + 1;
constexpr int last_text_row = box_bottom - 1;
constexpr int text_rows = last_text_row - first_text_row + 1; // 6
constexpr int line_buffer = 128;
constexpr char up_arrow[] = "\x1e";
constexpr char down_arrow[] = "\x1f";

// A null entry counts as zero lines, so the box then appears with blank text and an empty title
// instead of failing.
struct box_view {
    const topic_entry* entry;
    int top = 0;

    int line_count() const { return entry ? entry->line_count : 0; }
};

// Text line m of the box; lines from the 200th on are not available.
void box_line(const box_view& view, int m, char* out) {
    // Set first, so a line past the end of the topic comes out as an empty string.
    out[0] = '\0';
    if (view.entry && m < view.line_count())
        entry_text_line(*view.entry, m - m / box_line_limit, out, line_buffer);
}

void put_box_line(int w, const box_view& view, int m, int row) {
    char line[line_buffer];
    box_line(view, m, line);
    ui::put_text_cells(w, text_column, row, text_width, line);
}

// A space replaces an arrow that no longer applies, since scrolling keeps the old picture. With 10
// lines, top 0 shows only the down arrow and top 4 only the up arrow (4 + 6 is not below 10).
void draw_arrows(int w, const box_view& view) {
    ui::put_text(w, arrow_column, first_text_row, view.top > 0 ? up_arrow : " ");
    ui::put_text(w, arrow_column, last_text_row,
                 view.top + text_rows < view.line_count() ? down_arrow : " ");
}

void draw_box(const box_view& view) {
    ui::save_window(viewer_window);
    ui::copy_window(viewer_window, viewer_saved_window);
    const std::uint8_t attr = ui::colours.attr_help;
    ui::draw_box(viewer_window, box_left, box_top, box_right - box_left + 1,
                 box_bottom - box_top + 1, attr);
    ui::draw_bracket_line(viewer_window, divider_column, box_top, box_bottom - box_top + 1,
                          ui::line_patterns::double_down, true);
    char heading[max_title_length + 8];
    // The title is printed with %s and so has to end in a zero byte; the 8 extra bytes hold the
    // brackets, their spaces and the terminator.
    std::snprintf(heading, sizeof heading, "< %s >", view.entry ? view.entry->title.data() : "");
    ui::put_text(viewer_window, title_column, box_top, heading);
    for (int r = 0; r < text_rows; ++r)
        put_box_line(viewer_window, view, view.top + r, first_text_row + r);
    draw_arrows(viewer_window, view);
    ui::show_key_help(viewer_window, view_key_help::box, view_key_help::box_shift);
    ui::show_window(viewer_window);
}

// Expects view.top to be moved already. After a step from 2 to 3 the line that enters at the
// bottom is 3 + 6 - 1 = 8; after a step back it is line top itself.
void scroll_box(const box_view& view, int step) {
    ui::save_window(viewer_window);
    char line[line_buffer];
    const int right = text_column + text_width - 1;
    if (step > 0) {
        box_line(view, view.top + text_rows - 1, line);
        ui::scroll_up_put(viewer_window, text_column, first_text_row, right, last_text_row, line);
    } else {
        box_line(view, view.top, line);
        ui::scroll_down_put(viewer_window, text_column, first_text_row, right, last_text_row, line);
    }
    draw_arrows(viewer_window, view);
    ui::show_window(viewer_window);
}

// Applies a command; true when the text moved by one line (else the box is
// drawn again).
bool move_box(box_view& view, int code) {
    switch (code) {
        case ui::command::down:
        case ui::command::f2:
            // For a topic shorter than the box the right side is negative, so the text never
            // scrolls.
            if (view.top >= view.line_count() - text_rows) return false;
            ++view.top;
            return true;
        case ui::command::up:
        case ui::command::previous_value:
            if (view.top == 0) return false;
            --view.top;
            return true;
        case ui::command::home:
            view.top = 0;
            return false;
        case ui::command::end:
            // 20 lines give top 14; the check keeps top from going negative on a short topic.
            if (view.line_count() > text_rows) view.top = view.line_count() - text_rows;
            return false;
        default:
            return false;
    }
}

} // namespace

int show_topic_box(int topic) {
    box_view view{loaded_entry(topic, core::program.help_context)};
    draw_box(view);
    for (;;) {
        const int code = ui::read_command();
        if (code == ui::command::escape || code == ui::command::alt_alone) return code;
        if (is_help_key(code)) return ui::command::global_function_ran;
        const int old_top = view.top;
        if (move_box(view, code))
            scroll_box(view, view.top - old_top);
        else
            draw_box(view);
    }
}

} // namespace help
