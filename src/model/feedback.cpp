/*
 * Passes errors, questions, beeps and message lists from the model to the hooks in one shared
 * table. Each call tests its pointer at that moment, so hooks can be installed or replaced between
 * calls.
 */
#include "model/feedback.hpp"

namespace model {

feedback_hooks feedback;

void report_error(int message) {
    if (feedback.error_message) feedback.error_message(message);
}
void report_critical_error(int latched_code) {
    if (feedback.critical_error) feedback.critical_error(latched_code);
}
// A result of 0 means either a no or an empty hook; callers can't tell which.
int ask_yes_no_hook(int window, int first_message, int second_message, int with_heading) {
    return feedback.ask_yes_no
               ? feedback.ask_yes_no(window, first_message, second_message, with_heading)
               : 0;
}
void report_beep(int count) {
    if (feedback.beep) feedback.beep(count);
}
void report_message_list(int heading_kind, const int* messages, int count, int closing_line) {
    if (feedback.message_list) feedback.message_list(heading_kind, messages, count, closing_line);
}
void report_message_list_at(int column, int row, int heading_kind, const int* messages, int count,
                            int closing_line) {
    // The fallback drops column and row, and goes through report_message_list so that an empty
    // message_list is tolerated too.
    if (feedback.message_list_at)
        feedback.message_list_at(column, row, heading_kind, messages, count, closing_line);
    else
        report_message_list(heading_kind, messages, count, closing_line);
}

} // namespace model
