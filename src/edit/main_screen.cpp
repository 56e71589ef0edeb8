/*
 * Runs the main edit screen as a loop: the current cell or the group line reads a command, which
 * is applied first as a cursor movement and then as a dialog or record action. Commands travel
 * between these steps in ui::keyboard.command_code, and the cursor in edit_positions is read by
 * the drawing and dispatch code alike. Redraws of edit_window are bracketed by saving and showing
 * it. The two functions that take a window only draw into it, leaving that bracket to their
 * caller.
 */
#include "edit/main_screen.hpp"

#include "edit/cell_editor.hpp"
#include "edit/channel_form.hpp"
#include "edit/copy_dialogs.hpp"
#include "edit/edit_actions.hpp"
#include "edit/group_line.hpp"
#include "edit/main_table.hpp"
#include "edit/table_movement.hpp"
#include "edit/transmit_dialogs.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/feedback.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"
#include "ui/window.hpp"

namespace edit {
namespace {

constexpr int group_record_rows = 1;
constexpr int channel_record_rows = 3;

auto& p() {
    return edit_positions;
}

// The background comes first because it resets every attribute and blanks the rows; it also writes
// the row numbers that the highlight then marks.
void compose_whole_screen(int w) {
    draw_main_screen_background(w);
    draw_title_rows(w);
    draw_table_lines(w, first_shown_channel());
    highlight_row_number(w);
    show_table_key_help(w);
}

void redraw_whole_screen() {
    ui::save_window(edit_window);
    compose_whole_screen(edit_window);
    ui::show_window(edit_window);
}

// Rows 2-4 and the key line before each cell editor.
void draw_status_rows(bool rehighlight) {
    ui::save_window(edit_window);
    draw_title_rows(edit_window);
    if (rehighlight) highlight_row_number(edit_window);
    show_table_key_help(edit_window);
    ui::show_window(edit_window);
}

// Leaves before the window is saved when nothing changed. A plain highlight change draws no table
// text, but every redraw that gets past the first test ends by marking the cursor line again.
void show_redraw(table_redraw redraw) {
    if (redraw == table_redraw::none) return;
    ui::save_window(edit_window);
    switch (redraw) {
        case table_redraw::scroll_earlier:
            scroll_table(edit_window, false);
            break;
        case table_redraw::scroll_later:
            scroll_table(edit_window, true);
            break;
        case table_redraw::lines:
            draw_column_headers(edit_window);
            draw_row_numbers(edit_window);
            draw_table_lines(edit_window, first_shown_channel());
            break;
        case table_redraw::highlight:
        case table_redraw::none:
            break;
    }
    highlight_row_number(edit_window);
    ui::show_window(edit_window);
}

// A topic of 0 keeps the help topic already set; the channel form is opened that way.
void before_dialog(int topic) {
    core::program.help_context = main_help_context;
    if (topic != 0) core::program.help_topic = static_cast<std::int16_t>(topic);
}

bool group_exists() {
    return model::channel_exists(p().current_group, 0, false);
}

std::uint16_t live_record() {
    return model::live_channel_record(p().current_group, p().current_channel);
}

// The record map is an optional hook in edit_actions; without one the key only beeps.
void show_record_map(std::uint16_t offset, int rows) {
    if (edit_actions.show_record_map)
        edit_actions.show_record_map(offset, rows);
    else
        model::report_beep(1);
}

void run_cell_or_group_line() {
    if (p().header_mode) {
        edit_group_line();
        return;
    }
    // Taken before the editor runs, so the test below concerns the cell that was edited even if
    // the editor moves the cursor.
    const int column = p().current_column;
    edit_cell_of_current_column();
    if (column == 0 || column == 1) redraw_line_right_part();
}

// Tells the main loop whether the row highlight has to be drawn again on the next pass. Left and
// Right are not in the list.
bool is_movement(int command) {
    switch (command) {
        case ui::command::f7:
        case ui::command::f8:
        case ui::command::up:
        case ui::command::down:
        case ui::command::page_up:
        case ui::command::page_down:
        case ui::command::home:
        case ui::command::end:
            return true;
        default:
            return false;
    }
}

} // namespace

// Movement keys end in the default case, so the main loop can pass every command here after
// applying the movement.
void dispatch_table_command(int command) {
    const bool eight = model::is_eight_channel_model();
    const bool group_list = is_group_list_mode();
    switch (command) {
        case ui::command::f9:
            if (!eight && group_exists()) edit_group_line();
            // edit_group_line returns with its closing command still in command_code; clearing it
            // keeps that key from being taken for a new command.
            ui::keyboard.command_code = ui::command::none;
            return;
        case ui::command::f10:
            before_dialog(0);
            run_channel_form();
            return refresh_after_dialog();
        case ui::command::f11:
            if (core::program.switch_memmap && group_exists()) {
                show_record_map(model::get_group_record_offset(p().current_group),
                                group_record_rows);
                refresh_after_dialog();
            }
            return;
        case ui::command::f12:
            if (core::program.switch_memmap &&
                model::channel_exists(p().current_group, p().current_channel, true)) {
                show_record_map(
                    model::get_channel_record_offset(p().current_group, p().current_channel),
                    channel_record_rows);
                refresh_after_dialog();
            }
            return;
        case ui::command::shift_f(10):
            // In group-list mode the lines stand for groups rather than successive channels, so
            // shifting channels is not offered.
            if (group_list) return;
            model::close_channel_gap(p().current_group, p().current_channel);
            return refresh_after_dialog();
        case ui::command::shift_f(9):
            if (group_list) return;
            model::insert_channel_gap(p().current_group, p().current_channel);
            return refresh_after_dialog();
        case ui::command::shift_f(8):
            // Group copy needs a model with the full channel range, multi-group mode off and an
            // existing source group.
            if (eight || multi_group_on() || !group_exists()) return;
            before_dialog(dialog_help_topic::group_copy);
            run_group_copy_dialog();
            return refresh_after_dialog();
        case ui::command::shift_f(5): {
            const std::uint16_t record = live_record();
            // Record 0 means no live channel. It is tested first so that the tone word is not read
            // relative to the start of the image.
            if (record == 0 ||
                model::read_word(model::radio.image, record + model::receive_tone_word) ==
                    model::no_tone)
                return;
            before_dialog(dialog_help_topic::transmit_tone);
            run_transmit_tone_dialog();
            return refresh_after_dialog();
        }
        case ui::command::shift_f(4):
            if (live_record() == 0) return;
            before_dialog(dialog_help_topic::transmit_frequency);
            run_transmit_frequency_dialog();
            return refresh_after_dialog();
        case ui::command::shift_f(3):
            if (group_list || live_record() == 0) return;
            before_dialog(dialog_help_topic::channel_copy);
            run_channel_copy_dialog();
            return refresh_after_dialog();
        default:
            return;
    }
}

void run_main_edit_screen() {
    correct_positions_on_entry();
    redraw_whole_screen();
    bool rehighlight = true;
    for (;;) {
        // Tested on both sides of the editor: here for a request raised during dispatch, below for
        // one raised while the cell or group line was being edited.
        if (core::program.quit_requested) return;
        draw_status_rows(rehighlight);
        run_cell_or_group_line();
        const int command = ui::keyboard.command_code;
        if (core::program.quit_requested) return;
        if (command == ui::command::alt_alone) return;
        // A global function may have drawn over the screen, so everything is redrawn and the
        // command goes neither to movement nor to dispatch.
        if (command == ui::command::global_function_ran) {
            redraw_whole_screen();
            continue;
        }
        // Movement precedes dispatch, so a dialog works on the position the cursor has after the
        // command.
        show_redraw(apply_movement(command));
        rehighlight = is_movement(command);
        dispatch_table_command(command);
    }
}

void draw_main_edit_screen() {
    // The wide-group flag decides the table mode, which in turn decides line mapping, row numbers
    // and key help, so it has to be current before anything is drawn.
    model::recompute_wide_group_flag();
    correct_positions_on_entry();
    redraw_whole_screen();
}

void rebuild_table_after_menu_bar() {
    ui::save_window(edit_window);
    draw_title_rows(edit_window);
    draw_row_numbers(edit_window);
    draw_table_lines(edit_window, first_shown_channel());
    highlight_row_number(edit_window);
    ui::show_window(edit_window);
}

void redraw_channel_table(int window) {
    // A window without a snapshot is left untouched, which makes the call harmless when the main
    // screen's picture is not held there.
    if (!ui::window_holds_snapshot(window)) return;
    draw_row_numbers(window);
    draw_table_lines(window, first_shown_channel());
    highlight_row_number(window);
}

void redraw_main_screen_rows(int window) {
    // The table redraw repeats this test, but the title rows drawn before it need the guard as
    // well.
    if (!ui::window_holds_snapshot(window)) return;
    draw_title_rows(window);
    redraw_channel_table(window);
}

} // namespace edit
