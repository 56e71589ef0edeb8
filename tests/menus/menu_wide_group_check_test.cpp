// The layout check before the image goes to a radio with wide groups.
#include "edit/field_catalogue.hpp"
#include "menu_fixture.hpp"
#include "menus/wide_group_check.hpp"

namespace menu_test {
namespace {

// Stores a frequency of nine characters, which puts the channel in use. A failed assertion ends
// this helper but not the test that called it.
void add(std::uint8_t group, std::uint8_t channel) {
    char text[16] = "146.52000";
    ASSERT_EQ(edit::store_typed_field(edit::catalogue::id_layout, 0, text, group, channel, 9), 0);
}

struct layout_case {
    const char* what;
    bool multi_group;
    std::uint8_t wide_groups;
    std::vector<std::pair<int, int>> channels;
    bool gap;
};

// A gap is an unused channel number before a used one within the first wide_groups groups.
// Channels 0 and 2 of group 1 leave 1 free: with a count of 2, groups 0 and 1 are examined and the
// gap counts, but with a count of 1 group 1 is outside. A count of 0xFF stands for no wide groups.
TEST_F(menu_bar, wide_group_layout_check) {
    const layout_case cases[] = {
        {"no channels", true, 2, {}, false},
        {"channels from the first on", true, 2, {{0, 0}, {0, 1}, {1, 0}}, false},
        {"a gap in wide group 1", true, 2, {{1, 0}, {1, 2}}, true},
        {"a gap outside the wide groups", true, 1, {{1, 0}, {1, 2}}, false},
        {"first channel free", true, 2, {{0, 3}}, true},
        {"without the multi-group option", false, 2, {{0, 3}}, false},
        {"no wide groups", true, 0xFF, {{0, 3}}, false},
    };
    for (const layout_case& c : cases) {
        // Building the image anew for each case drops the channels of the case before, which could
        // otherwise fill or create a gap.
        use_model(full_mobile, true, false);
        for (const auto& [group, channel] : c.channels)
            add(static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(channel));
        model::radio.multi_group_option = c.multi_group ? 1 : 0;
        model::radio.image[model::wide_group_count_byte] = c.wide_groups;
        EXPECT_EQ(menus::check_wide_group_layout(), c.gap) << c.what;
    }
}

TEST_F(menu_bar, write_item_warns_about_a_gap_instead_of_starting_function_7) {
    use_model(full_mobile, true, true);
    model::radio.image[model::wide_group_count_byte] = 1;
    add(0, 2);
    menus::menu_positions.current_menu = 3;
    menus::menu_positions.remembered_item[3] = 1;
    EXPECT_FALSE(run("Enter")); // the keys run out where the box waits
    EXPECT_TRUE(screen.screen_contains("A wide group has an unused channel number"));
    // The launcher would show this text for the program that is not installed, so its absence
    // shows that the warning came first and no start was tried.
    EXPECT_FALSE(screen.screen_contains("File not found."));

    // Channels 0 and 1 close the gap below channel 2. The mark is still on the write item, so the
    // same key now gets as far as the launch.
    add(0, 0);
    add(0, 1);
    EXPECT_FALSE(run("Enter")); // function 7 looks for its program
    EXPECT_TRUE(screen.screen_contains("File not found."));
}

} // namespace
} // namespace menu_test
