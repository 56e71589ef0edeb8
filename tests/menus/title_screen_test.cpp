// The title screen of a first start.
#include "core/text/program_texts.hpp"
#include "menu_fixture.hpp"
#include "menus/title_screen.hpp"
#include "platform/video.hpp"
#include "ui/menu_key_hint.hpp"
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

// Where a lone Alt cannot be reported, the title says how the menu bar
// opens; when the terminal's answer comes during the wait and says it can,
// the line goes again.
TEST_F(menu_bar, title_screen_tells_of_ctrl_space_until_the_terminal_reports_a_lone_alt) {
    screen.set_reports_lone_alt(false);
    menus::show_title_screen();
    const auto live_row = [] {
        std::string row;
        for (int x = 0; x < 80; ++x)
            row += static_cast<char>(platform::video_memory()[22 * 160 + 2 * x]);
        return row;
    };
    const std::string hint = core::program_text_of(core::program_text::menu_key_hint);
    EXPECT_NE(live_row().find(hint), std::string::npos) << live_row();
    screen.set_reports_lone_alt(true); // the terminal's answer
    screen.type("Enter");
    ui::wait_key_quiet();
    EXPECT_EQ(live_row().substr(1, 78), std::string(78, ' '));
    ui::forget_menu_key_hint();
}

} // namespace
} // namespace menu_test
