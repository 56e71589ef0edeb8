// The title screen of a first start.
#include "menu_fixture.hpp"
#include "menus/title_screen.hpp"
#include "ui/wait_key.hpp"

namespace menu_test {
namespace {

TEST_F(menu_bar, title_screen_shows_the_program_its_models_and_the_start_prompt) {
    menus::show_title_screen();
    screen.type("Enter");
    ui::wait_key_quiet();
    EXPECT_EQ(screen.character(0, 0), 0xC9);
    EXPECT_EQ(screen.character(79, 24), 0xBC);
    EXPECT_EQ(cells(21, 5, 34), " VORTAN RADIO PROGRAMMING SOFTWARE");
    const std::string models = "FOR RM-510/RM-500/RM-610/RM-600/RP-310/RP-320/RP-410/RP-420";
    EXPECT_EQ(
        cells(1 + (78 - static_cast<int>(models.size())) / 2, 7, static_cast<int>(models.size())),
        models);
    EXPECT_EQ(cells(21, 11, 23), "        VERSION    1.00");
    EXPECT_EQ(cells(21, 12, 29), "        RELEASE    10/27/2000");
    EXPECT_NE(screen.row_text(15).substr(21, 20), std::string(20, ' '));
    const std::string prompt = core::message_text(0);
    EXPECT_NE(screen.row_text(20).find(prompt), std::string::npos);
    EXPECT_EQ(screen.attribute(40, 10), ui::colours.attr_screen);
}

} // namespace
} // namespace menu_test
