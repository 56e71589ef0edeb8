// Screen tests of the LV/MLV list: its cells, its moves (no wrapping at the
// ends, one-line scrolling, pages) and what it gives back to the caller.
#include <cstring>

#include "edit/form_fixture.hpp"
#include "edit/tone_list.hpp"
#include "model/tone_codec.hpp"

namespace {

// A script that ends without Enter, Esc or Alt leaves the list open, so the tests can look at the
// screen and at edit::tone_list while the box is still up. A test that opens the list again after
// such a run first calls ui::release_all_windows().
class tone_list_test : public form_test::form_screen_test {
  protected:
    // Opens the list on a script; the result, or -1 when the script ran out
    // with the list still open (the screen then shows it).
    int open_list(const char* script, char* text) {
        screen.type(script);
        try {
            return edit::run_tone_list(text);
        } catch (const platform::script_exhausted&) {
            return -1;
        }
    }
    // List row r is screen row 7 + r, and its 17 cells from column 60 are three texts of five with
    // two separators between them: 5 + 1 + 5 + 1 + 5.
    std::string list_row(int r) const { return cells(60, 7 + r, 17); }
    static std::string row_text(const char* lv, const char* code) {
        return std::string(lv) + "\xB3" + "D" + code + "N" + "\xB3" + "D" + code + "I";
    }
};

TEST_F(tone_list_test, draws_the_box_title_and_the_first_ten_rows) {
    char text[6] = "     ";
    EXPECT_EQ(open_list("", text), -1);
    EXPECT_EQ(cells(66, 5, 6), "LV/MLV");
    EXPECT_EQ(screen.character(59, 4), 0xC9);
    EXPECT_EQ(screen.character(77, 17), 0xBC);
    EXPECT_EQ(screen.character(65, 6), 0xC2);
    EXPECT_EQ(screen.character(71, 17), 0xCF);
    EXPECT_EQ(list_row(0), row_text("  -  ", "023"));
    EXPECT_EQ(list_row(1), row_text(" 67.0", "025"));
    EXPECT_EQ(list_row(9), row_text(" 88.5", "065"));
    // Only the current cell is highlighted, not the whole row: column 60 belongs to the first
    // cell, column 66 to the second.
    EXPECT_EQ(screen.attribute(60, 7), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(66, 7), ui::colours.attr_dialog);
}

// The tones at the turn to three digits and the last one, with the blank row
// after them.
TEST_F(tone_list_test, tone_cells_are_right_aligned_to_the_tenth) {
    // The table is indexed by column, then row. Row 0 is the none cell, so the tones fill rows 1
    // to 39 of column 0.
    const struct {
        int row;
        const char* text;
    } cases[] = {{12, " 97.4"}, {13, "100.0"}, {39, "250.3"}, {40, " "}};
    for (const auto& c : cases)
        EXPECT_STREQ(edit::tone_list_table[0][static_cast<std::size_t>(c.row)].data(), c.text)
            << c.row;
}

TEST_F(tone_list_test, up_at_the_top_and_down_at_the_bottom_do_not_wrap) {
    char text[6] = "     ";
    EXPECT_EQ(open_list("Up", text), -1);
    EXPECT_EQ(edit::tone_list.top, 0);
    EXPECT_EQ(edit::tone_list.cursor_row, 0);
    ui::release_all_windows();
    EXPECT_EQ(open_list("End Down", text), -1);
    // There are 83 rows, 0 to 82, and ten are visible, so the largest top is 73 and the cursor on
    // visible row 9 stands on row 82.
    EXPECT_EQ(edit::tone_list.top, 73);
    EXPECT_EQ(edit::tone_list.cursor_row, 9);
    // The literal is split after each \xB3 because a hex escape takes in every hex digit that
    // follows; "\xB3D754" would be read as one oversized character.
    EXPECT_EQ(list_row(9), "     \xB3"
                           "D754N\xB3"
                           "D754I");
}

TEST_F(tone_list_test, down_past_the_last_visible_row_scrolls_by_one_line) {
    char text[6] = "     ";
    // Nine steps bring the cursor to visible row 9, and the tenth leaves it there and moves top
    // from 0 to 1, which shows row 10 (91.5) at the bottom.
    EXPECT_EQ(open_list("Down*10", text), -1);
    EXPECT_EQ(edit::tone_list.top, 1);
    EXPECT_EQ(edit::tone_list.cursor_row, 9);
    EXPECT_EQ(list_row(0), row_text(" 67.0", "025"));
    EXPECT_EQ(list_row(9), row_text(" 91.5", "071"));
    EXPECT_EQ(screen.attribute(60, 16), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(60, 15), ui::colours.attr_dialog);
    ui::release_all_windows();
    // Each opening starts at the first cell again, whatever the last run left in edit::tone_list.
    // Nine steps up reach visible row 0 with top still 1, and the tenth scrolls.
    EXPECT_EQ(open_list("Down*10 Up*10", text), -1); // back up: top 0 again
    EXPECT_EQ(edit::tone_list.top, 0);
    EXPECT_EQ(list_row(0), row_text("  -  ", "023"));
}

struct move_case {
    const char* name;
    const char* keys;
    // The expected state after the keys. The table row of the current cell is top + cursor_row.
    int column, top, cursor_row;
};

class tone_list_move_test : public tone_list_test,
                            public ::testing::WithParamInterface<move_case> {};

TEST_P(tone_list_move_test, moves_the_current_cell) {
    const move_case& c = GetParam();
    char text[6] = "     ";
    EXPECT_EQ(open_list(c.keys, text), -1);
    EXPECT_EQ(edit::tone_list.column, c.column);
    EXPECT_EQ(edit::tone_list.top, c.top);
    EXPECT_EQ(edit::tone_list.cursor_row, c.cursor_row);
}

// Columns wrap but rows do not. A page key moves top by ten within 0 to 73 and puts the cursor on
// visible row 0: End gives top 73, then F8 gives 63. Home keeps the column.
INSTANTIATE_TEST_SUITE_P(
    keys, tone_list_move_test,
    ::testing::Values(move_case{"left_wraps_to_column_2", "Left", 2, 0, 0},
                      move_case{"right_wraps_to_column_0", "Right Right Right", 0, 0, 0},
                      move_case{"space_is_down", "Space Space", 0, 0, 2},
                      move_case{"shift_space_is_up", "Down Down Shift+Space", 0, 0, 1},
                      move_case{"page_down_to_row_0", "Down PgDn", 0, 10, 0},
                      move_case{"f7_pages_down", "F7 F7", 0, 20, 0},
                      move_case{"page_down_stops_at_73", "End PgDn", 0, 73, 0},
                      move_case{"page_up_stops_at_0", "PgDn Down PgUp PgUp", 0, 0, 0},
                      move_case{"f8_pages_up", "End F8", 0, 63, 0},
                      move_case{"home", "End Right Home", 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(tone_list_test, enter_gives_the_cell_padded_with_zero_bytes) {
    // The '!' in byte 5 is a guard: this cell fills exactly five bytes and adds no terminator. The
    // second buffer below reads as a string only because its own last byte is already zero.
    char text[7] = "xxxxx!";
    EXPECT_EQ(open_list("Right Down Down Enter", text), 1);
    EXPECT_EQ(std::memcmp(text, "D026N!", 6), 0);
    char tone[6] = "xxxxx";
    EXPECT_EQ(open_list("Down Enter", tone), 1);
    EXPECT_STREQ(tone, " 67.0");
}

TEST_F(tone_list_test, the_none_cell_gives_five_spaces) {
    char text[7] = "D023N!";
    EXPECT_EQ(open_list("Enter", text), 1);
    // Six bytes are compared, and the '!' has become zero: unlike the other cells, this one also
    // writes a terminator, so the caller's buffer needs room for six bytes.
    EXPECT_EQ(std::memcmp(text, "     \0", 6), 0);
}

TEST_F(tone_list_test, empty_and_single_space_cells_give_texts_that_store_nothing) {
    char blank[7] = "xxxxx!";
    EXPECT_EQ(open_list("End Enter", blank), 1); // column 0, row 82
    EXPECT_EQ(std::memcmp(blank, "\0\0\0\0\0!", 6), 0);
    char space[7] = "xxxxx!";
    EXPECT_EQ(open_list("PgDn*4 Enter", space), 1); // column 0, row 40
    EXPECT_EQ(std::memcmp(space, " \0\0\0\0!", 6), 0);
    // A start value that neither text may change. The empty text still reports stored, so that
    // result alone does not mean that the word was written.
    std::uint16_t word = 885;
    EXPECT_EQ(model::parse_tone_text(blank, word), model::tone_parse::stored);
    EXPECT_EQ(model::parse_tone_text(space, word), model::tone_parse::not_a_code);
    EXPECT_EQ(word, 885);
}

// Both keys return 0, so the caller has to read the command code to tell them apart.
TEST_F(tone_list_test, escape_and_alt_leave_the_buffer_as_it_was) {
    char text[7] = "D023N!";
    EXPECT_EQ(open_list("Down Esc", text), 0);
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
    EXPECT_EQ(open_list("Down Alt", text), 0);
    EXPECT_EQ(ui::keyboard.command_code, ui::command::alt_alone);
    EXPECT_STREQ(text, "D023N!");
}

TEST_F(tone_list_test, none_cell_is_message_552_centred_in_five) {
    const std::pair<const char*, const char*> cases[] = {
        {"-", "  -"}, {"Off", " Off"}, {"None", "None"}, {"Empty", "Empty"}};
    // The left margin is half the free space, rounded down: (5 - 1) / 2 = 2 for "-", (5 - 3) / 2 =
    // 1 for "Off", and 0 for four or five letters. No spaces are stored on the right.
    for (const auto& [message, expected] : cases) {
        form_test::load_language({{552, message}});
        // The cell keeps its own copy of the message, so it has to be rebuilt after a language is
        // loaded.
        edit::rebuild_none_cell();
        EXPECT_STREQ(edit::tone_list_table[0][0].data(), expected) << message;
    }
}

} // namespace
