// In-place editing of the main table's cells: the typed cells open the field
// input in the cell, the choice cells step their value where they stand. A
// value is stored only by Enter.
#pragma once

namespace edit {

// Command that stands for "no effect" after a cell editor (the LV/MLV list
// was left without a choice).
constexpr int no_effect_command = 99;
constexpr int channel_memory_full_message = 607;

// Runs the cell editor of current_column on the cursor line. Returns with the
// user's command in ui::keyboard.command_code (possibly replaced by Down or
// no_effect_command); may move current_column.
void edit_cell_of_current_column();

// Redraws the cursor line from column 45 on (name and choice cells), and
// clears the marks and the row text when the channel does not exist.
void redraw_line_right_part();

} // namespace edit
