// The fixed dialogs that carry the system's messages: notices, error boxes with
// their beeps, the critical-error box and boxes listing several messages. Each
// draws into window 5 and shows it; the caller keeps the screen under it.
#pragma once
#include <cstdint>

namespace ui {

constexpr int box_window = 5;
constexpr int no_message = -1;

// Message numbers of the boxes.
namespace box_message {
constexpr int error_heading = 82;
constexpr int closing_line = 606;
constexpr int warning_heading = 76;
constexpr int path_error = 83;
constexpr int program_missing = 84;
constexpr int disk_not_ready = 85;
constexpr int write_protected = 95;
constexpr int not_enough_space = 96;
constexpr int spaces_refused = 118;
constexpr int port_warning_1 = 505;
constexpr int port_warning_2 = 506;
constexpr int file_missing = 539;
constexpr int wrong_input = 540;
} // namespace box_message

constexpr const char* drive_name_text = "Input Drive Name. Press any key.";

// A notice while something runs: blinking texts, no key wait. Texts may be null.
void notice_box(const char* text_1, const char* text_2);
void notice_box(int message_1, int message_2 = no_message);
void progress_box(const char* text_1, const char* text_2);
void progress_box(int message_1, int message_2 = no_message);
// A notice with one beep that waits for a key.
void notice_box_wait(const char* text_1, const char* text_2);
void notice_box_wait(int message_1, int message_2 = no_message);
// Error boxes: two beeps, heading 82 and closing line 606; the caller waits.
void error_box(const char* text);
void error_box(int message);
void error_box_two(const char* text_1, const char* text_2);
void error_box_two(int message_1, int message_2 = no_message);
// The serial-port warning (messages 76, 505, 506, 606).
void fixed_warning_box();
// A directory text that cannot be used, shown in a bracket field.
void path_error_box(const char* path);
// The box for a latched critical error: 1 write-protected, 2 and 3 not ready.
void critical_error_box(int latched_code);

namespace list_heading {
constexpr int none = 0;
constexpr int error = 1;   // message 82
constexpr int warning = 2; // message 76
} // namespace list_heading

// A box of several messages, one per row; saves the screen into window first,
// waits for a key, then shows the saved screen again or, with keep, leaves the
// box on the screen.
struct message_list {
    int window = 0;
    int x = 0, y = 0;
    std::uint8_t attr = 0;
    int heading = list_heading::none;
    const int* messages = nullptr;
    int count = 0;
    bool centred = false;      // the box centred on the screen
    bool closing_line = false; // message 606 under the messages
    bool keep = false;
};
void message_list_box(const message_list& list);

// Draws an empty key line into the window without forgetting the stored texts.
void clear_key_line(int window);

} // namespace ui
