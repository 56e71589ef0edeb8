/*
 * Checks the printed form of a help topic, byte by byte, and the dialogue that leads to it. The
 * lower tests call the printing functions directly after loading a file; the others press F5 in
 * the viewer and answer its boxes by a key script. The headless printer records what it receives,
 * so records must be cleared between runs that are compared. The last test leaves that recorder
 * and pipes the topic to a real shell command.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "help/help_fixture.hpp"
#include "help/help_printing.hpp"
#include "platform/printer.hpp"
#include "support/scratch_directory.hpp"

namespace {

// The line feed comes before the carriage return in the printed stream, the reverse of DOS text
// files. The comparisons are exact, so the order matters.
constexpr const char* line_end = "\n\r";
constexpr const char* new_year_date = "Jan. 1 2026     9:00 AM"; // the headless clock

class help_printing_test : public help_test::help_screen_test {
  protected:
    // File 1 with the Help menu's topic 0 of text_lines lines, loaded.
    void load_topic_0(int text_lines) {
        write_help_file(1, help_test::numbered_entries(0, 2, text_lines));
        // load_help_file takes no arguments: the help numbers in the program state pick the file,
        // so they are set before the call.
        core::program.help_context = help::help_menu_context;
        core::program.help_topic = 0;
        ASSERT_EQ(help::load_help_file(), 0);
    }

    static std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

    // The header takes seven lines, three of them blank, so a full page is 7 + 54 = 61 lines
    // before its form feed.
    static std::string header(int page, const std::string& date = new_year_date) {
        return spaces(5) + "<< ZANTREK VORTAN M613 >>" + line_end + spaces(65) +
               "M612 : " + std::to_string(page) + line_end + line_end + spaces(48) + date +
               line_end + line_end + spaces(8) + "T0" + line_end + line_end;
    }

    // The stream of topic 0 with its text lines from..to (exclusive).
    static std::string text_lines(int from, int to) {
        std::string out;
        for (int k = from; k < to; ++k) out += "topic 0 line " + std::to_string(k) + line_end;
        return out;
    }
};

TEST_F(help_printing_test, pages_hold_54_lines_and_end_with_one_form_feed) {
    struct row {
        int lines;
        std::string stream;
    };
    const row rows[] = {
        {53, header(1) + text_lines(0, 53) + "\f"},
        {54, header(1) + text_lines(0, 54) + "\f"},
        {55, header(1) + text_lines(0, 54) + "\f" + header(2) + text_lines(54, 55) + "\f"},
        {0, header(1) + "\f"},
    };
    for (const row& r : rows) {
        // A loaded file is reused while it holds the topic, so without the reset the rows after
        // the first would print the old text.
        help::help_file.reset();
        screen.clear_records();
        load_topic_0(r.lines);
        help::print_topic(0);
        EXPECT_EQ(screen.printer_bytes(), r.stream) << r.lines << " lines";
    }
}

TEST_F(help_printing_test, date_line_has_a_12_hour_clock_and_the_month_texts) {
    struct row {
        int month, day, hour, minute;
        const char* line;
    };
    // Midnight stays 0 and is not turned into 12, while 13 becomes 1 PM. The hour is padded to two
    // places but the day is not, May has a blank where other months have a full stop, and month 13
    // gives an empty month text.
    const row rows[] = {
        {1, 2, 0, 7, "Jan. 2 2026     0:07 AM"},     {3, 15, 12, 30, "Mar. 15 2026    12:30 PM"},
        {12, 31, 13, 5, "Dec. 31 2026     1:05 PM"}, {5, 9, 23, 59, "May  9 2026    11:59 PM"},
        {13, 1, 11, 0, " 1 2026    11:00 AM"},
    };
    for (const row& r : rows) {
        char line[help::date_line_size];
        help::format_date_line(line, sizeof line, 2026, r.month, r.day, r.hour, r.minute);
        EXPECT_STREQ(line, r.line);
    }
}

TEST_F(help_printing_test, date_line_is_printed_after_48_spaces_from_the_dos_clock) {
    screen.set_wall_clock(1778285220); // 2026-05-09 00:07:00 UTC
    help::print_date_line();
    EXPECT_EQ(screen.printer_bytes(), spaces(48) + "May  9 2026     0:07 AM" + line_end);
}

TEST_F(help_printing_test, print_line_stops_at_zero_bytes_and_line_feeds) {
    // The result is the number of bytes used up: the line feed counts, giving 3, but the zero byte
    // in the next call does not, giving 2. The explicit lengths keep the bytes after the zero
    // inside the view.
    EXPECT_EQ(help::print_line(std::string_view("ab\ncd", 5), 2, false), 3u);
    EXPECT_EQ(help::print_line(std::string_view("xy\0z", 4), 0, true), 2u);
    EXPECT_EQ(screen.printer_bytes(), std::string("  abxy") + line_end);
}

TEST_F(help_printing_test, f5_on_a_full_page_prints_the_topic_and_the_view_stays) {
    write_help_file(1, help_test::numbered_entries(0, 2, 3));
    EXPECT_EQ(press_f1(15, 0, "F5 Enter"), ui::command::none);
    EXPECT_TRUE(screen.screen_contains("M109")) << "the finished box waits for a key";
    const std::string stream = screen.printer_bytes();
    EXPECT_EQ(stream, header(1) + text_lines(0, 3) + "\f");
    ui::release_all_windows();
    ui::hotkeys.reset();
    screen.clear_records();
    // The x closes the finished box, Down still reaches the page behind it, and Esc leaves the
    // viewer.
    EXPECT_EQ(press_f1(15, 0, "F5 Enter x Down Esc"), ui::command::global_function_ran);
    EXPECT_EQ(screen.printer_bytes(), stream);
    EXPECT_EQ(core::program.help_context, help::help_menu_context);
}

TEST_F(help_printing_test, a_printer_not_ready_asks_to_retry_and_no_prints_nothing) {
    write_help_file(1, help_test::numbered_entries(0, 2, 3));
    screen.set_printer_ready(false);
    EXPECT_EQ(press_f1(15, 0, "F5 Enter"), ui::command::none);
    EXPECT_TRUE(screen.screen_contains("M108"));
    EXPECT_EQ(screen.beeps().size(), 2u);
    ui::release_all_windows();
    ui::hotkeys.reset();
    screen.clear_records();
    // Retry twice, then no: back on the page, which Down still scrolls.
    press_f1(15, 0, "F5 Enter Enter Enter Right Enter");
    // Two beeps for the first attempt and two for each of the two retries make six.
    EXPECT_EQ(screen.beeps().size(), 6u);
    EXPECT_TRUE(screen.printer_bytes().empty());
    EXPECT_TRUE(screen.screen_contains("< T0 >"));
    EXPECT_FALSE(screen.screen_contains("M108"));
}

TEST_F(help_printing_test, esc_in_the_print_question_closes_the_view) {
    write_help_file(1, help_test::numbered_entries(0, 2, 3));
    EXPECT_EQ(press_f1(15, 0, "F5 Esc"), ui::command::global_function_ran);
    EXPECT_TRUE(screen.printer_bytes().empty());
    EXPECT_EQ(press_f1(15, 0, "F5 Right Enter Esc"), ui::command::global_function_ran)
        << "no keeps the view";
}

TEST_F(help_printing_test, a_printer_that_fails_in_the_middle_does_not_stop_the_program) {
    write_help_file(1, help_test::numbered_entries(0, 2, 200));
    // The 200 lines come to at least 16 bytes each, so the failure falls well inside the topic.
    screen.fail_printer_after(300);
    EXPECT_EQ(press_f1(15, 0, "F5 Enter x Esc"), ui::command::global_function_ran);
    EXPECT_EQ(screen.printer_bytes().size(), 300u);
}

// The printer command gets the topic while the notice is up; a command that
// keeps running after taking it (a slow spooler, a printer that hangs) is not
// waited for: the finished box appears while it still runs.
TEST_F(help_printing_test, a_slow_printer_command_is_not_waited_for) {
    support::scratch_directory scratch("/tmp/vortan-print-XXXXXX");
    const std::string pid_file = (scratch.path / "pid").string();
    // The shell writes its own process number first, then reads its input to the end, and then
    // sleeps, so it is still alive after it has taken the whole topic.
    platform::set_printer_destination("|echo $$ > '" + pid_file + "'; cat > /dev/null; sleep 30");
    screen.use_host_printer(true);
    write_help_file(1, help_test::numbered_entries(0, 2, 3));
    EXPECT_EQ(press_f1(15, 0, "F5 Enter"), ui::command::none);
    EXPECT_TRUE(screen.screen_contains("M109")) << screen.screen_text();

    pid_t command = 0;
    // The file appears in the command's own time, so this polls for up to 500 * 10 ms = 5 seconds.
    // Until a number can be read, command stays 0.
    for (int tries = 0; tries < 500 && command == 0; ++tries) {
        std::ifstream(pid_file) >> command;
        if (command == 0) ::usleep(10000);
    }
    // The test must stop here on 0, because kill with process number 0 addresses the caller's own
    // process group and would end the test program itself.
    ASSERT_GT(command, 0);
    // Signal 0 sends nothing and just tests whether the process exists. The negative number in the
    // next call addresses the command's process group, so that the sleep ends with its shell.
    EXPECT_EQ(::kill(command, 0), 0) << "the command still runs";
    ::kill(-command, SIGKILL);
    platform::set_printer_destination("");
}

} // namespace
