// The movement rules of the five table modes, the column moves and the
// corrections made when the screen is entered.
#include "main_screen_fixture.hpp"

namespace main_screen_test {
namespace {

// Runs tables of cases through the main screen: each gives a model setup, a starting position and
// a key script, and the edit state is compared with the expected end. The setups select the table
// mode, which depends on the model, the multi-group option and whether the current group is wide.
// Further tests check that row numbers, highlight and group list on the screen agree with that
// state. Cases run in sequence in one fixture, so each one rebuilds the model and resets the
// positions before it starts.
enum class setup { full, full_two_wide, eight, eight_two_wide };

// All three count from 0. channel - line is the channel on the first table line; in group list
// mode the channel is 0 and the line equals the group.
struct position {
    int group, channel, line;
};

// An empty keys string tests only the corrections made on entry. header_mode is 1 when the keys
// end on the group line.
struct movement_case {
    const char* what;
    setup model;
    position start;
    const char* keys;
    position end;
    int header_mode;
};

// use_model must run before use_multi_group, because it resets the radio and rebuilds the image
// that hold the option and the wide-group count.
void prepare(setup which) {
    switch (which) {
        case setup::full:
            main_screen::use_model(full_mobile);
            break;
        case setup::full_two_wide:
            main_screen::use_model(full_mobile);
            main_screen::use_multi_group(2);
            break;
        case setup::eight:
            main_screen::use_model(eight_channel_mobile);
            break;
        case setup::eight_two_wide:
            main_screen::use_model(eight_channel_mobile);
            main_screen::use_multi_group(2);
            break;
    }
}

const movement_case movement_cases[] = {
    {"full: End shows 113-128", setup::full, {0, 0, 0}, "End", {0, 127, 15}, 0},
    {"full: PgDn from 120 on line 5", setup::full, {0, 120, 5}, "PgDn", {0, 127, 15}, 0},
    {"full: PgDn by a page", setup::full, {0, 20, 4}, "PgDn", {0, 36, 4}, 0},
    {"full: PgUp by a page", setup::full, {0, 36, 4}, "PgUp", {0, 20, 4}, 0},
    {"full: PgUp near the top", setup::full, {0, 10, 3}, "PgUp", {0, 0, 0}, 0},
    {"full: Home", setup::full, {0, 50, 9}, "Home", {0, 0, 0}, 0},
    {"full: Up from channel 0 to the group line", setup::full, {0, 0, 0}, "Up", {0, 0, 0}, 1},
    {"full: Down back from the group line", setup::full, {0, 0, 0}, "Up Down", {0, 0, 0}, 0},
    {"full: Down on line 15 scrolls", setup::full, {0, 15, 15}, "Down", {0, 16, 15}, 0},
    {"full: Down on channel 127 stays", setup::full, {0, 127, 15}, "Down", {0, 127, 15}, 0},
    {"full: Up on line 0 scrolls", setup::full, {0, 16, 0}, "Up", {0, 15, 0}, 0},
    {"full: F7 wraps 127 to 0", setup::full, {127, 5, 2}, "F7", {0, 5, 2}, 0},
    {"full: F8 wraps 0 to 127", setup::full, {0, 5, 2}, "F8", {127, 5, 2}, 0},
    {"full: F8 into a wide group keeps the line",
     setup::full_two_wide,
     {2, 20, 3},
     "F8",
     {1, 3, 3},
     0},
    {"full wide: Down stops on line 15", setup::full_two_wide, {0, 15, 15}, "Down", {0, 15, 15}, 0},
    {"full wide: End", setup::full_two_wide, {0, 2, 2}, "End", {0, 15, 15}, 0},
    {"full wide: PgDn", setup::full_two_wide, {0, 2, 2}, "PgDn", {0, 15, 15}, 0},
    {"8-ch: Down stops on line 7", setup::eight, {0, 7, 7}, "Down", {0, 7, 7}, 0},
    {"8-ch: PgDn", setup::eight, {0, 0, 0}, "PgDn", {0, 7, 7}, 0},
    {"8-ch: Up on line 0 stays", setup::eight, {0, 0, 0}, "Up", {0, 0, 0}, 0},
    {"8-ch: F7 keeps the group", setup::eight, {0, 3, 3}, "F7 F8", {0, 3, 3}, 0},
    {"group list: Up stops at the wide-group count",
     setup::eight_two_wide,
     {2, 0, 2},
     "Up",
     {2, 0, 2},
     0},
    {"group list: Up", setup::eight_two_wide, {5, 0, 5}, "Up", {4, 0, 4}, 0},
    {"group list: Down stops at group 7", setup::eight_two_wide, {7, 0, 7}, "Down", {7, 0, 7}, 0},
    {"group list: F7 from 7 opens wide group 0",
     setup::eight_two_wide,
     {7, 0, 7},
     "F7",
     {0, 0, 0},
     0},
    {"group list: PgUp to the first group that is not wide",
     setup::eight_two_wide,
     {6, 0, 6},
     "PgUp",
     {2, 0, 2},
     0},
    {"group list: End", setup::eight_two_wide, {3, 0, 3}, "End", {7, 0, 7}, 0},
    {"8-ch wide: Down to line 15", setup::eight_two_wide, {0, 0, 0}, "Down*20", {0, 15, 15}, 0},
    {"8-ch wide: F7 into the group list", setup::eight_two_wide, {1, 4, 4}, "F7", {2, 0, 2}, 0},
    {"8-ch wide: F8 wraps to group 7", setup::eight_two_wide, {0, 4, 4}, "F8", {7, 0, 7}, 0},
    {"entering a wide group on channel 20", setup::full_two_wide, {1, 20, 5}, "", {1, 0, 0}, 0},
    {"entering an 8-ch table on channel 12", setup::eight, {0, 12, 3}, "", {0, 3, 3}, 0},
};

TEST_F(main_screen, movement_rules_of_every_table_mode) {
    for (const movement_case& c : movement_cases) {
        prepare(c.model);
        edit::edit_positions.reset();
        // The position is written directly, even where the mode does not allow it, so that entry
        // has something to correct. place() comes after the setup because it recomputes the
        // wide-group flag, and after the reset, which would undo it.
        place(static_cast<std::uint8_t>(c.start.group), static_cast<std::uint8_t>(c.start.channel),
              static_cast<std::uint8_t>(c.start.line));
        run(std::string(c.keys) + " Alt");
        const auto& p = edit::edit_positions;
        EXPECT_EQ(p.current_group, c.end.group) << c.what;
        EXPECT_EQ(p.current_channel, c.end.channel) << c.what;
        EXPECT_EQ(p.cursor_line, c.end.line) << c.what;
        EXPECT_EQ(p.header_mode, c.header_mode) << c.what;
    }
}

TEST_F(main_screen, row_numbers_follow_the_first_shown_channel) {
    place(0, 0, 0);
    run("End Alt");
    EXPECT_EQ(cells(7, 7, 3), "113");
    EXPECT_EQ(cells(7, 22, 3), "128");
    run("Up*15 Up Alt");
    EXPECT_EQ(edit::edit_positions.current_channel, 111);
    EXPECT_EQ(cells(7, 7, 3), "112");
    EXPECT_EQ(cells(7, 8, 3), "113");
    // The highlight stays on the cursor line after scrolling.
    EXPECT_EQ(screen.attribute(7, 7), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(7, 8), ui::colours.attr_screen);
}

TEST_F(main_screen, group_list_shows_wide_groups_and_one_channel_per_group) {
    use_model(eight_channel_mobile);
    use_multi_group(2);
    add_channel(3, 0, "146.00000");
    place(3, 0, 3);
    run("Alt");
    // In this mode a line stands for a group: row 7 + group. Groups 0 and 1 are wide, group 2 has
    // no channel and stays empty, and group 3 shows its channel on row 10.
    EXPECT_EQ(trimmed(cells(11, 7, 20)), "Wide group");
    EXPECT_EQ(trimmed(cells(11, 8, 20)), "Wide group");
    EXPECT_EQ(trimmed(cells(11, 9, 20)), "");
    EXPECT_EQ(cells(11, 10, 9), "146.00000");
    EXPECT_EQ(cells(7, 14, 3), "  8");
    EXPECT_EQ(cells(7, 15, 3), "   ");
    EXPECT_EQ(trimmed(cells(7, 5, 4)), "GRP");
}

TEST_F(main_screen, channel_gap_commands_are_ignored_in_group_list_mode) {
    use_model(eight_channel_mobile);
    use_multi_group(2);
    add_channel(3, 0);
    place(3, 0, 3);
    // Either command would move channels within the group if it were obeyed, but channel 0 of
    // group 3 must stay where it is.
    run("Shift+F10 Shift+F9 Alt");
    EXPECT_TRUE(model::channel_exists(3, 0, true));

    use_model(full_mobile);
    add_channel(0, 0);
    add_channel(0, 1, "147.00000");
    place(0, 0, 0);
    run("Shift+F10 Alt");
    // This alone would also hold if nothing had moved. The missing channel 1 and the 147.00000 on
    // the first line show that channel 1 has taken the place of channel 0.
    EXPECT_TRUE(model::channel_exists(0, 0, true));
    EXPECT_FALSE(model::channel_exists(0, 1, true));
    EXPECT_EQ(cells(11, 7, 9), "147.00000");
}

struct column_case {
    const char* what;
    std::uint8_t model_row;
    bool id_layout;
    int start;
    const char* keys;
    int end;
};

// The eight-channel model lacks columns 4 and 7, so Right goes from 3 to 5 and from 6 to 8. Column
// 8 exists only in the ID layout; without it Right from 6 finds neither 7 nor 8 and wraps to 0,
// and Left from 0 on the full model ends on 7. The model without switch 0 lacks column 6, so its
// moves join 5 and 7.
const column_case column_cases[] = {
    {"8-ch: Right skips the name", eight_channel_mobile, true, 3, "Right", 5},
    {"8-ch: Left skips the name", eight_channel_mobile, true, 5, "Left", 3},
    {"8-ch: Right from 6 reaches the ID column", eight_channel_mobile, true, 6, "Right", 8},
    {"8-ch: Left from the ID column", eight_channel_mobile, true, 8, "Left", 6},
    {"8-ch option layout: Right from 6 wraps", eight_channel_mobile, false, 6, "Right", 0},
    {"full: Right through every column", full_mobile, true, 0, "Right*8", 8},
    {"full: Right wraps in the ID layout", full_mobile, true, 8, "Right", 0},
    {"full option layout: Left from 0", full_mobile, false, 0, "Left", 7},
    {"no switch 0: Right from 5", full_mobile_ne, true, 5, "Right", 7},
    {"no switch 0: Left from 7", full_mobile_ne, true, 7, "Left", 5},
};

TEST_F(main_screen, column_moves_skip_the_columns_a_model_lacks) {
    for (const column_case& c : column_cases) {
        use_model(c.model_row);
        // Set after use_model, which would switch the ID layout back on.
        set_id_layout(c.id_layout);
        edit::edit_positions.reset();
        place(0, 0, 0, static_cast<std::uint8_t>(c.start));
        run(std::string(c.keys) + " Alt");
        EXPECT_EQ(edit::edit_positions.current_column, c.end) << c.what;
    }
}

} // namespace
} // namespace main_screen_test
