/*
 * Asks whether to leave the program and turns the answer into quit_requested and a command code
 * for the caller.
 */
#include "menus/exit_question.hpp"

#include <cstdio>

#include "core/text/messages.hpp"
#include "files/image_file.hpp"
#include "files/state_file_format.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/questions.hpp"

namespace menus {
namespace {

constexpr int exit_text_limit = 22;
constexpr std::int16_t exit_help_context = 10;
constexpr std::int16_t exit_help_topic = 9;

} // namespace

void ask_exit() {
    auto& p = core::program;
    p.quit_requested = 0;
    char text[exit_text_limit + 1];
    std::snprintf(text, sizeof text, "%s", core::message_text(exit_message));
    p.help_context = exit_help_context;
    p.help_topic = exit_help_topic;
    const int yes = ui::ask_yes_no_text(exit_window, ui::colours.attr_dialog, text,
                                        ui::unsaved_changes_line(), 0);
    // Just the answer 1 quits; another result of the box counts as a no.
    p.quit_requested = yes == 1 ? 1 : 0;
    // A state file left behind would make the next start resume it.
    files::delete_image_file(files::state_file_name, true);
    // Quitting leaves Esc, so the menu bar closes. After a no, an Esc already there is kept, and a
    // different code becomes global_function_ran, on which the pull-down stays open.
    auto& code = ui::keyboard.command_code;
    if (p.quit_requested)
        code = ui::command::escape;
    else if (code != ui::command::escape)
        code = ui::command::global_function_ran;
}

} // namespace menus
