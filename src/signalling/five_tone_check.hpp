// The five-tone code check: the digit counts for "M" and "K" (five-tone
// settings) must allow every code entered. Run when the five-tone settings
// editor is left and before the radio is written with Ctrl+W.
#pragma once

namespace signalling {

namespace code_check {
constexpr int go_on = 0;
constexpr int unresolved = 1;
} // namespace code_check

constexpr int code_check_window = 28; // the question; 29 while it is drawn
constexpr int code_check_message_1 = 772;
constexpr int code_check_message_2 = 177;

struct five_tone_check_state {
    // The question is on the screen: a Ctrl+W typed while it is open must not
    // ask it a second time into the same windows.
    bool question_open = false;

    void reset() { *this = five_tone_check_state{}; }
};

inline five_tone_check_state five_tone_check;

// 0 when the counts suffice or the user cleared all codes; 1 otherwise. Asked
// with two beeps: Yes clears all codes; Esc raises each short count to what
// the codes use (at most 5) and leaves ui::keyboard.command_code 0; No keeps
// everything. While the question is open a second check answers 1 at once.
int check_five_tone_codes();

} // namespace signalling
