// The five-tone code list editor: the sixteen codes in two columns, opened
// from the five-tone settings editor.
#pragma once

namespace signalling {

struct five_tone_code_list_state {
    int current_code = 0; // 0-15, kept for the whole run

    void reset() { *this = five_tone_code_list_state{}; }
};

inline five_tone_code_list_state five_tone_code_list;

// Runs the list until Esc or a lone Alt.
void run_five_tone_code_list();

} // namespace signalling
