// The command keys of the main table and the screens they open; the table
// rebuilt after the menu bar.
#include "main_screen_fixture.hpp"

namespace main_screen_test {
namespace {

// Presses command keys in the main table and looks for the result: the heading of an opened
// screen, its help topic, moved channels or redrawn lines. When a screen opens, the script runs
// out while it waits for a key, so its heading can still be found after run() returns; a second
// run with Esc checks the way back. The record maps are replaced by a stub that logs its arguments
// in this vector as pairs of offset and row count.
std::vector<int> map_calls;

int open_record_map(std::uint16_t offset, int rows) {
    map_calls.push_back(offset);
    map_calls.push_back(rows);
    return 0;
}

class dispatch : public main_screen {
  public:
    // The hook is set after the base SetUp, which empties edit_actions. The log outlives a single
    // test, so it is cleared here.
    void SetUp() override {
        main_screen::SetUp();
        map_calls.clear();
        edit::edit_actions.show_record_map = open_record_map;
    }
    std::string whole_screen() const {
        std::string text;
        for (int y = 0; y < 25; ++y) text += row(y) + "\n";
        return text;
    }
};

// The heading each screen shows while it waits for its first key.
constexpr const char* channel_form = "Receive frequency  :";
constexpr const char* channel_copy = "Copy Channel";
constexpr const char* transmit_frequency = "Set TX Frequency";
constexpr const char* transmit_tone = "Set TX LV/MLV";
constexpr const char* group_copy = "Copy Group";
constexpr const char* screen_headings[] = {channel_form, channel_copy, transmit_frequency,
                                           transmit_tone, group_copy};

struct dispatch_case {
    const char* keys;
    bool with_channel;
    const char* opened; // nullptr: no screen opens
    int topic;          // help topic while it is open (0: not checked)
};

TEST_F(dispatch, command_keys_open_their_screens_when_they_apply) {
    const dispatch_case cases[] = {
        {"F10", false, channel_form, 0},
        {"Shift+F3", false, nullptr, 0},
        {"Shift+F3", true, channel_copy, 291},
        {"Shift+F4", false, nullptr, 0},
        {"Shift+F4", true, transmit_frequency, 292},
        {"Shift+F5", true, nullptr, 0}, // the receive tone is none
        {"Shift+F8", false, nullptr, 0},
        {"Shift+F8", true, group_copy, 294},
    };
    for (const dispatch_case& c : cases) {
        use_model(full_mobile);
        if (c.with_channel) add_channel(0, 0);
        place(0, 0, 0, 0);
        run(c.keys); // the keys run out where the opened screen waits
        // All headings are checked, so a wrong screen fails as well as a missing one. The
        // comparison is of pointers, which works because the cases and this list use the same
        // constants; nullptr equals none of them and expects every heading to be absent.
        for (const char* heading : screen_headings)
            EXPECT_EQ(screen.screen_contains(heading), c.opened == heading)
                << c.keys << " " << c.with_channel << ": " << heading;
        if (c.topic != 0) {
            EXPECT_EQ(core::program.help_topic, c.topic) << c.keys;
        }
        run(std::string(c.keys) + " Esc Alt");
        EXPECT_EQ(core::program.help_context, 129) << c.keys;
    }

    add_channel(0, 0);
    const std::uint16_t record = model::get_channel_record_offset(0, 0);
    // Shift+F5 opened nothing in the cases above because the receive tone was none. Any tone must
    // be stored before the key applies.
    model::write_word(model::radio.image, record + model::receive_tone_word, 0x0100);
    run("Shift+F5");
    EXPECT_TRUE(screen.screen_contains(transmit_tone));
    EXPECT_EQ(core::program.help_topic, 293);
}

TEST_F(dispatch, group_copy_is_not_offered_with_the_multi_group_option) {
    // Only group 0 is wide here, so the refusal in group 3 comes from the option itself and not
    // from a wide group under the cursor.
    use_multi_group(1);
    add_channel(3, 0);
    place(3, 0, 0, 0);
    run("Shift+F8");
    EXPECT_FALSE(screen.screen_contains(group_copy));
}

TEST_F(dispatch, record_maps_need_the_memory_map_switch) {
    add_channel(0, 0);
    place(0, 0, 0, 0);
    run("F11 F12 Alt");
    EXPECT_TRUE(map_calls.empty());

    core::program.switch_memmap = 1;
    run("F11 F12 Alt");
    // F11 logs the group record with 1 row, then F12 the channel record with 3 rows.
    EXPECT_EQ(map_calls, (std::vector<int>{model::get_group_record_offset(0), 1,
                                           model::get_channel_record_offset(0, 0), 3}));
}

TEST_F(dispatch, insert_renumbers_the_channels_from_the_cursor_up) {
    add_channel(0, 0);
    add_channel(0, 1, "147.00000");
    place(0, 1, 1, 0);
    // Channel 1 under the cursor moves to 2 and leaves a gap. Table lines start at screen row 7,
    // so channel 2 appears on row 9.
    run("Shift+F9 Alt");
    EXPECT_FALSE(model::channel_exists(0, 1, true));
    EXPECT_TRUE(model::channel_exists(0, 2, true));
    EXPECT_EQ(cells(11, 9, 9), "147.00000");
}

TEST_F(dispatch, table_rebuilt_after_the_menu_bar_with_its_highlight) {
    add_channel(0, 20);
    place(0, 20, 4, 0);
    edit::draw_main_edit_screen();
    ui::screen_fill_chars(0, 7, ' ', 80 * 16);
    edit::rebuild_table_after_menu_bar();
    screen.type("Alt");
    try {
        ui::read_command();
    } catch (const platform::script_exhausted&) {
    }
    EXPECT_EQ(cells(7, 7, 3), " 17");
    EXPECT_EQ(cells(11, 11, 9), "146.52000");
    EXPECT_EQ(screen.attribute(7, 11), ui::colours.attr_select);
}

} // namespace
} // namespace main_screen_test
