// How the data model, the field catalogue and the file formats reach the user
// without drawing themselves: a small table of the boxes they need. The ui
// installs its real boxes at start-up (ui::feedback_boxes); tests install
// recorders. An empty entry does nothing (and a question answers no).
#pragma once

namespace model {

struct feedback_hooks {
    // error_box with one message number; waits for a key.
    void (*error_message)(int message) = nullptr;
    // critical_error_box for a latched code (1 write-protect, 2 not ready, 3 other); waits for a
    // key.
    void (*critical_error)(int latched_code) = nullptr;
    // ask_yes_no in window w from two message numbers (-1 = none); 1 yes, 0 no.
    int (*ask_yes_no)(int window, int first_message, int second_message,
                      int with_heading) = nullptr;
    // beep n times.
    void (*beep)(int count) = nullptr;
    // message_list_box: heading kind (0 none, 1 message 82, 2 message 76), messages,
    // closing line 606 when asked; waits for a key.
    void (*message_list)(int heading_kind, const int* messages, int count,
                         int closing_line) = nullptr;
    // message_list_box at a fixed frame position (column, row of its top-left
    // cell), not centred; waits for a key. The field catalogue's notice on
    // switch 0 uses it (column 17, row 7). While it is empty the call falls back
    // to message_list.
    void (*message_list_at)(int column, int row, int heading_kind, const int* messages, int count,
                            int closing_line) = nullptr;
};

extern feedback_hooks feedback;

// Convenience calls that tolerate empty entries.
void report_error(int message);
void report_critical_error(int latched_code);
int ask_yes_no_hook(int window, int first_message, int second_message, int with_heading);
void report_beep(int count);
void report_message_list(int heading_kind, const int* messages, int count, int closing_line);
void report_message_list_at(int column, int row, int heading_kind, const int* messages, int count,
                            int closing_line);

} // namespace model
