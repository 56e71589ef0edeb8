/*
 * Shows one help topic as a full-screen page and handles its keys until one of them closes it.
 * Positions are counted in display lines, in which the separators between pages have numbers of
 * their own. Keys change the top line, and the drawing code then either scrolls by one row or
 * builds the whole page again. The screen is saved before the first drawing and shown again at the
 * end.
 */
#include <cstdio>

#include "help/help_file.hpp"
#include "help/help_printing.hpp"
#include "help/help_views.hpp"
#include "help/help_windows.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/key_help.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace help {
namespace {

constexpr int frame_top = 1;
constexpr int frame_bottom = 23;
constexpr int title_column = 4;
constexpr int text_column = 2;
constexpr int text_width = 76;
constexpr int first_text_row = frame_top + 1;
// Rows 2 to 22 give 21 text rows, room for 20 text lines and their separator.
constexpr int last_text_row = frame_bottom - 1;
// Room for 127 characters and the terminator; entry_text_line cuts a longer line to fit.
constexpr int line_buffer = 128;

// The open topic and its place. top stays between 0 and last, and last is a multiple of
// page_display_lines, which the page moves rely on.
struct page_view {
    const topic_entry* entry; // null when the file has no entry for the topic
    int topic;
    int top = 0;
    int last = 0; // first display line of the last page

    // A missing entry counts as 0 lines, so last is 0 too and the page stays empty and cannot be
    // moved.
    int line_count() const { return entry ? entry->line_count : 0; }
};

// Display line n: a page separator after every 20 text lines, else the text
// line it stands for, else empty.
void display_line(const page_view& view, int n, char* out) {
    out[0] = '\0';
    if (n % page_display_lines == page_text_lines) {
        std::snprintf(out, line_buffer,
                      "----------------------------------< %d >"
                      "--------------------------------------",
                      n / page_display_lines + 1);
        return;
    }
    if (view.entry && n < view.line_count())
        entry_text_line(*view.entry, n - n / page_display_lines, out, line_buffer);
}

void put_display_line(int w, const page_view& view, int n, int row) {
    char line[line_buffer];
    display_line(view, n, line);
    ui::put_text_cells(w, text_column, row, text_width, line);
}

void show_page_key_help(int w, const page_view& view) {
    ui::show_key_help(w, full_page_key_help(view.top, view.last), 0);
}

void draw_page(const page_view& view) {
    ui::save_window(page_window);
    ui::copy_window(page_window, page_saved_window);
    for (int row = frame_top; row <= frame_bottom; ++row)
        ui::set_cell_attrs(page_window, 0, row, ui::colours.attr_help, 80);
    ui::draw_frame(page_window, frame_top, frame_bottom);
    // The 8 extra characters cover the brackets, their spaces and the terminator around a title of
    // full length.
    char heading[max_title_length + 8];
    std::snprintf(heading, sizeof heading, "< %s >", view.entry ? view.entry->title.data() : "");
    ui::put_text(page_window, title_column, frame_top, heading);
    for (int row = first_text_row; row <= last_text_row; ++row)
        put_display_line(page_window, view, view.top + row - first_text_row, row);
    show_page_key_help(page_window, view);
    ui::show_window(page_window);
}

// A move of one line: the rows scroll and only the new row is written.
void scroll_page(const page_view& view, int step) {
    // view.top has already moved by the time this runs. Going down, the new row is the bottom one,
    // 20 lines below top; going up, it is top itself. One row is written, so step must be 1 or -1.
    ui::save_window(page_window);
    char line[line_buffer];
    if (step > 0) {
        display_line(view, view.top + (last_text_row - first_text_row), line);
        ui::scroll_up_put(page_window, text_column, first_text_row, text_column + text_width - 1,
                          last_text_row, line);
    } else {
        display_line(view, view.top, line);
        ui::scroll_down_put(page_window, text_column, first_text_row, text_column + text_width - 1,
                            last_text_row, line);
    }
    show_page_key_help(page_window, view);
    ui::show_window(page_window);
}

// Rounds down to the first display line of the page: with 21 lines to a page, 50 gives 42.
int page_start(int line) {
    return line - line % page_display_lines;
}

// Applies a move; 0 when the command was none, 1 for a line, 2 for a redraw.
int move_page(page_view& view, int code) {
    switch (code) {
        case ui::command::up:
            if (view.top == 0) return 0;
            --view.top;
            return 1;
        case ui::command::down:
            if (view.top >= view.last) return 0;
            ++view.top;
            return 1;
        case ui::command::page_up:
            if (view.top == 0) return 0;
            // From inside a page this goes to its start, and from a start to the page before: 30
            // gives 21, then 21 gives 0.
            view.top = view.top % page_display_lines ? page_start(view.top)
                                                     : view.top - page_display_lines;
            return 2;
        case ui::command::page_down:
            if (view.top >= view.last) return 0;
            // Cannot pass last, because top is below it and last is itself the start of a page.
            view.top = page_start(view.top) + page_display_lines;
            return 2;
        case ui::command::home:
            view.top = 0;
            return 2;
        case ui::command::end:
            view.top = view.last;
            return 2;
        default:
            return 0;
    }
}

int run_page(page_view& view) {
    for (;;) {
        const int code = ui::read_command();
        if (code == ui::command::escape || code == ui::command::alt_alone) return code;
        if (is_help_key(code)) return ui::command::global_function_ran;
        if (code == ui::command::f5) {
            // Escape in the print dialog closes the help page as well; after another result the
            // page waits for its next key.
            if (run_print_dialog(print_saved_window, view.topic) == ui::command::escape)
                return ui::command::escape;
            continue;
        }
        if (code == ui::command::shift_changed) {
            ui::save_window(page_window);
            ui::redraw_key_line(page_window);
            ui::show_window(page_window);
            continue;
        }
        // The old top is kept so that the scroll gets the direction as a difference of 1 or -1.
        const int old_top = view.top;
        const int move = move_page(view, code);
        if (move == 1)
            scroll_page(view, view.top - old_top);
        else if (move == 2)
            draw_page(view);
    }
}

} // namespace

int full_page_key_help(int top, int last) {
    // Tested first, because with a single page top and last are both 0 and the next two tests
    // would match as well.
    if (last == 0) return view_key_help::page_single;
    if (top == 0) return view_key_help::page_first;
    if (top >= last) return view_key_help::page_last;
    return view_key_help::page_middle;
}

int show_full_page(int topic) {
    page_view view{loaded_entry(topic, core::program.help_context), topic};
    // The division drops the part page. In a full-page entry 20 text lines count as 20 and give
    // last 0, while 21 text lines count as 22 with the separator and give 21.
    view.last = view.line_count() / page_display_lines * page_display_lines;
    ui::save_window(page_saved_window);
    draw_page(view);
    const int code = run_page(view);
    ui::show_window(page_saved_window);
    return code;
}

bool is_help_key(int code) {
    return code == ui::command::f1 || code == ui::command::global_function_ran;
}

} // namespace help
