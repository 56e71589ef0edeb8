/*
 * Asks two-button questions in a box over the current screen and returns 1 for the first button, 0
 * for the second or Esc. The public functions fill a question_dialog with lines, labels and a
 * starting choice, and run_question runs it while preserving the stored key line of the screen
 * below. run_dialog then draws, reads a command and repeats until there is an answer. It uses two
 * neighbouring windows, the given one and the next, so both must be free for it.
 */
#include "ui/questions.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/hotkey.hpp"
#include "core/text/messages.hpp"
#include "core/text/program_texts.hpp"
#include "model/image_history.hpp"
#include "platform/video.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace ui {
namespace {

constexpr int screen_width = platform::screen_columns;

// Help topics whose questions start on yes.
constexpr std::int16_t yes_first_topics[] = {3, 7, 9, 300, 301};

constexpr int yes_no_column = 21;
constexpr int yes_no_row = 8;
constexpr int yes_no_width = 48;
// Row numbers in the tables of key_help.cpp: normal row 51 holds items 34, 7, 15 and 16, Shift row
// 6 holds item 32.
constexpr int question_key_help_normal = 51;
constexpr int question_key_help_shift = 6;

// Holds borrowed pointers to its texts, which must stay valid until the question is answered.
// ask_yes_no_text can fill five lines (heading, blank, three texts), so choice_max_lines must not
// fall below 4.
struct question_dialog {
    int window;
    int x, y, width;
    std::uint8_t attr;
    const char* lines[choice_max_lines + 1];
    int line_count;
    const char* labels[2];
    int choice; // 1 first button, 0 second
};

// The buttons start 16 cells apart and the brackets with their spaces take four, so a first label
// of more than 12 characters would run into the second button.
int button_column(const question_dialog& d, int button) {
    // Buttons sit at 11 and 27 cells into a 48-cell frame; wider frames keep
    // them around their middle.
    return d.x + d.width / 2 + (button == 0 ? -13 : 3);
}

int dialog_height(const question_dialog& d) {
    // For one line of text: text in row y + 2, buttons in y + 4, bottom edge in y + 6, so the
    // height is 7. It must change together with the rows used in draw_dialog.
    return d.line_count + 6;
}

void draw_button(const question_dialog& d, int window, int button, int row) {
    char text[screen_width + 1];
    std::snprintf(text, sizeof text, "[ %s ]", d.labels[button]);
    // Button indexes and choice values run opposite ways: button 0 is choice 1.
    const bool chosen = (button == 0) == (d.choice == 1);
    const std::uint8_t attr = chosen ? colours.attr_select : d.attr;
    const int column = button_column(d, button);
    put_text_attr(window, column, row, attr, text);
    char letter = 0;
    const int position = core::hotkey_letter(d.labels[button], letter);
    if (letter != 0)
        put_hotkey_char(window, column + 2 + position, row, attr,
                        static_cast<std::uint8_t>(letter));
}

void draw_dialog(const question_dialog& d, int window) {
    draw_box(window, d.x, d.y, d.width, dialog_height(d), d.attr);
    for (int i = 0; i < d.line_count; ++i) {
        char line[screen_width + 1];
        centre_text(d.lines[i], line, std::min(d.width - 4, screen_width));
        put_text_attr(window, d.x + 2, d.y + 2 + i, d.attr, line);
    }
    const int button_row = d.y + 3 + d.line_count;
    draw_button(d, window, 0, button_row);
    draw_button(d, window, 1, button_row);
    show_key_help(window, question_key_help_normal, question_key_help_shift);
}

bool is_toggle(int code) {
    return code == command::f2 || code == command::previous_value || code == command::left ||
           code == command::right;
}

// Changes only a to z; other codes pass through as they are.
unsigned upper_case(unsigned ch) {
    return ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch;
}

// Runs the dialog; -1 when it was left with Esc.
int run_dialog(question_dialog& d) {
    char letters[2] = {};
    core::hotkey_letter(d.labels[0], letters[0]);
    core::hotkey_letter(d.labels[1], letters[1]);
    // Keeps the screen without the dialog; the next window is saved and redrawn on each round.
    save_window(d.window);
    for (;;) {
        save_window(d.window + 1);
        draw_dialog(d, d.window + 1);
        show_window(d.window + 1);
        const int code = read_command();
        if (code == command::escape) {
            drop_window(d.window);
            return -1;
        }
        // A zero means no character. It must not be compared, because a label without a hotkey
        // leaves its letter at zero and would then match.
        const unsigned typed = upper_case(keyboard.key_char);
        if (typed != 0 && typed == static_cast<unsigned char>(letters[0])) {
            d.choice = 1;
            break;
        }
        if (typed != 0 && typed == static_cast<unsigned char>(letters[1])) {
            d.choice = 0;
            break;
        }
        if (is_toggle(code)) d.choice = d.choice ? 0 : 1;
        if (code == command::enter) break;
        // A lone Alt answers with the second button, whichever was highlighted.
        if (code == command::alt_alone) {
            d.choice = 0;
            break;
        }
    }
    // Draws once more so that a choice made by letter or Alt is highlighted before the dialog
    // goes.
    save_window(d.window + 1);
    draw_dialog(d, d.window + 1);
    show_window(d.window + 1);
    if (d.choice)
        show_window(d.window);
    else
        drop_window(d.window);
    // Uses up the answering key so that the caller does not act on it too. The Esc path returns
    // earlier and leaves both fields as they were read.
    keyboard.key_char = 0;
    keyboard.command_code = command::none;
    return d.choice;
}

// The question shows its own key help; the screen under it keeps its key-line
// texts for when it redraws its key line.
int run_question(question_dialog& d) {
    // Drawing the dialog replaces these texts through show_key_help. They are put back without a
    // redraw.
    const key_line_state screen_key_line = key_line;
    const int answer = run_dialog(d);
    key_line = screen_key_line;
    return answer;
}

// Reads the current help topic, so it has to be set before the question is asked. With topic 300 a
// plain Enter answers yes; with topic 8 it answers no.
bool starts_on_yes() {
    return std::find(std::begin(yes_first_topics), std::end(yes_first_topics),
                     core::program.help_topic) != std::end(yes_first_topics);
}

} // namespace

