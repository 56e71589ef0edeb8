// Editing the table's cells in place: typed frequencies, tones and names,
// the choice cells, and the refusal of a channel beyond 128.
#include "main_screen_fixture.hpp"

namespace main_screen_test {
namespace {

std::vector<int> boxes_shown;

TEST_F(main_screen, typing_a_receive_frequency_creates_the_channel) {
    // The four numbers are group, channel, cursor line and column, counted from 0, so the result
    // is channel index 0, shown as CH 1.
    place(0, 0, 0, 0);
    run("1 4 6 . 5 2 Enter Alt");
    ASSERT_TRUE(model::channel_exists(0, 0, true));
    EXPECT_EQ(cells(11, 7, 9), "146.52000");
    EXPECT_EQ(cells(45, 7, 8), " CH   1 ");
    EXPECT_EQ(edit::edit_positions.current_column, 1);
    EXPECT_EQ(edit::edit_positions.cursor_line, 0);
}

TEST_F(main_screen, down_discards_the_typed_text) {
    add_channel(0, 0, "146.52000");
    place(0, 0, 0, 0);
    run("1 4 7 Down Alt");
    EXPECT_EQ(cells(11, 7, 9), "146.52000");
    EXPECT_EQ(edit::edit_positions.cursor_line, 1);
    EXPECT_EQ(edit::edit_positions.current_column, 0);
    const std::uint16_t record = model::get_channel_record_offset(0, 0);
    EXPECT_EQ(model::radio.image[record + model::receive_frequency_field + 3], 0x14);

    place(0, 3, 3, 0);
    run("1 4 7 Down Alt");
    EXPECT_FALSE(model::channel_exists(0, 3, true));
    EXPECT_EQ(trimmed(cells(11, 10, 68)), "");
}

TEST_F(main_screen, enter_on_an_unchanged_cell_only_moves_on) {
    add_channel(0, 0);
    // The whole image is copied, so a change to a single byte anywhere fails the comparison at the
    // end.
    const std::vector<std::uint8_t> before(model::radio.image.begin(), model::radio.image.end());
    place(0, 0, 0, 0);
    run("Enter Enter Enter Alt");
    EXPECT_EQ(edit::edit_positions.current_column, 3);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), model::radio.image.begin()));
}

TEST_F(main_screen, typed_cells_store_transmit_frequency_tone_and_name) {
    add_channel(0, 0, "146.52000");
    place(0, 0, 0, 1);
    // Each Enter stores its cell and moves one column on: the frequency goes into column 1, the
    // tone into column 2, and the cursor ends in column 3.
    run("1 4 7 . 1 Enter 6 7 . 0 Enter Alt");
    EXPECT_EQ(cells(23, 7, 9), "147.10000");
    EXPECT_EQ(cells(33, 7, 5), " 67.0");
    EXPECT_EQ(edit::edit_positions.current_column, 3);

    place(0, 0, 0, 4);
    run("P U M P Enter Alt");
    // The name is filled up with blanks to the eight cells of its column.
    EXPECT_EQ(cells(45, 7, 8), "PUMP    ");
    EXPECT_EQ(edit::edit_positions.current_column, 5);
}

// A typed cell emptied with Del or Backspace and left with Enter stores none;
// emptied and left with another key, it shows its stored value again.
TEST_F(main_screen, an_emptied_cell_and_enter_stores_none) {
    // The count has to match the characters in the cell: nine for 146.52000, five for a tone, four
    // for PUMP.
    const auto dels = [](int n) {
        std::string keys;
        for (int i = 0; i < n; ++i) keys += "Del ";
        return keys;
    };
    // The column is the cell being emptied; x and cells tell where its text stands on row 7 and
    // how wide it is.
    struct clear_case {
        int column;
        std::string keys;
        int x, cells;
    };
    const clear_case cases[] = {
        {1, dels(9) + "Enter", 23, 9}, // transmit frequency
        {2, dels(5) + "Enter", 33, 5}, // receive tone
        {3, "Right " + dels(5) + "Enter", 39, 5},
        {4, dels(4) + "Enter", 45, 8}, // name
        {4, "Ins Right Right Right Right Backspace Backspace Backspace Backspace Enter", 45, 8},
    };
    for (const clear_case& c : cases) {
        use_model(full_mobile);
        add_channel(0, 0, "146.52000");
        place(0, 0, 0, 1);
        // Fills columns 1 to 4 one after the other, so that every case has a stored value to
        // remove.
        run("1 4 7 . 1 Enter 6 7 . 0 Enter 7 1 . 9 Enter P U M P Enter Alt");
        // Column 3 is reached from column 2, which is why the keys of that case begin with Right.
        // In the last case Ins comes first, and the Rights then pass over the four letters so that
        // Backspace can remove them.
        place(0, 0, 0, static_cast<std::uint8_t>(c.column == 3 ? 2 : c.column));
        run(c.keys + " Alt");
        EXPECT_EQ(trimmed(cells(c.x, 7, c.cells)), "") << c.keys;
        const std::uint16_t record = model::get_channel_record_offset(0, 0);
        // The channel has to survive the loss of these cells; only an emptied receive frequency
        // removes it.
        ASSERT_NE(record, 0) << c.keys;
        if (c.column == 1) {
            EXPECT_FALSE(model::has_transmit_frequency(record));
        } else if (c.column == 2) {
            EXPECT_EQ(model::read_word(model::radio.image, record + model::receive_tone_word),
                      model::no_tone);
        } else if (c.column == 4) {
            // A name that is gone is eight 0xFF bytes in the record, not eight blanks.
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(model::radio.image[record + model::channel_name_field + i], 0xFF);
        }
    }

    // The receive frequency emptied: the channel goes.
    place(0, 0, 0, 0);
    run(dels(9) + "Enter Alt");
    EXPECT_FALSE(model::channel_exists(0, 0, true));

    // Emptied, then Down: nothing changes.
    add_channel(0, 0, "146.52000");
    place(0, 0, 0, 0);
    run(dels(9) + "Down Alt");
    EXPECT_TRUE(model::channel_exists(0, 0, true));
    EXPECT_EQ(cells(11, 7, 9), "146.52000");
}

