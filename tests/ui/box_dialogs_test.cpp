/*
 * Draws the message boxes on a test screen and reads back characters, colours, beeps and key
 * events. Boxes that wait for a key take it from the queue, so a test types the key before it
 * opens the box and then sees that no event is left. Most expected positions are columns and rows
 * of the 80 by 25 screen, and the frame corners show where a box starts and ends. The tests with
 * the feedback hooks reach the same boxes through the model's report functions.
 */
#include <gtest/gtest.h>

#include <string>

#include "box_screen_fixture.hpp"
#include "ui/boxes.hpp"
#include "ui/feedback_boxes.hpp"

namespace {

class box_test : public ui_test::screen_test {
  protected:
    void SetUp() override {
        // The base class sets up the screen first; the colours are set after it so that its SetUp
        // cannot replace them.
        screen_test::SetUp();
        // Three different values, so a cell's attribute tells whether it belongs to a warning box,
        // a dialog or a shadow.
        ui::colours.attr_warning = 0x4C;
        ui::colours.attr_dialog = 0x7F;
        ui::colours.attr_shadow = 0x01;
    }
    // Adds blanks on the left only and rounds down: "Error" in 44 columns gets (44 - 5) / 2 = 19
    // blanks, 24 characters in all, which is why the caller compares just the first 24 cells. The
    // text must not be longer than the width, as the number of blanks is cast to an unsigned type.
    static std::string centred(const std::string& text, int width) {
        return std::string(static_cast<std::size_t>((width - static_cast<int>(text.size())) / 2),
                           ' ') +
               text;
    }
};

TEST_F(box_test, error_box_beeps_twice_and_shows_heading_text_and_closing_line) {
    ui::error_box(96);
    EXPECT_EQ(screen.beeps().size(), 2u);
    // C9 and BC are the top left and bottom right corners of a double-line frame. The box
    // therefore covers columns 20 to 65 and rows 8 to 16, and the shadow starts in column 66.
    EXPECT_EQ(live_cells(20, 8, 1), "\xC9");
    EXPECT_EQ(live_cells(20 + 45, 16, 1), "\xBC");
    EXPECT_EQ(live_cells(21, 10, 44).substr(0, 24), centred("Error", 44));
    EXPECT_EQ(live_cells(21, 12, 44).substr(0, 36), centred("Not enough space on the disk", 44));
    EXPECT_EQ(live_cells(21, 14, 44).substr(0, 28), centred("Press any key", 44));
    EXPECT_EQ(live_attr(30, 12), 0x4C);
    EXPECT_EQ(live_attr(66, 9), 0x01); // shadow column
    // The box keeps no copy of the screen beneath it, so closing it cannot bring that content
    // back.
    EXPECT_FALSE(ui::window_holds_snapshot(ui::box_window));
}

TEST_F(box_test, critical_error_box_chooses_its_texts_by_the_latched_code) {
    ui::critical_error_box(1);
    EXPECT_NE(live_cells(21, 12, 42).find("Disk is write-protected"), std::string::npos);
    EXPECT_NE(live_cells(21, 13, 42).find("Not enough space"), std::string::npos);
    EXPECT_NE(live_cells(21, 15, 42).find("Press any key"), std::string::npos);
    // Codes 2 and 3 must lead to the same text.
    for (int code : {2, 3}) {
        ui::critical_error_box(code);
        EXPECT_NE(live_cells(21, 12, 44).find("Drive not ready"), std::string::npos) << code;
    }
    // Three boxes were opened, with two beeps each.
    EXPECT_EQ(screen.beeps().size(), 6u);
}

TEST_F(box_test, notice_box_blinks_and_clears_the_key_line) {
    // Text is put on the key line first, so that the blanks found there later prove it was
    // cleared.
    put_on_screen(0, 24, "F1:Help");
    ui::notice_box(95, 96);
    // Flipping bit 7 of 7F gives FF; in a text-mode attribute that bit makes the character blink.
    EXPECT_EQ(live_attr(30, 10), 0x7F ^ 0x80);
    EXPECT_NE(live_cells(20, 11, 42).find("Not enough space"), std::string::npos);
    EXPECT_EQ(live_cells(19, 13, 1), "\xC8"); // six rows with a second text
    EXPECT_EQ(live_cells(0, 24, 7), "       ");
    EXPECT_TRUE(screen.beeps().empty());
}

TEST_F(box_test, notice_box_wait_beeps_once_and_waits_for_a_key) {
    screen.type("Enter");
    ui::notice_box_wait(95, ui::no_message);
    EXPECT_EQ(screen.beeps().size(), 1u);
    // No event left means the box took the Enter; a box that returned without waiting would leave
    // it in the queue.
    EXPECT_EQ(screen.pending_events(), 0u);
}

TEST_F(box_test, path_error_box_shows_the_path_in_its_bracket_field) {
    ui::path_error_box("Q:\\A\\VERY\\LONG\\DIRECTORY\\NAME\\THAT\\GOES\\ON");
    // Between the brackets there is room for 28 characters, so the path is cut after "NAM".
    EXPECT_EQ(live_cells(28, 14, 30), "[Q:\\A\\VERY\\LONG\\DIRECTORY\\NAM]");
    EXPECT_NE(live_cells(21, 11, 46).find("Wrong directory"), std::string::npos);
    ui::path_error_box("X");
    // The short path is filled up with 27 blanks, which also wipes the longer one shown before.
    EXPECT_EQ(live_cells(28, 14, 30), "[X" + std::string(27, ' ') + "]");
}

TEST_F(box_test, fixed_warning_box_lists_its_four_messages) {
    ui::fixed_warning_box();
    EXPECT_NE(live_cells(21, 9, 40).find("Warning"), std::string::npos);
    // M505 is the text the test language gives for message 505, so the row shows which message was
    // asked for.
    EXPECT_NE(live_cells(21, 10, 40).find("M505"), std::string::npos);
    EXPECT_NE(live_cells(21, 11, 40).find("M506"), std::string::npos);
    EXPECT_NE(live_cells(21, 12, 40).find("Press any key"), std::string::npos);
}

TEST_F(box_test, message_list_box_restores_the_screen_or_keeps_the_box) {
    // Row 9 lies inside the box, which covers rows 6 to 16, so the marks return only if the screen
    // is really restored.
    put_on_screen(0, 9, std::string(80, '#'));
    const int lines[] = {342, 343, 344};
    ui::message_list list;
    list.window = 60;
    list.y = 6;
    list.attr = 0x7F;
    list.heading = ui::list_heading::warning;
    list.messages = lines;
    list.count = 3;
    list.centred = true;
    list.closing_line = true;
    screen.type("Enter");
    ui::message_list_box(list);
    EXPECT_EQ(live_cells(0, 9, 80), std::string(80, '#'));

    // The same list is shown again with keep set. The box has to stay on the screen after the key.
    list.keep = true;
    screen.type("Enter");
    ui::message_list_box(list);
    // At least 44 wide, centred: columns 18 to 61.
    EXPECT_EQ(live_cells(18, 6, 1), "\xC9");
    EXPECT_EQ(live_cells(61, 6, 1), "\xBB");
    EXPECT_NE(live_cells(19, 8, 42).find("Warning"), std::string::npos);
    EXPECT_EQ(live_cells(20, 10, 4), "M342");
    EXPECT_EQ(live_cells(20, 12, 4), "M344");
    EXPECT_NE(live_cells(19, 14, 42).find("Press any key"), std::string::npos);
    EXPECT_EQ(live_cells(18, 16, 1), "\xC8");
    // With the box kept, the saved screen has to be given up too, or it would stay behind for
    // window 60.
    EXPECT_FALSE(ui::window_holds_snapshot(60));
}

TEST_F(box_test, message_list_box_grows_with_its_widest_message) {
    // A copy of the usual texts with one long message; the original map stays as it is for other
    // tests.
    std::map<int, std::string> texts = ui_test::named_messages;
    texts[322] = std::string(50, 'L');
    ui_test::load_language(texts);
    const int lines[] = {322};
    ui::message_list list;
    list.window = 60;
    list.x = 40;
    list.y = 3;
    list.attr = 0x4C;
    list.messages = lines;
    list.count = 1;
    screen.type("Enter");
    list.keep = true;
    ui::message_list_box(list);
    // 54 wide from column 40 would pass column 79: the box stops there.
    EXPECT_EQ(live_cells(40, 3, 1), "\xC9");
    EXPECT_EQ(live_cells(79, 3, 1), "\xBB");
    // The box is 40 columns wide, from 40 to 79, which leaves 36 cells for text in columns 42 to
    // 77. The other 14 of the 50 characters are cut off.
    EXPECT_EQ(live_cells(42, 5, 36), std::string(36, 'L'));
}

TEST_F(box_test, feedback_hooks_wait_and_give_the_screen_back) {
    // From here on the model's report functions open these boxes, so the model can report an error
    // without calling the user interface directly.
    model::feedback = ui::feedback_boxes();
    put_on_screen(0, 12, std::string(80, '#'));
    // One key for each report: every one of these boxes waits, and the empty queue at the end
    // shows that none took more or less than its own.
    screen.type("Enter");
    model::report_error(96);
    EXPECT_EQ(live_cells(0, 12, 80), std::string(80, '#'));
    EXPECT_EQ(screen.pending_events(), 0u);
    screen.type("Enter");
    model::report_critical_error(2);
    EXPECT_EQ(live_cells(0, 12, 80), std::string(80, '#'));
    const int lines[] = {322, 323};
    screen.type("Enter");
    model::report_message_list(ui::list_heading::error, lines, 2, 1);
    EXPECT_EQ(live_cells(0, 12, 80), std::string(80, '#'));
    EXPECT_EQ(screen.pending_events(), 0u);
}

TEST_F(box_test, a_placed_message_list_stands_where_it_is_asked) {
    model::feedback = ui::feedback_boxes();
    const int lines[] = {322, 323};
    screen.type("Enter");
    model::report_message_list_at(17, 7, ui::list_heading::warning, lines, 2, 1);
    // The key is awaited with the box on the screen at its place.
    EXPECT_EQ(screen.character(17, 7), 0xC9);
    EXPECT_EQ(screen.pending_events(), 0u);
}

} // namespace
