/*
 * Prints one help topic, from the question to the user up to the closing report. run_print_dialog
 * asks until the printer is ready or the user declines, puts up a notice, lets print_topic send
 * the pages byte by byte, and then waits in hand_job_to_printer until the printer has taken the
 * job. The lines are laid out with spaces, line ends and form feeds alone. The topic's file must
 * be loaded beforehand, as nothing here loads it.
 */
#include "help/help_printing.hpp"

#include <cstdio>
#include <cstring>

#include "core/text/messages.hpp"
#include "help/help_file.hpp"
#include "help/help_windows.hpp"
#include "platform/keyboard.hpp"
#include "platform/printer.hpp"
#include "platform/timer.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/clock.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/questions.hpp"
#include "ui/sound.hpp"
#include "ui/window.hpp"

namespace help {
namespace {

constexpr std::uint8_t line_feed = 0x0A;
constexpr std::uint8_t carriage_return = 0x0D;
constexpr std::uint8_t form_feed = 0x0C;

// "May " carries a trailing space so that all twelve texts are four characters wide.
constexpr const char* month_texts[] = {
    "Jan.", "Feb.", "Mar.", "Apr.", "May ", "Jun.", "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec.",
};

constexpr int title_spaces = 5;
constexpr int page_number_spaces = 65;
constexpr int date_spaces = 48;
constexpr int topic_title_spaces = 8;
constexpr std::size_t title_message_limit = 60;
constexpr std::size_t page_message_limit = 10;

constexpr int dialog_column = 15;
constexpr int dialog_row = 8;
constexpr int finished_row = 7;

void print_byte(std::uint8_t byte) {
    platform::print_char(byte); // the status after each byte is not examined
}

void print_spaces(int n) {
    for (int i = 0; i < n; ++i) print_byte(' ');
}

// A month outside 1 to 12 gives an empty text instead of reading outside the table.
const char* month_text(int month) {
    return month >= 1 && month <= 12 ? month_texts[month - 1] : "";
}

// A message cut to at most limit characters.
std::string_view cut_message(int message, std::size_t limit) {
    const std::string_view text = core::message_text(message);
    // The result is a view into the message and has no terminator at the cut, so it has to be
    // printed with its length, as print_page_header does with %.*s.
    return text.substr(0, limit);
}

void print_text_line(const char* text, int spaces) {
    print_line(text, spaces, true);
}

// One question of the dialog at its fixed place; 1 yes, 0 no, -1 Esc.
int ask(int message, std::uint8_t attr) {
    const int messages[] = {message};
    ui::choice_question question;
    question.window = print_question_window;
    question.x = dialog_column;
    question.y = dialog_row;
    question.attr = attr;
    question.messages = messages;
    question.count = 1;
    question.initial = 1;
    const int answer = ui::ask_choice(question);
    // An answer of 0 can mean "no" or Esc, and the last command code tells them apart. It has to
    // be read before another command replaces it.
    if (answer == 0 && ui::keyboard.command_code == ui::command::escape) return -1;
    return answer;
}

// Asks until the printer is ready or the user gives up; 1 ready, 0 no, -1 Esc.
int confirm_ready_printer() {
    int answer = ask(print_message::question, ui::colours.attr_dialog);
    // The printer is queried once after each "yes". "No" and Esc leave the loop without a query
    // and are returned unchanged.
    while (answer == 1 && !printer_is_ready()) {
        ui::beep(2);
        answer = ask(print_message::offline, ui::colours.attr_warning);
    }
    return answer;
}

void report_finished() {
    const int messages[] = {print_message::finished};
    ui::message_list box;
    box.window = print_done_window;
    box.y = finished_row;
    box.attr = ui::colours.attr_dialog;
    box.messages = messages;
    box.count = 1;
    box.centred = true;
    box.closing_line = true;
    ui::message_list_box(box);
}

// The job goes to the printer while the notice stays up and the clock runs;
// Esc gives up a printer that does not take it. False when the user gave up.
bool hand_job_to_printer() {
    while (platform::printer_busy()) {
        ui::draw_clock(ui::clock_form::on_new_second);
        // Reading a command only when a key is waiting keeps the loop going round, so the clock is
        // still redrawn. Keys other than Esc are read and dropped.
        if (!platform::key_waiting()) continue;
        ui::read_command();
        if (ui::keyboard.command_code == ui::command::escape) {
            platform::give_up_print_job();
            return false;
        }
    }
    platform::printer_close();
    return true;
}

} // namespace

bool printer_is_ready() {
    return platform::printer_ready();
}

// Returns how many characters of text were used up, including the line feed but not the leading
// spaces, so that a caller can step through a longer text: "ab\ncd" gives 3 and "ab" gives 2. A
// zero byte also ends the line but is not counted, so repeated calls would not get past it.
std::size_t print_line(std::string_view text, int spaces, bool line_end) {
    print_spaces(spaces);
    std::size_t p = 0;
    while (p < text.size() && text[p] != '\0' && text[p] != '\n')
        print_byte(static_cast<std::uint8_t>(text[p++]));
    if (line_end) print_line_end();
    return p < text.size() && text[p] == '\n' ? p + 1 : p;
}

void print_line_end() {
    print_byte(line_feed);
    print_byte(carriage_return);
}

void print_form_feed() {
    print_byte(form_feed);
}

void format_date_line(char* out, std::size_t capacity, int year, int month, int day, int hour,
                      int minute) {
    const bool afternoon = hour >= 12;
    // Hour 12 stays 12 and becomes PM, while 13 turns into 1 PM; with minute 7 that prints as "
    // 1:07 PM".
    const int shown_hour = hour > 12 ? hour - 12 : hour;
    std::snprintf(out, capacity, "%s %d %d    %2d:%02d %s", month_text(month), day, year,
                  shown_hour, minute, afternoon ? "PM" : "AM");
}

void print_date_line() {
    const platform::dos_date date = platform::get_date();
    const platform::dos_time time = platform::get_time();
    char line[date_line_size];
    format_date_line(line, sizeof line, date.year, date.month, date.day, time.hour, time.minute);
    print_text_line(line, date_spaces);
}

void print_page_header(int page) {
    char line[160];
    const std::string_view title = cut_message(print_message::program_title, title_message_limit);
    std::snprintf(line, sizeof line, "<< ZANTREK %s %.*s >>", "VORTAN",
                  static_cast<int>(title.size()), title.data());
    print_text_line(line, title_spaces);
    const std::string_view word = cut_message(print_message::page, page_message_limit);
    std::snprintf(line, sizeof line, "%.*s : %d", static_cast<int>(word.size()), word.data(), page);
    print_text_line(line, page_number_spaces);
    print_line_end();
    print_date_line();
    print_line_end();
}

// The header block takes one step of a page, which leaves 54 text lines for the other steps. A
// topic of 55 lines puts its last line on page 2, below a second header. A topic without an entry
// prints one page with an empty title.
void print_topic(int topic) {
    const topic_entry* entry = loaded_entry(topic, core::program.help_context);
    std::string_view text = entry ? entry_text(*entry) : std::string_view{};
    const int lines = entry ? entry_text_lines(*entry) : 0;
    int printed = 0, page = 1;
    bool form_fed = false;
    // Step 0 of every 55 prints the header block instead of a text line; an
    // empty topic still gets its header.
    for (int step = 0; printed < lines || step == 0; ++step) {
        if (step % page_lines == 0) {
            print_page_header(page++);
            print_text_line(entry ? entry->title.data() : "", topic_title_spaces);
            print_line_end();
        } else {
            // Removing what print_line used up leaves text at the start of the next line.
            text.remove_prefix(print_line(text, 0, true));
            ++printed;
        }
        // Remembers whether the last step ended a page. With exactly 54 lines the form feed goes
        // out inside the loop, and the test after it prevents an extra blank page.
        form_fed = step % page_lines == page_lines - 1;
        if (form_fed) print_form_feed();
    }
    if (!form_fed) print_form_feed();
}

// Returns escape only when Esc answered the question. "No", a finished job and a job given up
// while waiting all return none.
int run_print_dialog(int window, int topic) {
    ui::save_window(window);
    const int answer = confirm_ready_printer();
    if (answer == 1) {
        ui::notice_box(print_message::printing_1, print_message::printing_2);
        print_topic(topic);
        const bool handed_over = hand_job_to_printer();
        // The notice goes before the report appears in its place.
        ui::show_window(window);
        if (handed_over) {
            // The window was just restored, so it is saved again for the report; the final
            // show_window then serves both paths.
            ui::save_window(window);
            report_finished();
        }
    }
    ui::show_window(window);
    return answer < 0 ? ui::command::escape : ui::command::none;
}

} // namespace help