int ask_yes_no(int window, std::uint8_t attr, int message_1, int message_2, int with_heading) {
    const char* text_1 = message_1 != no_message ? core::message_text(message_1) : nullptr;
    const char* text_2 = message_2 != no_message ? core::message_text(message_2) : nullptr;
    return ask_yes_no_text(window, attr, text_1, text_2, with_heading);
}

// Null texts take up no line, so the box shrinks to fit. A heading and one text make three lines:
// height 9, rows 8 to 16, buttons in row 14.
int ask_yes_no_text(int window, std::uint8_t attr, const char* text_1, const char* text_2,
                    int with_heading, const char* text_3) {
    question_dialog d{};
    d.window = window;
    d.x = yes_no_column;
    d.y = yes_no_row;
    d.width = yes_no_width;
    d.attr = attr;
    // Only the value 1 adds the heading; other nonzero values do not.
    if (with_heading == 1) {
        d.lines[d.line_count++] = core::message_text(question_message::heading);
        d.lines[d.line_count++] = "";
    }
    if (text_1) d.lines[d.line_count++] = text_1;
    if (text_2) d.lines[d.line_count++] = text_2;
    if (text_3) d.lines[d.line_count++] = text_3;
    d.labels[0] = core::message_text(question_message::yes);
    d.labels[1] = core::message_text(question_message::no);
    d.choice = starts_on_yes() ? 1 : 0;
    // Turns the -1 of Esc into 0, the same as no.
    return std::max(run_question(d), 0);
}

// Null when nothing is unsaved, which ask_yes_no_text accepts as a line to skip.
const char* unsaved_changes_line() {
    if (!model::image_unsaved()) return nullptr;
    return core::program_text_of(core::program_text::unsaved_changes_line);
}

int ask_choice(const choice_question& question) {
    question_dialog d{};
    d.window = question.window;
    d.attr = question.attr;
    const int count = std::clamp(question.count, 0, choice_max_lines);
    for (int i = 0; i < count; ++i)
        d.lines[d.line_count++] = core::message_text(question.messages[i]);
    // The dialog is moved, never cut, to stay on the screen above the key line.
    d.width = std::min(std::max(yes_no_width, widest_message(question.messages, count) + 4),
                       screen_width);
    // Needs the final width. On an 80-column screen, a widest message of 50 gives width 54, and a
    // requested x of 40 becomes 26.
    d.x = std::clamp(question.x, 0, screen_width - d.width);
    // Three lines give height 9 and a lowest y of 15, so the box ends in row 23, just above the
    // key line. The upper limit must not go below 0, which allows at most 18 lines.
    d.y = std::clamp(question.y, 0, key_line_row - dialog_height(d));
    d.labels[0] = core::message_text(question.first_label);
    d.labels[1] = core::message_text(question.second_label);
    d.choice = question.initial ? 1 : 0;
    return std::max(run_question(d), 0);
}

} // namespace ui
