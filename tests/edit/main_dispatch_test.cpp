// The command keys of the main table and the screens they open through the
// hook table; the table rebuilt after the menu bar.
#include "main_screen_fixture.hpp"

namespace main_screen_test {
namespace {

std::vector<std::string> opened;
std::vector<int> map_calls;

void open_form() {
    opened.push_back("form");
}
void open_channel_copy() {
    opened.push_back("channel copy");
    EXPECT_EQ(core::program.help_topic, 291);
}
void open_transmit_frequency() {
    opened.push_back("transmit frequency");
    EXPECT_EQ(core::program.help_topic, 292);
}
void open_transmit_tone() {
    opened.push_back("transmit tone");
    EXPECT_EQ(core::program.help_topic, 293);
}
void open_group_copy() {
    opened.push_back("group copy");
    EXPECT_EQ(core::program.help_topic, 294);
}
int open_record_map(std::uint16_t offset, int rows) {
    map_calls.push_back(offset);
    map_calls.push_back(rows);
    return 0;
}

class dispatch : public main_screen {
  public:
    void SetUp() override {
        main_screen::SetUp();
        opened.clear();
        map_calls.clear();
        auto& a = edit::edit_actions;
        a.run_channel_form = open_form;
        a.run_channel_copy_dialog = open_channel_copy;
        a.run_transmit_frequency_dialog = open_transmit_frequency;
        a.run_transmit_tone_dialog = open_transmit_tone;
        a.run_group_copy_dialog = open_group_copy;
        a.show_record_map = open_record_map;
    }
};

struct dispatch_case {
    const char* keys;
    bool with_channel;
    std::vector<std::string> expected;
};

TEST_F(dispatch, command_keys_open_their_screens_when_they_apply) {
    const dispatch_case cases[] = {
        {"F10", false, {"form"}},
        {"Shift+F3", false, {}},
        {"Shift+F3", true, {"channel copy"}},
        {"Shift+F4", false, {}},
        {"Shift+F4", true, {"transmit frequency"}},
        {"Shift+F5", true, {}}, // the receive tone is none
        {"Shift+F8", false, {}},
        {"Shift+F8", true, {"group copy"}},
    };
    for (const dispatch_case& c : cases) {
        use_model(full_mobile);
        if (c.with_channel) add_channel(0, 0);
        opened.clear();
        place(0, 0, 0, 0);
        run(std::string(c.keys) + " Alt");
        EXPECT_EQ(opened, c.expected) << c.keys << " " << c.with_channel;
        EXPECT_EQ(core::program.help_context, 129) << c.keys;
    }

    add_channel(0, 0);
    const std::uint16_t record = model::get_channel_record_offset(0, 0);
    model::write_word(model::radio.image, record + model::receive_tone_word, 0x0100);
    opened.clear();
    run("Shift+F5 Alt");
    EXPECT_EQ(opened, std::vector<std::string>{"transmit tone"});
}

TEST_F(dispatch, group_copy_is_not_offered_with_the_multi_group_option) {
    use_multi_group(1);
    add_channel(3, 0);
    place(3, 0, 0, 0);
    run("Shift+F8 Alt");
    EXPECT_TRUE(opened.empty());
}

TEST_F(dispatch, record_maps_need_the_memory_map_switch) {
    add_channel(0, 0);
    place(0, 0, 0, 0);
    run("F11 F12 Alt");
    EXPECT_TRUE(map_calls.empty());

    core::program.switch_memmap = 1;
    run("F11 F12 Alt");
    EXPECT_EQ(map_calls, (std::vector<int>{model::get_group_record_offset(0), 1,
                                           model::get_channel_record_offset(0, 0), 3}));
}

TEST_F(dispatch, a_missing_screen_beeps) {
    static int beeps = 0;
    beeps = 0;
    model::feedback.beep = [](int count) { beeps += count; };
    edit::edit_actions.run_channel_form = nullptr;
    run("F10 Alt");
    EXPECT_EQ(beeps, 1);
}

TEST_F(dispatch, insert_renumbers_the_channels_from_the_cursor_up) {
    add_channel(0, 0);
    add_channel(0, 1, "147.00000");
    place(0, 1, 1, 0);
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
