// The five-tone settings editor: the timing values and choices of sequential
// tone signalling in two columns, the three texts, and the ways to the
// five-tone frequency table and code list. Models with sequential tone
// signalling reach it from the signalling menu.
#pragma once

namespace signalling {

struct five_tone_editor_state {
    int current_item = 0; // 0-20, kept for the whole run

    void reset() { *this = five_tone_editor_state{}; }
};

inline five_tone_editor_state five_tone_editor;

// The item Left or Right leads to: items 0-8 to the right column, 9-17 back,
// 18-20 to item 8.
int item_in_other_column(int item);

// Runs the editor. Leaving it (Esc or a lone Alt) runs the five-tone code
// check; after its answer No the editor stays open.
void run_five_tone_settings_editor();

} // namespace signalling
