// The installation of the setup dialogs and the memory map into the menu
// items: menu 3's memory map (with the memory-map switch) and menu 4.
#include <algorithm>
#include <string>
#include <vector>

#include "setup_fixture.hpp"

namespace setup_test {
namespace {

TEST_F(setup, the_memory_map_item_opens_the_whole_image_and_esc_closes_the_bar) {
    core::program.switch_memmap = 1;
    menus::build_menus();
    const std::vector<int> items = items_of(3);
    const auto at = std::find(items.begin(), items.end(), 502);
    ASSERT_NE(at, items.end());
    menus::menu_positions.current_menu = 3;
    menus::menu_positions.remembered_item[3] = static_cast<std::uint8_t>(at - items.begin());
    model::radio.image[0] = 0x00;
    EXPECT_FALSE(run("Enter 4 2 Enter"));
    EXPECT_EQ(model::radio.image[0], 0x42);
    EXPECT_EQ(cells(10, 4, 6), "[0001]");

    EXPECT_TRUE(run("Enter Esc"));
}

TEST_F(setup, every_setup_item_runs_its_dialog) {
    const struct {
        int item;
        const char* shown;
    } items[] = {{serial_port_item, "[ COM1 ]"},
                 {colours_item, core::message_text(509)},
                 {language_item, core::message_text(81)},
                 {sibling_dir_item, core::message_text(81)}};
    for (const auto& item : items) {
        run_item(item.item, "");
        EXPECT_TRUE(screen.screen_contains(item.shown)) << item.item;
        EXPECT_TRUE(menu_test::recorded.actions.empty()) << "no item beeped";
    }
}

} // namespace
} // namespace setup_test
