// Positions of the main edit screen; they travel in the state file.
#pragma once
#include <cstdint>

namespace edit {

struct edit_state {
    std::uint8_t current_group = 0;   // 0-based
    std::uint8_t current_channel = 0; // 0-based
    std::uint8_t cursor_line = 0;     // 0-15, line of the table
    std::uint8_t current_column = 0;
    std::uint8_t header_mode = 0;  // 1 while the cursor is on the group line
    std::uint8_t header_field = 0; // 0 name, 1 flag

    void reset() { *this = edit_state{}; }
};

inline edit_state edit_positions;

} // namespace edit