TEST_F(main_screen, next_value_opens_the_tone_list_only_beside_a_frequency) {
    place(0, 0, 0, 2);
    run("F2"); // the keys run out where the screen waits
    EXPECT_FALSE(screen.screen_contains(" 71.9"));
    EXPECT_EQ(edit::edit_positions.current_column, 2);

    // The position is still column 2 from above; only the channel is new, so the frequency alone
    // makes the difference.
    add_channel(0, 0);
    run("F2");
    EXPECT_TRUE(screen.screen_contains(" 71.9")); // the list is open
    run("F2 Down*9 Enter Alt");                   // row 9 of the LV column
    EXPECT_EQ(cells(33, 7, 5), " 88.5");
    EXPECT_EQ(edit::edit_positions.current_column, 3);
}

TEST_F(main_screen, tone_list_left_without_a_choice_stores_nothing) {
    add_channel(0, 0);
    place(0, 0, 0, 2);
    run("F2 Down Esc Alt");
    const std::uint16_t record = model::get_channel_record_offset(0, 0);
    EXPECT_EQ(model::read_word(model::radio.image, record + model::receive_tone_word), 0xFFFF);
    EXPECT_EQ(edit::edit_positions.current_column, 2);
}

TEST_F(main_screen, choice_cells_step_and_enter_moves_to_the_next_line) {
    add_channel(0, 0);
    place(0, 0, 0, 5);
    const std::string narrow = trimmed(cells(56, 7, 4));
    // Space steps the value without leaving the cell, so the cell must still have the selection
    // colour afterwards.
    run("Space Alt");
    EXPECT_NE(trimmed(cells(56, 7, 4)), narrow);
    EXPECT_EQ(screen.attribute(56, 7), ui::colours.attr_select);

    struct enter_case {
        bool id_layout;
        int column;
    };
    // The last column is 8 in the ID layout and 7 in the other. Enter there goes to column 0 of
    // the next line, and line and channel advance together.
    for (const enter_case c : {enter_case{true, 8}, enter_case{false, 7}}) {
        set_id_layout(c.id_layout);
        place(0, 0, 0, static_cast<std::uint8_t>(c.column));
        run("Enter Alt");
        EXPECT_EQ(edit::edit_positions.current_column, 0) << c.column;
        EXPECT_EQ(edit::edit_positions.cursor_line, 1) << c.column;
        EXPECT_EQ(edit::edit_positions.current_channel, 1) << c.column;
    }
}

TEST_F(main_screen, a_full_channel_memory_refuses_a_new_channel) {
    // Eight groups of 16 channels give exactly the 128 that fit.
    for (int group = 0; group < 8; ++group)
        for (int channel = 0; channel < 16; ++channel)
            add_channel(static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(channel));
    ASSERT_EQ(model::total_channel_count(), 128);
    boxes_shown.clear();
    model::feedback.error_message = [](int message) { boxes_shown.push_back(message); };

    // Group index 9 holds nothing yet, so the typed frequency would need a 129th channel. The
    // refusal shows box 607, leaves the cell blank and keeps the cursor in column 0.
    place(9, 0, 0, 0);
    run("1 4 7 Enter Alt");
    EXPECT_EQ(boxes_shown, std::vector<int>{607});
    EXPECT_FALSE(model::channel_exists(9, 0, true));
    EXPECT_EQ(trimmed(cells(11, 7, 9)), "");
    EXPECT_EQ(edit::edit_positions.current_column, 0);

    // Changing the frequency of an existing channel adds none, so it still works with the memory
    // full, and no second box appears.
    place(0, 0, 0, 0);
    run("1 4 7 Enter Alt");
    EXPECT_EQ(cells(11, 7, 9), "147.00000");
    EXPECT_EQ(boxes_shown.size(), 1u);
}

} // namespace
} // namespace main_screen_test
