/*
 * Draws boxes, bracket lines and padded texts through the ui form helpers and compares the
 * resulting characters and attributes cell by cell. The drawing tests work on window w, which
 * SetUp saves and fills, and read the live screen after show() has put the window there. The text
 * helpers write into local buffers instead, where the size limit and the padding matter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "box_screen_fixture.hpp"
#include "ui/form_layout.hpp"

namespace {

constexpr int w = 11;

class form_layout_test : public ui_test::screen_test {
  protected:
    // The base SetUp resets the screen state, so it runs before the colours are set and the window
    // is saved.
    void SetUp() override {
        screen_test::SetUp();
        ui::colours.attr_dialog = 0x7F;
        ui::colours.attr_shadow = 0x01;
        ui::save_window(w);
        ui::fill_window_attrs(w, 0x1F);
    }
    void show() { ui::show_window(w); }
};

TEST_F(form_layout_test, titled_box_has_a_centred_title_and_a_separator) {
    // The box covers columns 10 to 27 and rows 3 to 21 (3 + 19 - 1), which puts the shadow in
    // column 28 and row 22.
    ui::draw_titled_box(w, 10, 3, 18, 19, 773);
    show();
    EXPECT_EQ(live_cells(10, 3, 18), "\xC9" + std::string(16, '\xCD') + "\xBB");
    EXPECT_EQ(live_cells(11, 4, 16), "      M773      ");
    EXPECT_EQ(live_cells(10, 5, 18), "\xC7" + std::string(16, '\xC4') + "\xB6");
    EXPECT_EQ(live_cells(10, 21, 1), "\xC8");
    EXPECT_EQ(live_attr(15, 10), 0x7F);
    EXPECT_EQ(live_attr(28, 4), 0x01);  // shadow column
    EXPECT_EQ(live_attr(11, 22), 0x01); // shadow row
    // The shadow row starts one column right of the box, so column 10 keeps the fill attribute.
    EXPECT_EQ(live_attr(10, 22), 0x1F);
}

TEST_F(form_layout_test, clipped_box_keeps_only_the_visible_shadow_edge) {
    // The right edge would be column 89; the border is closed at column 79 instead.
    ui::draw_box(w, 60, 2, 30, 5, 0x4C); // passes column 79
    ui::draw_box(w, 2, 20, 10, 9, 0x4C); // passes row 24
    show();
    EXPECT_EQ(live_cells(79, 2, 1), "\xBB");
    EXPECT_EQ(live_cells(79, 6, 1), "\xBC");
    EXPECT_EQ(live_attr(61, 7), 0x01); // the bottom edge is still on the screen
    EXPECT_EQ(live_cells(2, 24, 1), "\xC8");
    EXPECT_EQ(live_attr(12, 21), 0x01); // the right edge is
}

TEST_F(form_layout_test, bracket_lines_run_across_or_down) {
    ui::draw_bracket_line(w, 5, 7, 4, ui::line_patterns::column_under_title, true);
    ui::draw_bracket_line(w, 20, 7, 6, ui::line_patterns::brackets, false);
    show();
    EXPECT_EQ(live_cells(5, 7, 1) + live_cells(5, 8, 1) + live_cells(5, 9, 1) +
                  live_cells(5, 10, 1),
              "\xC2\xB3\xB3\xCF");
    EXPECT_EQ(live_cells(20, 7, 6), "[    ]");
}

TEST_F(form_layout_test, text_helpers) {
    char out[40];
    ui::empty_brackets(out, sizeof out, 4, true);
    EXPECT_STREQ(out, " : [    ]");
    ui::empty_brackets(out, sizeof out, 3, false);
    EXPECT_STREQ(out, ":[   ]");
    // Size 5 includes the terminating NUL, so four of the fifteen characters fit.
    ui::empty_brackets(out, 5, 10, true); // never beyond the buffer
    EXPECT_STREQ(out, " : [");

    ui::message_in_field(out, 6, 773);
    EXPECT_STREQ(out, "M773  ");
    ui::message_in_field(out, 2, 773);
    EXPECT_STREQ(out, "M7");

    char text[] = "A B C";
    // The count 3 covers indexes 0 to 2, so the space at index 3 stays.
    ui::replace_char(text, 3, ' ', '_');
    EXPECT_STREQ(text, "A_B C");

    EXPECT_EQ(ui::bracket_position(" : [  ]"), 3);
    EXPECT_EQ(ui::bracket_position("none"), -1);

    const int messages[] = {7, 100, 5};
    EXPECT_EQ(ui::widest_message(messages, 3), 4);
}

TEST_F(form_layout_test, option_text_pads_to_the_widest_entry) {
    ui_test::load_language({{552, "Off"}, {553, "Continuous"}, {554, "On"}});
    const ui::option_entry entries[] = {{0, 552}, {1, 553}, {0xFF, 554}};
    char out[32];
    ui::option_text(out, sizeof out, entries, 3, 0xFF);
    EXPECT_STREQ(out, "On        ");
    // No entry has the value 7, so the result is blank, still as wide as "Continuous".
    ui::option_text(out, sizeof out, entries, 3, 7);
    EXPECT_STREQ(out, "          ");
}

TEST_F(form_layout_test, reject_spaces_shows_box_118_and_waits) {
    show();
    EXPECT_EQ(ui::reject_spaces("AB12", 4), 0);
    // The length 2 ends the check before the space at index 2.
    EXPECT_EQ(ui::reject_spaces("AB 2", 2), 0);
    screen.type("Enter");
    EXPECT_EQ(ui::reject_spaces("AB 2", 4), 1);
    EXPECT_NE(live_cells(21, 12, 44).find("No spaces allowed"), std::string::npos);
    EXPECT_EQ(screen.pending_events(), 0u);
    ui::save_window(w); // TearDown releases it
}

} // namespace
