// The group line: the group name under the name split and the group flag.
#include "main_screen_fixture.hpp"

namespace main_screen_test {
namespace {

// Drives the group line with scripted keys and checks the stored name bytes, the flag bit, the
// edit state and the colours of screen row 4. Each test prepares the image, places the cursor and
// calls run(), which returns when the script is used up. Positions and image survive between two
// runs in one test, so the second goes on where the first stopped. A feedback hook adds the
// requested beeps to this counter.
int beeps_heard = 0;

class group_line : public main_screen {
  public:
    // The base SetUp must come first: it replaces the feedback hooks and builds a fresh image, so
    // a beep hook or flag bit set earlier would be lost.
    void SetUp() override {
        main_screen::SetUp();
        beeps_heard = 0;
        model::feedback.beep = [](int count) { beeps_heard += count; };
        model::radio.image[0x2A] |= 0x01; // the group flag may be changed
    }
    static void set_name_split(std::uint8_t split) {
        model::radio.image[model::name_split_byte] = split;
    }
    static std::vector<std::uint8_t> group_name_bytes(std::uint8_t group) {
        // The group needs a channel, since without one the record offset is 0 and the bytes would
        // come from the start of the image.
        const std::uint16_t record = model::get_group_record_offset(group);
        const auto* p = &model::radio.image[record + 2];
        return {p, p + 8};
    }
};

TEST_F(group_line, name_split_three_stores_two_letters_and_a_space) {
    add_channel(0, 0);
    const std::uint16_t record = model::get_group_record_offset(0);
    const std::uint8_t old_name[8] = {'W', 'X', 'Y', 'Z', 0xFF, 0x00, 'Q', 0xFF};
    std::memcpy(&model::radio.image[record + 2], old_name, 8);
    set_name_split(3);
    place(0, 0, 0, 0);
    run("Up A B Enter Alt");
    // The split of 3 covers A, B and an untyped third position, which becomes a space. Z and Q
    // beyond it are kept, while 0xFF and 0x00 turn into spaces. The field on screen shows neither
    // Z nor Q.
    EXPECT_EQ(group_name_bytes(0),
              (std::vector<std::uint8_t>{'A', 'B', ' ', 'Z', ' ', ' ', 'Q', ' '}));
    EXPECT_EQ(edit::edit_positions.header_field, 1);
    EXPECT_EQ(edit::edit_positions.header_mode, 1);
    EXPECT_EQ(cells(20, 4, 10), "[AB      ]");
}

TEST_F(group_line, without_room_for_a_name_enter_moves_to_the_flag) {
    for (const std::uint8_t split : {std::uint8_t{0}, std::uint8_t{0xFF}}) {
        use_model(full_mobile);
        model::radio.image[0x2A] |= 0x01;
        add_channel(0, 0);
        set_name_split(split);
        const std::vector<std::uint8_t> before = group_name_bytes(0);
        // Otherwise the second pass would begin with the header_field of 1 left by the first, and
        // the check below would prove little.
        edit::edit_positions.reset();
        place(0, 0, 0, 0);
        run("Up Enter Alt");
        EXPECT_EQ(edit::edit_positions.header_field, 1) << int(split);
        EXPECT_EQ(group_name_bytes(0), before) << int(split);
    }
}

TEST_F(group_line, a_group_without_channels_stores_nothing_and_beeps) {
    set_name_split(3);
    place(5, 0, 0, 0);
    run("Up Enter Space Alt");
    EXPECT_EQ(model::get_group_record_offset(5), 0);
    EXPECT_EQ(beeps_heard, 1);
    EXPECT_EQ(cells(2, 4, 28), "GR : 6       Name:[********]");
}

TEST_F(group_line, flag_field_toggles_or_beeps_and_enter_returns_to_the_table) {
    add_channel(0, 0);
    place(0, 0, 0, 0);
    run("Up Right Space Alt");
    // The flag reads inverted: a new group starts with 1, shown as No, and Space clears it to 0,
    // shown as Yes.
    EXPECT_EQ(model::test_group_flag(0), 0);
    EXPECT_EQ(cells(43, 4, 5), "[Yes]");
    EXPECT_EQ(screen.attribute(43, 4), ui::colours.attr_select);
    EXPECT_EQ(beeps_heard, 0);

    run("Enter Alt");
    EXPECT_EQ(edit::edit_positions.header_mode, 0);

    // With this bit cleared the flag is locked, so Space beeps and leaves it at 0. Setting
    // header_mode directly enters the group line without a key.
    model::radio.image[0x2A] &= 0xFE;
    edit::edit_positions.header_mode = 1;
    run("Space Alt");
    EXPECT_EQ(beeps_heard, 1);
    EXPECT_EQ(model::test_group_flag(0), 0);
    EXPECT_EQ(cells(43, 4, 5), "[***]");
}

// Back in the table the group line carries no selection: neither the flag
// field, nor the name field the field input lit, nor the name highlight of a
// group without channels.
TEST_F(group_line, leaving_it_leaves_no_highlight_behind) {
    struct case_t {
        const char* script;
        std::uint8_t group;
    };
    const case_t cases[] = {
        {"1 4 6 . 5 2 Enter Left F9 Enter Enter Down Alt", 0},
        {"1 4 6 . 5 2 Enter Left Up A Enter Enter Down Alt", 0},
        {"Up Right Left Right Enter Alt", 5},
    };
    for (const case_t& c : cases) {
        use_model(full_mobile);
        set_name_split(3);
        edit::edit_positions.reset();
        place(c.group, 0, 0, 0);
        run(c.script);
        EXPECT_EQ(edit::edit_positions.header_mode, 0) << c.script;
        for (int x = 2; x < 78; ++x)
            EXPECT_EQ(screen.attribute(x, 4), ui::colours.attr_screen) << c.script << " x=" << x;
    }
}

// On a group without channels only the field under the cursor looks selected.
TEST_F(group_line, one_field_is_selected_at_a_time) {
    place(5, 0, 0, 0);
    run("Up Right Alt");
    EXPECT_EQ(screen.attribute(43, 4), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(20, 4), ui::colours.attr_screen);
    run("Left Alt");
    EXPECT_EQ(screen.attribute(20, 4), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(43, 4), ui::colours.attr_screen);
}

TEST_F(group_line, f9_opens_the_group_line_and_drops_its_last_command) {
    add_channel(0, 3);
    place(0, 3, 3, 0);
    run("F9 Down Alt");
    EXPECT_EQ(edit::edit_positions.cursor_line, 3);
    EXPECT_EQ(edit::edit_positions.header_mode, 0);
}

} // namespace
} // namespace main_screen_test
