// Questions with two buttons: the yes/no question and the choice between two
// labels given by the caller.
#pragma once
#include <cstdint>

namespace ui {

namespace question_message {
constexpr int yes = 78;
constexpr int no = 79;
constexpr int heading = 76;
} // namespace question_message

// Saves the screen into window and asks in window + 1. Returns 1 for yes and 0
// for no; on yes the saved screen is shown again, on no it is dropped (the
// caller redraws). Esc returns 0 at once with command_code 0; otherwise
// key_char is 0 and command_code 1000 afterwards. Messages may be no_message.
int ask_yes_no(int window, std::uint8_t attr, int message_1, int message_2, int with_heading);
// The same question with ready-made lines (any may be null), for questions
// that name a file or a value beside their message.
int ask_yes_no_text(int window, std::uint8_t attr, const char* text_1, const char* text_2,
                    int with_heading, const char* text_3 = nullptr);

// The line a question adds when its Yes would discard unsaved changes to the
// image; null while the image is as last saved or loaded.
const char* unsaved_changes_line();

constexpr int choice_max_lines = 10;

struct choice_question {
    int window = 0;
    int x = 0, y = 0;
    std::uint8_t attr = 0;
    const int* messages = nullptr; // up to 10 lines above the buttons
    int count = 0;
    int first_label = question_message::yes;
    int second_label = question_message::no;
    int initial = 1; // 1 first button chosen, 0 second
};
// The same dialog at the caller's place: 1 for the first button, 0 for the
// second (and for Esc, which leaves command_code 0).
int ask_choice(const choice_question& question);

} // namespace ui
