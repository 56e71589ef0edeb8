// Which items the menus offer for a model, and what choosing them does.
#include "menu_fixture.hpp"

namespace menu_test {
namespace {

// The items are message numbers in the order shown. The row, dtmf and multi_group values go into
// the model image, while memmap is a switch of the program.
struct presence_case {
    const char* what;
    std::uint8_t row;
    bool dtmf;
    bool multi_group;
    bool memmap;
    int menu;
    std::vector<int> items;
};

// The cases differ in a few items. In menu 2 the sequential portable has 136 where the DTMF one
// has 134 and 135, multi-group adds 137, and the full mobile has 133, which the 8-channel portable
// lacks. In menu 3 multi-group and memmap together add 484, 482, 490 and 502.
const presence_case presence_cases[] = {
    {"8-ch sequential portable: menu 2",
     eight_channel_portable,
     false,
     false,
     false,
     2,
     {131, 132, 136, 138, 139}},
    {"8-ch sequential portable with multi-group: menu 2",
     eight_channel_portable,
     false,
     true,
     false,
     2,
     {131, 132, 136, 137, 138, 139}},
    {"8-ch DTMF portable: menu 2",
     eight_channel_portable,
     true,
     false,
     false,
     2,
     {131, 132, 134, 135, 138, 139}},
    {"full DTMF mobile: menu 2",
     full_mobile,
     true,
     false,
     false,
     2,
     {131, 132, 133, 134, 135, 138, 139}},
    {"without multi-group: menu 3",
     full_mobile,
     true,
     false,
     false,
     3,
     {387, 399, 411, 497, 488, 500}},
    {"with multi-group and memmap: menu 3",
     full_mobile,
     true,
     true,
     true,
     3,
     {387, 399, 411, 484, 482, 490, 497, 488, 500, 502}},
    {"menu 0", full_mobile, true, false, false, 0, {75, 80, 92, 99, 45, 104, 115, 117}},
    {"menu 4", full_mobile, true, false, false, 4, {504, 508, 530, 531}},
    {"menu 5", full_mobile, true, false, false, 5, {533, 541}},
};

TEST_F(menu_bar, items_present_for_each_model) {
    for (const presence_case& c : presence_cases) {
        // The switch has to be set before use_model(), which ends by building the menus; a later
        // change would not show in the entries.
        core::program.switch_memmap = c.memmap ? 1 : 0;
        use_model(c.row, c.dtmf, c.multi_group);
        EXPECT_EQ(items_of(c.menu), c.items) << c.what;
    }
}

TEST_F(menu_bar, widths_letters_and_title_columns_follow_the_texts) {
    const menus::menu_definition& file = menus::menu_definitions.menus[0];
    int longest = 0;
    for (int i = 0; i < file.count; ++i)
        longest = std::max(
            longest, static_cast<int>(std::strlen(core::message_text(file.entries[i].message))));
    // The four extra columns are a border and a blank on either side of the longest text.
    EXPECT_EQ(file.width, longest + 4);
    EXPECT_EQ(file.entries[1].letter, 'O');
    // A title starts two columns beyond the length of the one before it, counted from that one's
    // own column. After a title of four letters at column 0 the next column is 6, and a title of
    // five letters there puts the following one at 13.
    EXPECT_EQ(menus::menu_definitions.menus[1].title_column,
              static_cast<int>(std::strlen(core::message_text(74))) + 2);
    EXPECT_EQ(menus::menu_definitions.menus[2].title_column,
              menus::menu_definitions.menus[1].title_column +
                  static_cast<int>(std::strlen(core::message_text(119))) + 2);
}

// The actions run the real screens; each test's keys run out where the opened
// screen waits for its first key, and the screen shows which one it is.

TEST_F(menu_bar, third_item_of_menu_2_runs_the_five_tone_editor) {
    use_model(eight_channel_portable, false);
    menus::menu_positions.current_menu = 2;
    // The false result shows that the third item was chosen and its screen opened, since the keys
    // ran out while that screen waited.
    EXPECT_FALSE(run("Down Down Enter"));
    EXPECT_TRUE(screen.screen_contains("Tone standard      : [EEA   ]"));
    EXPECT_EQ(core::program.help_context, 125);
}

TEST_F(menu_bar, fourth_item_of_menu_3_starts_function_5) {
    // For the DTMF mobile set up by the fixture, without multi-group, index 3 of menu 3 is message
    // 497. With multi-group other items come before it, so the index depends on the model.
    const menus::menu_entry& item = menus::menu_definitions.menus[3].entries[3];
    EXPECT_EQ(item.action, menus::menu_action::subprogram);
    EXPECT_EQ(item.argument, 5);
    menus::menu_positions.current_menu = 3;
    // Function 5 looks for its program in the sibling directory, unset here.
    EXPECT_FALSE(run("Down*3 Enter"));
    EXPECT_TRUE(screen.screen_contains("Directory name not valid or not found."));
}

TEST_F(menu_bar, selecting_letter_acts_as_enter) {
    // The lower-case key matches the stored letter O and runs the item at once, without Enter. The
    // mark moves to item 1 as if the cursor had gone there.
    EXPECT_FALSE(run("o"));
    EXPECT_TRUE(screen.screen_contains("Directory :")); // the Open dialog's prompt
    EXPECT_EQ(menus::menu_positions.remembered_item[0], 1);
}

TEST_F(menu_bar, digits_choose_the_family_in_menu_1) {
    menus::menu_positions.current_menu = 1;
    EXPECT_FALSE(run("2"));
    EXPECT_TRUE(screen.screen_contains("Signalling Type"));
}

TEST_F(menu_bar, save_runs_as_the_file_function_and_not_inside_another) {
    menus::menu_positions.remembered_item[0] = 2;
    EXPECT_FALSE(run("Enter")); // the save's warning about the data directory waits
    EXPECT_TRUE(screen.screen_contains("Directory name not valid or not found."));
    // The keys ran out inside the save, so the exception left the function's marks as they were
    // while it was running, and they can be read here.
    EXPECT_EQ(ui::hotkeys.hotkey_active, ui::hotkey::file_function);
    EXPECT_EQ(ui::hotkeys.hotkey_busy, 1);

    // The first run was cut off in the middle of the save and left its marks set. They are cleared
    // so that the second half starts from a known state.
    ui::hotkeys.reset();
    ui::hotkeys.hotkey_busy = 1; // inside another global function
    // With the busy mark set, Enter starts nothing and the pull-down goes on reading. Esc is then
    // read by the menu, which is why the bar returns this time.
    EXPECT_TRUE(run("Enter Esc"));
    EXPECT_EQ(ui::hotkeys.hotkey_active, ui::hotkey::none);
}

TEST_F(menu_bar, an_action_that_keeps_the_command_keeps_the_pull_down_open) {
    ui::global_hooks.help_viewer = [] {
        record("help");
        // The hook leaves enter as the command, so the menu stays open after the viewer. The
        // second Enter calls the viewer again, and only Esc closes the bar.
        ui::keyboard.command_code = ui::command::enter;
    };
    menus::menu_positions.current_menu = 5;
    menus::menu_positions.remembered_item[5] = 1;
    EXPECT_TRUE(run("Enter Enter Esc"));
    EXPECT_EQ(recorded.actions, (std::vector<std::string>{"help", "help"}));
    ui::global_hooks.help_viewer = nullptr;
}

// A page of the Help menu left with Esc closes the menu bar as any item left
// with Esc does; the menu stays open after a page left otherwise.
TEST_F(menu_bar, esc_on_a_help_menu_page_closes_the_bar) {
    // The hooks are global and outlive the test, so they are copied here and put back at the end.
    const ui::global_function_hooks saved_hooks = ui::global_hooks;
    ui::global_hooks.help_viewer = [] {
        record("help");
        ui::read_command(); // the page, closed by the next key
    };
    menus::menu_positions.current_menu = 5;
    // The page reads the Esc itself. The bar finds it as the last command and closes without
    // reading another key; otherwise the script would have run out and the result would be false.
    EXPECT_TRUE(run("Enter Esc"));
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
    EXPECT_EQ(recorded.actions, std::vector<std::string>{"help"});

    recorded = calls{};
    // Alt ends the page, but unlike Alt pressed in the menu it does not close the bar.
    EXPECT_FALSE(run("Enter Alt")); // the pull-down waits for the next key
    EXPECT_EQ(recorded.actions, std::vector<std::string>{"help"});
    ui::global_hooks = saved_hooks;
}

// The menu and item are indexes from 0; the context and topic are the help numbers expected while
// that item is marked.
struct help_case {
    int menu;
    int item;
    int context;
    int topic;
};

TEST_F(menu_bar, help_numbers_of_the_items) {
    // The item indexes below belong to this model. Multi-group matters for the case of menu 3,
    // item 8: the DTMF mobile without it has just six items there.
    use_model(full_mobile, false, true);
    const help_case cases[] = {
        {0, 3, 10, 5},   {1, 0, 110, 1000}, {2, 0, 120, 1000}, {2, 4, 125, 1000}, {2, 5, 126, 1000},
        {2, 6, 12, 264}, {2, 7, 12, 265},   {3, 0, 13, 300},   {3, 1, 13, 301},   {3, 2, 132, 1000},
        {3, 3, 13, 302}, {3, 5, 135, 1000}, {3, 8, 13, 307},   {4, 2, 14, 1000},  {5, 1, 15, 1},
    };
    for (const help_case& c : cases) {
        menus::menu_positions.current_menu = static_cast<std::uint8_t>(c.menu);
        menus::menu_positions.remembered_item[c.menu] = static_cast<std::uint8_t>(c.item);
        // With no keys the item is marked but not run, so the help numbers read below are those of
        // the menu and not of a screen it opens.
        run("");
        EXPECT_EQ(core::program.help_context, c.context) << c.menu << "/" << c.item;
        EXPECT_EQ(core::program.help_topic, c.topic) << c.menu << "/" << c.item;
    }
}

} // namespace
} // namespace menu_test
