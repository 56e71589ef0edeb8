/*
 * Runs the help viewer as a small state machine: each view returns the command that ended it, and
 * that command decides whether a list, a topic box or nothing comes next. One viewer_run carries
 * the state between the views, while help_context and help_topic in the program state tell which
 * list or topic is meant. open_help_viewer loads the help file, start picks the first view, and
 * run_views loops until a handler closes the run. The help numbers change on the way and are put
 * back at the end.
 */
#include "help/help_viewer.hpp"

#include <algorithm>

#include "help/help_file.hpp"
#include "help/help_lists.hpp"
#include "help/help_views.hpp"
#include "help/help_windows.hpp"
#include "state/program_state.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"
#include "ui/window.hpp"

namespace help {
namespace {

// What the viewer shows next.
enum class view_kind { list, topic_box, closed };

// closing_command keeps its initial none when no view has run, so a failed load is reported to the
// caller by that value.
struct viewer_run {
    view_kind kind = view_kind::list;
    help_list list;
    list_position position;
    int closing_command = ui::command::none;
};

core::program_state& program() {
    return core::program;
}

void close_with(viewer_run& run, int command) {
    run.kind = view_kind::closed;
    run.closing_command = command;
}

// A context without a list of its own shows the top of the hierarchy.
void build_current_list(viewer_run& run) {
    build_help_list(program().help_context, run.list);
    if (run.list.count > 0) return;
    // The fallback is stored, not only displayed, so a later F1 looks up the parent of the list
    // that is really on the screen.
    program().help_context = top_context;
    build_help_list(top_context, run.list);
}

// An empty list gives entry 0. With 12 entries, entry 11 and first 0, the window start is clamped
// to 4..11 and becomes 4.
void select(viewer_run& run, int entry, int first) {
    run.position.selected = std::clamp(entry, 0, std::max(run.list.count - 1, 0));
    // The selected entry always stays inside the window of eight.
    run.position.first =
        std::clamp(first, std::max(run.position.selected - 7, 0), run.position.selected);
}

// Loads the file of a topic; on failure the help numbers stay as they were.
bool load_topic(int topic) {
    const std::int16_t previous = program().help_topic;
    // load_help_file takes no argument, so the wanted number has to be in the program state before
    // the call.
    program().help_topic = static_cast<std::int16_t>(topic);
    if (load_help_file() == 0) return true;
    program().help_topic = previous;
    return false;
}

// The Help menu's topics full-page; F1 continues with the menu's list.
void run_full_page(viewer_run& run, int topic) {
    const int code = show_full_page(topic);
    if (code != ui::command::global_function_ran) return close_with(run, code);
    program().help_topic = list_topic;
    build_current_list(run);
    select(run, std::max(entry_opening_topic(run.list, topic), 0), 0);
    run.kind = view_kind::list;
}

void enter_entry(viewer_run& run) {
    const help_list_entry& entry =
        run.list.entries[static_cast<std::size_t>(run.position.selected)];
    if (entry.action == entry_action::list) {
        // entry refers into run.list, which build_current_list fills again, so its target is read
        // before that call.
        program().help_context = static_cast<std::int16_t>(entry.target);
        program().help_topic = list_topic;
        build_current_list(run);
        select(run, 0, 0);
        return;
    }
    if (!load_topic(entry.target)) {
        // A topic box that cannot be loaded leaves kind at list, and the same list is shown again;
        // a full page ends the viewer as Esc does.
        if (entry.action == entry_action::full_page) close_with(run, ui::command::escape);
        return;
    }
    if (entry.action == entry_action::full_page)
        run_full_page(run, entry.target);
    else
        run.kind = view_kind::topic_box;
}

void go_up_from_list(viewer_run& run) {
    const parent_place parent = parent_of(program().help_context);
    if (parent.context <= 0) return; // the top of the hierarchy
    program().help_context = static_cast<std::int16_t>(parent.context);
    program().help_topic = list_topic;
    build_current_list(run);
    select(run, parent.entry,
           first_after_list(run.list.context, std::min(parent.entry, run.list.count - 1),
                            run.list.count));
}

void run_list(viewer_run& run) {
    const int code = show_list(run.list, run.position);
    if (code == ui::command::enter)
        enter_entry(run);
    else if (code == ui::command::global_function_ran)
        go_up_from_list(run);
    else
        close_with(run, code);
}

void run_topic_box(viewer_run& run) {
    // Kept before help_topic becomes list_topic, because the entry to select is found by this
    // number.
    const int topic = program().help_topic;
    const int code = show_topic_box(topic);
    if (code != ui::command::global_function_ran) return close_with(run, code);
    program().help_topic = list_topic;
    build_current_list(run);
    const int entry = std::max(entry_opening_topic(run.list, topic), 0);
    select(run, entry, first_after_topic_box(entry, run.list.count));
    run.kind = view_kind::list;
}

void run_views(viewer_run& run) {
    while (run.kind != view_kind::closed) {
        if (run.kind == view_kind::list)
            run_list(run);
        else
            run_topic_box(run);
    }
}

// The first view: the Help menu's topic full-page, else the list or the
// topic box of the screen's help numbers.
void start(viewer_run& run) {
    if (program().help_context == help_menu_context) {
        if (program().help_topic == list_topic) program().help_topic = 0;
        run_full_page(run, program().help_topic);
        if (run.kind == view_kind::closed) return;
    } else if (program().help_topic == list_topic) {
        build_current_list(run);
        select(run, 0, 0);
    } else {
        run.kind = view_kind::topic_box;
    }
    // Saved only now: a full page shown first has restored the screen by itself, and if it closed
    // the viewer there is nothing to put back.
    ui::save_window(viewer_saved_window);
    run_views(run);
    ui::show_window(viewer_saved_window);
}

} // namespace

void open_help_viewer() {
    const std::int16_t context = program().help_context;
    const std::int16_t topic = program().help_topic;
    viewer_run run;
    if (load_help_file() == 0) start(run);
    program().help_context = context;
    program().help_topic = topic;
    ui::keyboard.command_code = static_cast<std::int16_t>(run.closing_command);
}

} // namespace help
