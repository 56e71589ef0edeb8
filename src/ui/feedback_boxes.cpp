/*
 * Fills a table of function pointers through which model code can raise the ui's boxes without
 * calling the ui directly. The error boxes save the screen in one shared window, wait for a key
 * and show it again; the message lists hand that same window to message_list_box. Because the
 * window is shared, a second box raised while one is open would overwrite the saved screen.
 */
#include "ui/feedback_boxes.hpp"

#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/questions.hpp"
#include "ui/sound.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace ui {
namespace {

// The screen under a box raised through the hooks is kept here and shown again
// after the key, so the caller's screen comes back unchanged.
constexpr int feedback_window = 98;

// The screen must be saved before error_box draws, or the box itself would be kept and shown
// again.
void show_error_message(int message) {
    save_window(feedback_window);
    error_box(message);
    wait_key();
    show_window(feedback_window);
}

void show_critical_error(int latched_code) {
    save_window(feedback_window);
    critical_error_box(latched_code);
    wait_key();
    show_window(feedback_window);
}

// The window comes from the caller here; only the question colour is added.
int ask_question(int window, int first_message, int second_message, int with_heading) {
    return ask_yes_no(window, colours.attr_question, first_message, second_message, with_heading);
}

// Common part of both list functions, which add just the position. The list keeps the messages
// pointer and not a copy, so the caller's array must live until the box is done.
message_list list_of(int heading_kind, const int* messages, int count, int closing_line) {
    message_list list;
    list.window = feedback_window;
    list.attr = heading_kind == list_heading::error ? colours.attr_warning : colours.attr_dialog;
    list.heading = heading_kind;
    list.messages = messages;
    list.count = count;
    list.closing_line = closing_line != 0;
    return list;
}

void show_message_list(int heading_kind, const int* messages, int count, int closing_line) {
    message_list list = list_of(heading_kind, messages, count, closing_line);
    list.y = 6;
    list.centred = true;
    message_list_box(list);
}

void show_message_list_at(int column, int row, int heading_kind, const int* messages, int count,
                          int closing_line) {
    message_list list = list_of(heading_kind, messages, count, closing_line);
    list.x = column;
    list.y = row;
    message_list_box(list);
}

} // namespace

model::feedback_hooks feedback_boxes() {
    model::feedback_hooks boxes;
    boxes.error_message = show_error_message;
    boxes.critical_error = show_critical_error;
    boxes.ask_yes_no = ask_question;
    boxes.beep = beep;
    boxes.message_list = show_message_list;
    boxes.message_list_at = show_message_list_at;
    return boxes;
}

} // namespace ui
