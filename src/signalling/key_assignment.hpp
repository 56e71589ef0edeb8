// The key-assignment editor: one row per programmable key of the current
// model (and the extra choice on portables that are not eight-channel
// models), the key's name on the left and its function on the right.
// Functions are stepped with Space and Shift+Space, found by their first
// letter, or picked from the list F2 opens.
#pragma once
#include <cstdint>

namespace signalling {

struct key_assignment_state {
    int row = 0;             // persists for the whole run
    int search_position = 0; // first-letter search; every movement resets it
    void reset() { *this = key_assignment_state{}; }
};
inline key_assignment_state key_assignment;

// The editor behind menu 2; returns when the user leaves with Esc or Alt.
void key_assignment_editor();

// One command applied to the current row (no drawing apart from the list F2
// opens): the first-letter search for key_char, F2, Space and Shift+Space,
// and the movements. Returns false for Esc and Alt.
bool apply_key_command(int command, std::uint16_t key_char);

} // namespace signalling
