// Editing the group line of the main screen (row 4): the name of the current
// group and its group flag.
#pragma once

namespace edit {

constexpr int group_name_help_topic = 289; // 290 for the flag

// Runs until a command ends it; returns with that command in
// ui::keyboard.command_code. Enter on the flag field clears header_mode.
void edit_group_line();

} // namespace edit
