/*
 * Runs the yes/no dialog and its general form ui::ask_choice against scripted keys. Keys are
 * queued first, then the call draws the dialog, reads until an answer is found and returns 1 for
 * yes or 0 for no. After yes the screen beneath is back; after no the dialog stays visible, though
 * its window no longer holds a snapshot. To look at an open dialog after ask_yes_no, a test gives
 * it no keys and catches the exception of the exhausted script.
 */
#include <gtest/gtest.h>

#include <string>

#include "box_screen_fixture.hpp"
#include "ui/boxes.hpp"
#include "ui/feedback_boxes.hpp"
#include "ui/questions.hpp"

namespace {

constexpr int question_window = 28;
// The top edge is on row 8, the text on row 10 and the buttons on row 12; a second text line or a
// heading moves them down.
constexpr int button_row_without_heading = 8 + 3 + 1; // one text line

class yes_no_test : public ui_test::screen_test {
  protected:
    void SetUp() override {
        screen_test::SetUp();
        // Row 10 crosses the dialog's text line, so a dialog left on the screen breaks the pattern
        // and screen_restored sees it.
        put_on_screen(0, 10, std::string(80, '#')); // the screen under the dialog
    }
    int ask(const std::string& keys, int heading = 0) {
        screen.type(keys);
        return ui::ask_yes_no(question_window, 0x4E, 96, ui::no_message, heading);
    }
    static bool screen_restored() { return live_cells(0, 10, 80) == std::string(80, '#'); }
};

TEST_F(yes_no_test, escape_answers_no_and_leaves_the_dialog_on_the_screen) {
    EXPECT_EQ(ask("Esc"), 0);
    // Esc and a chosen no both return 0. The command code tells them apart: it stays escape here,
    // while the answers in the next test leave none.
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
    EXPECT_FALSE(screen_restored());
    EXPECT_FALSE(ui::window_holds_snapshot(question_window));
    EXPECT_FALSE(ui::window_holds_snapshot(question_window + 1));
}

struct answer_case {
    const char* keys;
    std::int16_t help_topic;
    int answer;
};

TEST_F(yes_no_test, keys_choose_the_answer) {
    const answer_case cases[] = {
        {"Enter", 1000, 0}, // starts on no
        {"Enter", 3, 1},    // these topics start on yes
        {"Enter", 301, 1},
        {"Y", 1000, 1}, // selecting letters act as Enter
        {"N", 3, 0},
        {"Left Enter", 1000, 1}, // Left, Right, Space, F2, Shift+Space toggle
        {"Right Right Enter", 1000, 0},
        {"Space Enter", 1000, 1},
        {"F2 F2 F2 Enter", 1000, 1},
        {"Shift+Space Enter", 1000, 1},
        {"Down X Enter", 1000, 0}, // other keys are ignored
        {"Alt", 9, 0},             // a lone Alt answers no
    };
    for (const answer_case& c : cases) {
        // The topic selects the button the dialog starts on, so it must be set before the question
        // is asked.
        core::program.help_topic = c.help_topic;
        EXPECT_EQ(ask(c.keys), c.answer) << c.keys << " topic " << c.help_topic;
        EXPECT_EQ(ui::keyboard.command_code, ui::command::none) << c.keys;
        EXPECT_EQ(ui::keyboard.key_char, 0) << c.keys;
        // Yes shows the saved screen again; no leaves the dialog for the caller.
        EXPECT_EQ(screen_restored(), c.answer == 1) << c.keys;
        EXPECT_FALSE(ui::window_holds_snapshot(question_window)) << c.keys;
        // A no answer has left the dialog over row 10; without a new pattern the next yes would
        // bring back that old dialog and fail.
        put_on_screen(0, 10, std::string(80, '#'));
    }
}

TEST_F(yes_no_test, dialog_shows_texts_buttons_and_the_chosen_one) {
    ui::colours.attr_select = 0x5F;
    ui::colours.attr_hotkey = 0x0E;
    // With an empty script the dialog is drawn and its first read throws, which leaves the open
    // dialog on the screen for the checks below.
    EXPECT_THROW(ask(""), platform::script_exhausted);
    EXPECT_EQ(live_cells(21, 8, 1), "\xC9");
    // The frame is 48 cells wide, from column 21 to column 68.
    EXPECT_EQ(live_cells(21 + 47, 8, 1), "\xBB");
    // "Not enough space on the disk" centred in 44 cells from column 23.
    EXPECT_EQ(live_cells(23, 10, 44),
              std::string(8, ' ') + "Not enough space on the disk" + std::string(8, ' '));
    EXPECT_EQ(live_cells(32, button_row_without_heading, 7), "[ Yes ]");
    EXPECT_EQ(live_cells(48, button_row_without_heading, 6), "[ No ]");
    EXPECT_EQ(live_attr(32, button_row_without_heading), 0x4E);
    EXPECT_EQ(live_attr(48, button_row_without_heading), 0x5F); // no is chosen
    // Background 5 of the chosen button is kept and foreground E comes from the hot-key colour.
    EXPECT_EQ(live_attr(50, button_row_without_heading), 0x5E); // its selecting letter
    // The hot-key colour equals the button's foreground, so red on a red background.
    EXPECT_EQ(live_attr(34, button_row_without_heading), 0x42);
    screen.clear_script();
}

TEST_F(yes_no_test, screen_keeps_its_key_line_texts) {
    ui::save_window(0);
    ui::set_key_line(0, "normal keys", "shift keys");
    ui::show_window(0);
    EXPECT_EQ(ask("Y"), 1);
    EXPECT_STREQ(ui::key_line.normal_text.data(), "normal keys");
    EXPECT_STREQ(ui::key_line.shift_text.data(), "shift keys");
    EXPECT_EQ(live_cells(0, 24, 11), "normal keys");
}

TEST_F(yes_no_test, heading_stands_above_the_texts) {
    // The heading takes row 10 and pushes the text from there to row 12.
    EXPECT_THROW(ask("", 1), platform::script_exhausted);
    EXPECT_NE(live_cells(23, 10, 44).find("Warning"), std::string::npos);
    EXPECT_NE(live_cells(23, 12, 44).find("Not enough space"), std::string::npos);
}

TEST_F(yes_no_test, feedback_hook_asks_in_the_question_colour) {
    // The boxes must be installed before the hook is used, and the colour set as well, because the
    // call itself carries no attribute.
    model::feedback = ui::feedback_boxes();
    ui::colours.attr_question = 0x4E;
    screen.type("Y");
    EXPECT_EQ(model::ask_yes_no_hook(question_window, 96, ui::no_message, 0), 1);
}

TEST_F(yes_no_test, ask_choice_uses_the_callers_place_labels_and_first_choice) {
    const int lines[] = {95, 96};
    ui::choice_question question;
    question.window = 40;
    question.x = 15;
    question.y = 8;
    question.attr = 0x0F;
    // The array is passed together with a separate count, so the two must agree.
    question.messages = lines;
    question.count = 2;
    question.initial = 1;
    screen.type("Enter");
    EXPECT_EQ(ui::ask_choice(question), 1);
    // Choice 1 brings back the # row, as yes does; choice 0 below leaves the dialog up so that its
    // cells can be examined.
    EXPECT_TRUE(screen_restored());

    question.initial = 0;
    screen.type("Esc");
    EXPECT_EQ(ui::ask_choice(question), 0);
    EXPECT_EQ(live_cells(15, 8, 1), "\xC9");
    EXPECT_NE(live_cells(15, 11, 48).find("Not enough space"), std::string::npos);
    // Two text lines on rows 10 and 11 put the buttons on row 13, one lower than with a single
    // line.
    EXPECT_NE(live_cells(15, 13, 48).find("[ Yes ]"), std::string::npos);
    EXPECT_EQ(live_attr(16, 11), 0x0F);

    // A place too far right or down moves the dialog onto the screen.
    question.x = 70;
    question.y = 22;
    screen.type("Esc");
    EXPECT_EQ(ui::ask_choice(question), 0);
    // The dialog is 48 wide and 8 high, so the last place that fits starts at column 32 and row
    // 16: 32 + 47 = 79 and 16 + 7 = 23. Row 24 remains for the key line.
    EXPECT_EQ(live_cells(32, 16, 1), "\xC9");
    EXPECT_EQ(live_cells(79, 23, 1), "\xBC");
}

} // namespace
