// Editing the group line of the main screen (row 4): the name of the current
// group and its group flag.
#pragma once
#include <cstdint>

namespace edit {

constexpr int group_name_help_topic = 289; // 290 for the flag

// Stores a name typed into the name field of an existing group, as Enter
// on the field does.
void store_typed_group_name(std::uint8_t group, const char* typed);

// Runs until a command ends it; returns with that command in
// ui::keyboard.command_code. Enter on the flag field clears header_mode.
void edit_group_line();

// Characters of the group name the field offers: the name split, 0 when it
// is above 8 (groups then have no name).
int group_name_input_width();
// The 8 name bytes after an edit: the typed text in front, blanks up to the
// field width, the stored bytes behind it kept; 0xFF and zero bytes become
// spaces, and a blank name becomes eight 0xFF bytes. Nothing for a group
// without a record.
void store_group_name(std::uint8_t group, const char* typed, int width);

} // namespace edit
