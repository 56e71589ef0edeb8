// Screen tests of the channel forms: what they show, how the selection
// moves, what Enter stores and how the form follows channel moves.
#include "edit/form_fixture.hpp"

namespace {

using form_test::boxes;

// The channel form is opened on key scripts, and the tests look at its picture, at the image and
// at the edit positions it shares with the table. The selected line outlives a closed form, so
// tests set it before opening or check it after closing. A script that ends without Esc leaves the
// form open for reading the screen, and its windows may then have to be released before the next
// opening. Beeps add up over a whole test.
class channel_form_test : public form_test::form_screen_test {
  protected:
    // Runs the form on a script; true when the form closed, false when it was
    // still open (the screen then shows it).
    bool open_form(const char* script) {
        screen.type(script);
        try {
            edit::run_channel_form();
        } catch (const platform::script_exhausted&) {
            return false;
        }
        return true;
    }
    // Column 32 is where the labels of the ID form begin; line n is on row 3 + n.
    std::uint8_t label_attr(int row, int x = 32) const { return screen.attribute(x, row); }
};

TEST_F(channel_form_test, id_form_lists_its_labels_one_per_row_under_the_title) {
    make_channel(0, 0);
    EXPECT_FALSE(open_form(""));
    EXPECT_EQ(cells(32, 3, 4), "M346");
    EXPECT_EQ(cells(32, 21, 4), "M364");
    EXPECT_EQ(screen.character(30, 22), 0xC8); // bottom frame after 19 lines
    EXPECT_NE(screen.row_text(1).find("M366  1    M345  1"), std::string::npos);
    EXPECT_NE(screen.row_text(3).find("146.52000]MHz"), std::string::npos);
}

TEST_F(channel_form_test, eight_channel_id_form_leaves_out_name_and_channel_flag) {
    use_model(0);
    set_layout(true);
    make_channel(0, 0);
    EXPECT_FALSE(open_form(""));
    EXPECT_EQ(cells(32, 6, 4), "M349"); // line 3: transmit tone
    EXPECT_EQ(cells(32, 7, 4), "M351"); // line 4: the ID mode, the name left out
    // Two lines fewer than the full form: 17 lines from row 3 put the frame on row 20.
    EXPECT_EQ(screen.character(30, 20), 0xC8);
    EXPECT_EQ(screen.row_text(1).find("M366"), std::string::npos); // no group in the title
}

TEST_F(channel_form_test, option_form_shows_two_columns) {
    set_layout(false);
    make_channel(0, 0);
    EXPECT_FALSE(open_form(""));
    EXPECT_EQ(cells(7, 3, 4), "M791");
    // The first column runs from row 3 to row 16 with 14 lines. The second starts again on row 3
    // and ends on row 9 with its seventh line.
    EXPECT_EQ(cells(7, 16, 4), "M804");
    EXPECT_NE(screen.row_text(3).find("M805"), std::string::npos);
    EXPECT_NE(screen.row_text(9).find("M811"), std::string::npos);
}

TEST_F(channel_form_test, selection_is_kept_between_openings_and_reduced_to_the_last_line) {
    make_channel(0, 0);
    EXPECT_TRUE(open_form("Up Esc")); // line 0 wraps to the last line, 18
    EXPECT_EQ(edit::channel_form.selected_line, 18);
    use_model(0);
    set_layout(true);
    make_channel(0, 0);
    EXPECT_FALSE(open_form(""));
    EXPECT_EQ(edit::channel_form.selected_line, 16);
    EXPECT_EQ(label_attr(3 + 16), ui::colours.attr_select);
}

TEST_F(channel_form_test, down_on_the_last_line_selects_line_zero) {
    make_channel(0, 0);
    edit::channel_form.selected_line = 18;
    EXPECT_TRUE(open_form("Down Esc"));
    EXPECT_EQ(edit::channel_form.selected_line, 0);
}

TEST_F(channel_form_test, right_and_left_jump_between_the_columns_of_the_option_form) {
    set_layout(false);
    make_channel(0, 0);
    EXPECT_TRUE(open_form("Right Esc"));
    EXPECT_EQ(edit::channel_form.selected_line, 14);
    EXPECT_TRUE(open_form("Left Esc"));
    EXPECT_EQ(edit::channel_form.selected_line, 0);
}

TEST_F(channel_form_test, typing_a_receive_frequency_creates_the_channel) {
    EXPECT_FALSE(model::channel_exists(0, 3, true));
    select(0, 3, 3);
    screen.text("146.52");
    EXPECT_TRUE(open_form("Enter Esc"));
    EXPECT_TRUE(model::channel_exists(0, 3, true));
    EXPECT_EQ(edit::channel_form.selected_line, 1);
}

TEST_F(channel_form_test, failed_id_entry_keeps_the_selection_on_the_id_line) {
    const std::uint16_t record = make_channel(0, 0);
    model::radio.image[record + model::id_mode_field] = '0';
    edit::channel_form.selected_line = 6; // the channel ID
    // In this mode the ID takes three digits, as in 123 below. Two digits bring box 540, the
    // stored 000 stays, and Enter does not move on.
    screen.text("12");
    EXPECT_TRUE(open_form("Enter Esc"));
    EXPECT_EQ(boxes, std::vector<int>{540});
    EXPECT_EQ(edit::channel_form.selected_line, 6);
    char id[11];
    model::read_id_digits(model::channel_block_of(0, 0), id);
    EXPECT_STREQ(id, "000");
}

// A DTMF code emptied and Enter is removed; the channel ID, which always needs
// a value, shows its old one again when emptied.
TEST_F(channel_form_test, an_emptied_code_is_removed_and_an_emptied_id_comes_back) {
    const std::uint16_t record = make_channel(0, 0);
    model::radio.image[record + model::id_mode_field] = '0';
    // The full model in the ID layout shows every kind, so kind number and line number agree: 17
    // is DTMF code A and 6 the channel ID in both uses.
    store(17, "12*#", 0, 0);
    store(6, "123", 0, 0);
    const std::uint8_t block = model::channel_block_of(0, 0);
    edit::channel_form.selected_line = 17; // DTMF code A
    EXPECT_TRUE(open_form("Del*4 Enter Esc"));
    EXPECT_EQ(byte(model::dtmf_entry_offset(model::dtmf_code::a, block) + 15), 0xFF);
    EXPECT_EQ(edit::channel_form.selected_line, 18);

    edit::channel_form.selected_line = 6; // the channel ID
    EXPECT_TRUE(open_form("Del*3 Enter Esc"));
    // Emptying the ID is not an error: no box appears and the old digits stay stored.
    EXPECT_TRUE(boxes.empty());
    char id[11];
    model::read_id_digits(block, id);
    EXPECT_STREQ(id, "123");
}

TEST_F(channel_form_test, enter_on_a_choice_line_moves_on_and_space_steps_it) {
    const std::uint16_t record = make_channel(0, 0);
    edit::channel_form.selected_line = 8; // switch 5
    const bool before = model::read_switch(record, model::switch_5);
    EXPECT_TRUE(open_form("Space Enter Esc"));
    EXPECT_NE(model::read_switch(record, model::switch_5), before);
    EXPECT_EQ(edit::channel_form.selected_line, 9);
}

TEST_F(channel_form_test, tone_line_takes_the_choice_of_the_list) {
    const std::uint16_t record = make_channel(0, 0);
    edit::channel_form.selected_line = 2; // receive tone
    // One Down from the top of the list reaches 67.0, stored in tenths as 670.
    EXPECT_TRUE(open_form("F2 Down Enter Esc"));
    EXPECT_EQ(model::read_word(model::radio.image, record + model::receive_tone_word), 670);
    EXPECT_EQ(edit::channel_form.selected_line, 3);
}

TEST_F(channel_form_test, page_up_on_channel_127_beeps_and_stays) {
    make_channel(0, 127);
    // PgUp goes to the higher channel number, and index 127 is the last, so there is nothing to
    // move to.
    select(0, 127, 15);
    EXPECT_TRUE(open_form("PgUp Esc"));
    EXPECT_EQ(edit::edit_positions.current_channel, 127);
    EXPECT_EQ(edit::edit_positions.cursor_line, 15);
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(channel_form_test, channel_moves_carry_the_table_cursor_and_clean_up_the_code_usage) {
    const std::uint16_t next = make_channel(0, 6);
    // The record claims that both codes are in use. Reaching the channel with PgUp must correct
    // this to none.
    model::write_code_usage(next, model::code_usage_both); // no code holds data
    select(0, 5, 5);
    EXPECT_FALSE(open_form("PgUp"));
    EXPECT_EQ(edit::edit_positions.current_channel, 6);
    EXPECT_EQ(edit::edit_positions.cursor_line, 6);
    EXPECT_EQ(model::read_code_usage(next), model::code_usage_none);
    // The title counts from 1, so channel index 6 reads 7, and its table row is 7 + 6 = 13.
    EXPECT_NE(screen.row_text(1).find("M345  7"), std::string::npos);
    EXPECT_EQ(screen.attribute(7, 7 + 6), ui::colours.attr_select); // row number follows
}

TEST_F(channel_form_test, the_table_scrolls_when_the_channel_leaves_the_visible_lines) {
    select(0, 15, 15);
    EXPECT_TRUE(open_form("PgUp Esc"));
    EXPECT_EQ(edit::edit_positions.current_channel, 16);
    EXPECT_EQ(edit::edit_positions.cursor_line, 15);
    EXPECT_TRUE(open_form("Home Esc"));
    EXPECT_EQ(edit::edit_positions.current_channel, 0);
    EXPECT_EQ(edit::edit_positions.cursor_line, 0);
    select(0, 120, 2);
    EXPECT_TRUE(open_form("End Esc")); // the table shows channels 113-128
    EXPECT_EQ(edit::edit_positions.current_channel, 127);
    EXPECT_EQ(edit::edit_positions.cursor_line, 15);
}

TEST_F(channel_form_test, date_and_time_line_is_held_while_the_form_is_open) {
    core::program.clock_suppressed = 0;
    EXPECT_FALSE(open_form(""));
    EXPECT_EQ(core::program.clock_suppressed, 1);
    // The first form was left open when its keys ran out; its windows must go before the next one
    // opens.
    ui::release_all_windows();
    core::program.clock_suppressed = 0;
    EXPECT_TRUE(open_form("Esc"));
    EXPECT_EQ(core::program.clock_suppressed, 0);
    // Without the option number the form has 18 lines and ends one row higher, and the clock is
    // not held.
    set_option_number_hidden(true);
    EXPECT_FALSE(open_form(""));
    EXPECT_EQ(core::program.clock_suppressed, 0);
}

TEST_F(channel_form_test, group_moves_keep_the_channel_and_follow_the_table) {
    make_channel(1, 3);
    select(0, 3, 3);
    EXPECT_FALSE(open_form("F7"));
    EXPECT_EQ(edit::edit_positions.current_group, 1);
    EXPECT_EQ(edit::edit_positions.current_channel, 3);
    EXPECT_NE(screen.row_text(1).find("M366  2    M345  4"), std::string::npos);
    // The channel is still index 3, on row 7 + 3 = 10, but now with the contents of the new group.
    EXPECT_EQ(cells(11, 10, 9), "146.52000"); // the table shows group 2
    ui::release_all_windows();
    // The position carries over from the last opening: F8 goes from group 1 to 0, and the second
    // F8 wraps to 127.
    EXPECT_TRUE(open_form("F8 F8 Esc"));
    EXPECT_EQ(edit::edit_positions.current_group, 127);
}

TEST_F(channel_form_test, group_list_moves_stop_at_the_wide_groups_and_group_8) {
    use_model(0, 1, 2); // eight channels, multi-group option, groups 1-2 wide
    set_layout(true);
    // Here the table lines stand for groups, so the cursor line follows the group number. The keys
    // move within indexes 2 to 7 and beep at either end instead of wrapping.
    select(2, 0, 2);
    EXPECT_TRUE(open_form("PgDn Esc")); // group 3 is the first ordinary group
    EXPECT_EQ(edit::edit_positions.current_group, 2);
    EXPECT_EQ(beeps(), 1u);
    EXPECT_TRUE(open_form("PgUp Esc"));
    EXPECT_EQ(edit::edit_positions.current_group, 3);
    EXPECT_EQ(edit::edit_positions.cursor_line, 3);
    EXPECT_TRUE(open_form("End PgUp Esc"));
    EXPECT_EQ(edit::edit_positions.current_group, 7);
    EXPECT_EQ(beeps(), 2u);
    EXPECT_TRUE(open_form("Home Esc"));
    EXPECT_EQ(edit::edit_positions.current_group, 2);
}

TEST_F(channel_form_test, transmit_frequency_dialog_opens_from_the_form) {
    const std::uint16_t record = make_channel(0, 0);
    // Enter in the dialog accepts the proposed receive frequency; Esc then closes the form itself.
    EXPECT_TRUE(open_form("Shift+F4 Enter Esc"));
    EXPECT_TRUE(model::has_transmit_frequency(record));
    EXPECT_EQ(core::program.help_topic, 266); // the form's own topic again
}

// F1 in each of the four dialogs opens the dialog's own topic, not the one of
// the field under the cursor.
TEST_F(channel_form_test, f1_in_each_dialog_opens_its_own_topic) {
    // Static, so that the hook can reach it without a capture; cleared because it would keep its
    // contents if the test ran again.
    static std::vector<int> topics;
    topics.clear();
    const ui::global_function_hooks saved_hooks = ui::global_hooks;
    ui::global_hooks.help_viewer = [] { topics.push_back(core::program.help_topic); };
    const std::uint16_t record = make_channel(0, 0);
    model::write_word(model::radio.image, record + model::receive_tone_word, 0x0100);
    for (const char* keys : {"Shift+F3", "Shift+F4", "Shift+F5", "Shift+F8"}) {
        ui::release_all_windows();
        // The hook returns at once, so the first Esc closes the dialog and the second the form.
        EXPECT_TRUE(open_form((std::string(keys) + " F1 Esc Esc").c_str())) << keys;
    }
    // TearDown restores the feedback and edit actions but not these hooks, so the test puts them
    // back itself.
    ui::global_hooks = saved_hooks;
    EXPECT_EQ(topics, (std::vector<int>{291, 292, 293, 294}));
}

TEST_F(channel_form_test, option_number_is_typed_or_stepped_with_space) {
    const std::uint16_t record = make_channel(0, 0);
    edit::channel_form.selected_line = 15; // option number
    EXPECT_TRUE(open_form("Space Esc"));
    EXPECT_EQ(byte(record + model::option_number_byte), 1);
    screen.text("20");
    EXPECT_TRUE(open_form("Enter Esc")); // above 16: stored as 16 with a beep
    EXPECT_EQ(byte(record + model::option_number_byte), 16);
    EXPECT_EQ(edit::channel_form.selected_line, 16);
    EXPECT_EQ(beeps(), 1u);
}

} // namespace
