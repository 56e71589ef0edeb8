// Moving through the bar and the pull-downs, leaving it, and what they show.
#include "menu_fixture.hpp"

namespace menu_test {
namespace {

// Menu 5 is the last one, so moving right wraps to menu 0. The result is false because the bar is
// still open and waiting when the keys run out.
TEST_F(menu_bar, right_on_menu_5_opens_menu_0) {
    menus::menu_positions.current_menu = 5;
    EXPECT_FALSE(run("Right"));
    EXPECT_EQ(menus::menu_positions.current_menu, 0);
    EXPECT_EQ(cells(2, 2, 3), "New");
}

TEST_F(menu_bar, left_on_menu_0_opens_menu_5) {
    EXPECT_FALSE(run("Left"));
    EXPECT_EQ(menus::menu_positions.current_menu, 5);
}

// Alt leaves from inside a pull-down, and the item reached with Down is still remembered for the
// next opening.
TEST_F(menu_bar, alt_closes_the_whole_bar) {
    EXPECT_TRUE(run("Down Alt"));
    EXPECT_EQ(ui::keyboard.command_code, ui::command::alt_alone);
    EXPECT_EQ(menus::menu_positions.remembered_item[0], 1);
}

TEST_F(menu_bar, esc_closes_the_bar) {
    menus::menu_positions.current_menu = 3;
    EXPECT_TRUE(run("Esc"));
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
}

// The File menu has eight items, numbered 0 to 7. Up from 0 lands on 7, and because the position
// is remembered between the two runs, Down then goes from 7 back to 0.
TEST_F(menu_bar, up_and_down_wrap_around) {
    EXPECT_TRUE(run("Up Esc"));
    EXPECT_EQ(menus::menu_positions.remembered_item[0], 7);
    EXPECT_TRUE(run("Down Esc"));
    EXPECT_EQ(menus::menu_positions.remembered_item[0], 0);
}

// The mobile model puts the mark on family 0 and the portable on family 1, so the mark follows the
// image rather than the item remembered from the run before.
TEST_F(menu_bar, model_menu_opens_on_the_family_of_the_model) {
    menus::menu_positions.current_menu = 1;
    EXPECT_TRUE(run("Esc"));
    EXPECT_EQ(menus::menu_positions.remembered_item[1], 0);
    use_model(eight_channel_portable, false);
    EXPECT_TRUE(run("Esc"));
    EXPECT_EQ(menus::menu_positions.remembered_item[1], 1);
}

TEST_F(menu_bar, bar_titles_and_the_help_title_at_the_right) {
    // An empty script opens the bar and stops at its first key wait, which leaves the opened menu
    // on the screen.
    run("");
    const std::string bar = screen.row_text(0);
    EXPECT_EQ(bar.substr(0, 34), "\xB3 File \xB3Model  Edit  Radio  Setup ");
    EXPECT_EQ(bar.substr(68, 11), "  F1=Help  ");
    EXPECT_EQ(screen.attribute(40, 0), ui::colours.attr_menubar);
}

TEST_F(menu_bar, pull_down_box_hangs_below_its_title) {
    menus::menu_positions.current_menu = 1;
    run("");
    const int x = menus::menu_definitions.menus[1].title_column;
    const int width = menus::menu_definitions.menus[1].width;
    EXPECT_EQ(cells(x, 0, 9), "\xB3 Model \xB3");
    EXPECT_EQ(screen.character(x, 1), 0xC3);
    // The framed title takes nine cells, x to x + 8. The box's top line therefore joins the
    // title's left side at x and its right side at x + 8, using line characters of code page 437.
    EXPECT_EQ(screen.character(x + 8, 1), 0xC1);
    EXPECT_EQ(screen.character(x + width - 1, 1), 0xBF);
    EXPECT_EQ(cells(x, 2, 15), "\xB3 Mobile radios");
    // Two items fill rows 2 and 3, so the bottom border is on row 4 and the shadow below it on row
    // 5, starting one column further right.
    EXPECT_EQ(screen.character(x, 4), 0xC0);
    // The current item in the selection colour, the others in the pull-down
    // colour; the selecting letters in the hot-key colour.
    EXPECT_EQ(screen.attribute(x + 3, 2), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(x + 3, 3), ui::colours.attr_pulldown);
    EXPECT_EQ(screen.attribute(x + 2, 2), 0x7F);
    EXPECT_EQ(screen.attribute(x + 2, 3), 0x02);
    EXPECT_EQ(screen.attribute(x + 1, 5), ui::colours.attr_shadow);
}

TEST_F(menu_bar, file_menu_has_separators_and_help_menu_ends_at_column_79) {
    run("");
    const int width = menus::menu_definitions.menus[0].width;
    // Eight items and three separators take rows 2 to 12: five items, a line on row 7, Print, a
    // line on row 9, one item, a line on row 11, and Exit. The bottom border follows on row 13.
    EXPECT_EQ(screen.character(0, 7), 0xC3);
    EXPECT_EQ(screen.character(width - 1, 7), 0xB4);
    EXPECT_EQ(cells(2, 8, 5), "Print");
    EXPECT_EQ(screen.character(0, 9), 0xC3);
    EXPECT_EQ(screen.character(0, 11), 0xC3);
    EXPECT_EQ(cells(2, 12, 4), "Exit");
    EXPECT_EQ(screen.character(0, 13), 0xC0);

    menus::menu_positions.current_menu = 5;
    run("");
    EXPECT_EQ(screen.character(79, 1), 0xBF);
    EXPECT_EQ(screen.character(79, 2), 0xB3);
    EXPECT_EQ(screen.row_text(24).substr(0, 12), "Cursor  Move");
}

} // namespace
} // namespace menu_test
