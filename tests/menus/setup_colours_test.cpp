// The colour setup: the scheme choice, the colour editor's keys with the
// colours shown at once, the built-in set, the monochrome display, and the
// colours kept across a restart in the settings file.
#include <string>

#include "setup_fixture.hpp"

namespace setup_test {
namespace {

// A cell of the main screen that no dialog of the colour setup covers.
constexpr int open_column = 3;
constexpr int open_row = 20;

TEST_F(setup, space_in_the_editor_recolours_the_main_screen_at_once_and_after_a_restart) {
    // The plain set is in use: Left chooses the user colours, Enter opens the
    // editor on its first entry (the screen), Space steps the background.
    run_item(colours_item, "Left Enter Space");
    // The high four bits are the background and the low four the foreground. The built-in entry 0
    // is 0x1F, and one step of the background makes it 0x2F.
    EXPECT_EQ(core::program.colour_table[0], 0x2F);
    EXPECT_EQ(ui::colours.attr_screen, 0x2F);
    EXPECT_EQ(screen.attribute(open_column, open_row), 0x2F);

    screen.clear_script();
    EXPECT_TRUE(run_item(colours_item, "Enter Esc")) << "Esc ends the setup and the bar";
    EXPECT_EQ(core::program.colour_scheme, 0);
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
    core::write_settings();

    // The next start.
    core::program.reset();
    // The steps of a start are repeated by hand. The plain set is loaded before the settings, so
    // attr_screen is not 0x2F at that point, and the last check proves that reading the settings
    // puts the user colours into use.
    ui::colours.reset();
    ui::load_builtin_colours();
    ui::load_plain_colours();
    core::read_settings();
    EXPECT_EQ(core::program.colour_scheme, 0);
    EXPECT_EQ(core::program.colour_table[0], 0x2F);
    EXPECT_EQ(ui::colours.attr_screen, 0x2F);
}

TEST_F(setup, f10_in_the_editor_restores_every_built_in_colour) {
    // Zeros throughout make sure that each entry differs from its built-in value, so F10 has to
    // restore all of them and not just those the keys before it had touched.
    core::program.colour_table.fill(0x00);
    core::program.colour_scheme = 0;
    ui::load_user_colours();
    run_item(colours_item, "Enter Space Down Tab F10");
    EXPECT_EQ(core::program.colour_table, builtin_table);
    EXPECT_EQ(ui::colours.attr_dialog, 0x7F);
    EXPECT_EQ(ui::colours.attr_shadow, 0x01);
    EXPECT_EQ(screen.attribute(open_column, open_row), 0x1F);
}

// The entry is the index in the colour table that the keys should change, and the value is its
// whole attribute byte afterwards.
struct colour_key_case {
    const char* name;
    const char* script; // after the editor opened on entry 0
    int entry;
    std::uint8_t value;
};

class colour_editor_keys : public setup, public ::testing::WithParamInterface<colour_key_case> {};

TEST_P(colour_editor_keys, change_one_entry_of_the_colour_table) {
    run_item(colours_item, std::string("Left Enter ") + GetParam().script);
    // The comparison starts from the full built-in table with one entry replaced, so a key that
    // also alters a neighbouring entry fails the test.
    auto expected = builtin_table;
    expected[static_cast<std::size_t>(GetParam().entry)] = GetParam().value;
    EXPECT_EQ(core::program.colour_table, expected);
    EXPECT_EQ(ui::colours.attr_hotkey, expected[8]);
    EXPECT_EQ(ui::colours.attr_shadow, expected[9]);
    // Warning and question share entry 5, so a change to it must reach both colours. Entries 8 and
    // 9 have no line of their own in the editor and feed the hot-key and shadow colours.
    EXPECT_EQ(ui::colours.attr_warning, expected[5]);
    EXPECT_EQ(ui::colours.attr_question, expected[5]);
}

// Backgrounds run from 0 to 7, as the top bit would make the text blink. From 0x1F seven steps go
// through 0x7F to 0x0F, and two steps back go through 0x0F to 0x7F. Foregrounds run through all
// sixteen values, so 0x1F wraps to 0x10. The cursor moves round entries 0 to 7, so eight moves
// return to the first. For the shadow, Alt+F10 turns 0x01 into 0x11, and Alt+F9 after it gives
// 0x02, with the background back at 0.
INSTANTIATE_TEST_SUITE_P(
    setup, colour_editor_keys,
    ::testing::Values(colour_key_case{"space_next_background", "Space", 0, 0x2F},
                      colour_key_case{"f2_next_background", "F2", 0, 0x2F},
                      colour_key_case{"shift_space_previous_background", "Shift+Space", 0, 0x0F},
                      colour_key_case{"shift_f2_previous_background", "Shift+F2", 0, 0x0F},
                      colour_key_case{"backgrounds_never_blink", "Space*7", 0, 0x0F},
                      colour_key_case{"backwards_past_black", "Shift+Space*2", 0, 0x7F},
                      colour_key_case{"tab_next_foreground_wraps", "Tab", 0, 0x10},
                      colour_key_case{"shift_tab_previous_foreground", "Shift+Tab", 0, 0x1E},
                      colour_key_case{"down_moves_to_the_input_colour", "Down Tab", 1, 0x60},
                      colour_key_case{"enter_moves_to_the_next_entry", "Enter Enter Space", 2,
                                      0x6F},
                      colour_key_case{"up_from_the_first_is_the_last", "Up Space", 7, 0x0F},
                      colour_key_case{"eight_moves_come_round", "Down*8 Shift+Tab", 0, 0x1E},
                      colour_key_case{"letter_chooses_the_warning_entry", "W Space", 5, 0x5E},
                      colour_key_case{"letter_chooses_the_dialog_entry", "D Tab", 6, 0x70},
                      colour_key_case{"alt_f10_shadow_background", "Alt+F10", 9, 0x11},
                      colour_key_case{"alt_f9_shadow_foreground", "Alt+F10 Alt+F9", 9, 0x02},
                      colour_key_case{"alt_f8_hotkey_background", "Alt+F8", 8, 0x1E},
                      colour_key_case{"alt_f7_hotkey_foreground", "Alt+F7", 8, 0x0F},
                      colour_key_case{"other_keys_change_nothing", "X 5 Ins", 0, 0x1F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(setup, colour_editor_lists_the_entries_with_samples_in_their_colours) {
    run_item(colours_item, "Left Enter Down");
    EXPECT_TRUE(screen.screen_contains(core::message_text(512)));
    // The eight entries are on rows 14 to 21. Labels are messages 513 to 520 and samples 521 to
    // 528, in the same order.
    for (int entry = 0; entry < 8; ++entry) {
        const std::string row = screen.row_text(14 + entry);
        EXPECT_NE(row.find(core::message_text(513 + entry)), std::string::npos) << entry;
        // The search runs from the right because the sample comes after the label, and a match
        // inside the label would read the wrong colour.
        const std::size_t sample = row.rfind(core::message_text(521 + entry));
        ASSERT_NE(sample, std::string::npos) << entry;
        EXPECT_EQ(screen.attribute(static_cast<int>(sample), 14 + entry),
                  builtin_table[static_cast<std::size_t>(entry)])
            << entry;
    }
    // Down moved the mark from entry 0 to entry 1, so row 15 has the selection colour and row 14
    // is back to the dialog colour.
    const std::size_t marked = screen.row_text(15).find(core::message_text(514));
    EXPECT_EQ(screen.attribute(static_cast<int>(marked) + 1, 15), ui::colours.attr_select);
    const std::size_t unmarked = screen.row_text(14).find(core::message_text(513));
    EXPECT_EQ(screen.attribute(static_cast<int>(unmarked) + 1, 14), ui::colours.attr_dialog);
    // The choice dialog and the setup pull-down are shown under the editor.
    EXPECT_TRUE(screen.screen_contains(core::message_text(509)));
    EXPECT_TRUE(screen.screen_contains(core::message_text(504)));
    EXPECT_EQ(core::program.help_context, 1410);
    EXPECT_EQ(core::program.help_topic, 1000);
}

TEST_F(setup, alt_in_the_editor_returns_to_the_choice_with_the_edited_colours) {
    run_item(colours_item, "Left Enter Space Alt");
    EXPECT_EQ(core::program.colour_table[0], 0x2F);
    // The test began with the plain set, scheme 1. Opening the editor from the user colours is
    // enough to switch the scheme, and leaving with Alt does not undo it.
    EXPECT_EQ(core::program.colour_scheme, 0);
    EXPECT_FALSE(screen.screen_contains(core::message_text(512)));
    EXPECT_TRUE(screen.screen_contains(core::message_text(509)));
    EXPECT_EQ(screen.attribute(open_column, open_row), 0x2F);
    EXPECT_EQ(core::program.help_context, 1410);
}

TEST_F(setup, alt_from_the_choice_keeps_the_menu_open_over_the_new_colours) {
    // The first Alt closes the editor and the second the choice dialog, after which the pull-down
    // waits for a key. The new background must survive both windows being taken away.
    run_item(colours_item, "Left Enter Space Alt Alt");
    EXPECT_FALSE(screen.screen_contains(core::message_text(509)));
    EXPECT_TRUE(screen.screen_contains(core::message_text(504))) << "the pull-down is open";
    EXPECT_EQ(screen.attribute(open_column, open_row), 0x2F);
}

TEST_F(setup, the_plain_choice_loads_the_plain_set_and_closes_the_bar) {
    core::program.colour_scheme = 0;
    ui::load_user_colours();
    EXPECT_TRUE(run_item(colours_item, "Right Enter"));
    EXPECT_EQ(core::program.colour_scheme, 1);
    // In the plain set screen and dialog are both 0x0F, while the built-in user colours have 0x1F
    // and 0x7F, so these two checks tell the sets apart.
    EXPECT_EQ(ui::colours.attr_screen, 0x0F);
    EXPECT_EQ(ui::colours.attr_dialog, 0x0F);
    EXPECT_EQ(core::program.colour_table, builtin_table) << "the user colours are kept";
    EXPECT_EQ(video_attribute(open_column, open_row), 0x0F);
}

// The scheme is the one in use when the dialog opens; context and topic belong to the choice
// marked once the keys have run out.
struct choice_case {
    const char* name;
    int scheme;
    const char* script;
    int context;
    int topic;
};

class colour_choice : public setup, public ::testing::WithParamInterface<choice_case> {};

TEST_P(colour_choice, sets_the_help_of_the_marked_choice) {
    core::program.colour_scheme = static_cast<std::uint8_t>(GetParam().scheme);
    run_item(colours_item, GetParam().script);
    EXPECT_EQ(core::program.help_context, GetParam().context);
    EXPECT_EQ(core::program.help_topic, GetParam().topic);
    // The scripts move the mark without Enter, so the stored scheme has to be the one the test
    // began with even where the help already describes the other.
    EXPECT_EQ(core::program.colour_scheme, GetParam().scheme) << "no choice was stored";
}

// With two choices Left, Right and Space all come down to a toggle. Wherever the mark ends on the
// plain set the help is 141 and 330, and on the user colours 1410 and 1000.
INSTANTIATE_TEST_SUITE_P(
    setup, colour_choice,
    ::testing::Values(choice_case{"plain_opens_on_plain", 1, "", 141, 330},
                      choice_case{"user_opens_on_user", 0, "", 1410, 1000},
                      choice_case{"left_toggles", 1, "Left", 1410, 1000},
                      choice_case{"right_toggles_back", 1, "Left Right", 141, 330},
                      choice_case{"space_toggles", 0, "Space", 141, 330},
                      choice_case{"letter_of_the_user_colours", 1, "C", 1410, 1000},
                      choice_case{"letter_of_the_plain_set", 0, "B", 141, 330}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(setup, choice_dialog_marks_the_current_scheme) {
    run_item(colours_item, "");
    const char* plain = core::message_text(511);
    // The plain label is aligned to the right and ends in column 60, so its start depends on its
    // length: ten characters would begin at column 51.
    const int plain_x = 61 - static_cast<int>(std::strlen(plain));
    EXPECT_EQ(cells(plain_x, 8, static_cast<int>(std::strlen(plain))), plain);
    EXPECT_EQ(screen.attribute(plain_x + 1, 8), ui::colours.attr_select);
    EXPECT_EQ(cells(24, 8, 6), core::message_text(510));
    EXPECT_EQ(screen.attribute(25, 8), ui::colours.attr_dialog);
}

TEST_F(setup, esc_from_the_choice_changes_nothing) {
    // Left only moves the mark to the user colours. Esc drops that choice, so scheme 1 and its
    // screen colour remain.
    EXPECT_TRUE(run_item(colours_item, "Left Esc"));
    EXPECT_EQ(core::program.colour_scheme, 1);
    EXPECT_EQ(ui::colours.attr_screen, 0x0F);
}

TEST_F(setup, a_monochrome_display_keeps_the_plain_set) {
    core::program.mono_display = 1;
    // The user colours are selected on purpose, so that scheme 1 at the end shows the monochrome
    // case forcing the plain set rather than leaving the setting alone.
    core::program.colour_scheme = 0;
    run_item(colours_item, "");
    EXPECT_TRUE(screen.screen_contains("Can not Setup Color."));
    EXPECT_TRUE(screen.screen_contains("This Display is Monochrome CRT."));
    EXPECT_EQ(cells(20, 10, 8), "Error !!");
    EXPECT_EQ(cells(20, 15, 14), "Press any key.");
    EXPECT_EQ(screen.beeps().size(), 2u);

    screen.clear_records();
    // The first run stopped with the box open. Here a key closes it, and the bar returns as well,
    // without any colour dialog having asked for input.
    EXPECT_TRUE(run_item(colours_item, "X"));
    EXPECT_EQ(core::program.colour_scheme, 1);
    EXPECT_EQ(ui::colours.attr_screen, 0x0F);
}

} // namespace
} // namespace setup_test
