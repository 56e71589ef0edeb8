// The function list that F2 opens on a row of the key editor: the functions
// the row offers (in one column on eight-channel portables, else split into
// two), or the three values of the extra choice.
#pragma once
#include <cstdint>

#include "signalling/key_assignment_functions.hpp"

namespace signalling {

// The entries of a list: table indices of functions, or indices of the extra
// choice; left_count of them form the left column.
struct key_list_entries {
    int index[key_function_count] = {};
    int count = 0;
    int left_count = 0; // all of them in a one-column list
    bool two_columns = false;
};

key_list_entries function_list_entries(const key_context& context);
key_list_entries extra_choice_list_entries();

// Moves the selection for Up, Down, Left or Right; other commands keep it.
int move_list_selection(const key_list_entries& list, int selected, int command);

// Opens the list on the assigned code (or its first entry) and returns the
// code chosen with Enter; Esc or Alt return the assigned code.
std::uint8_t run_key_function_list(std::uint8_t assigned, const key_context& context,
                                   bool extra_choice_row);

} // namespace signalling
