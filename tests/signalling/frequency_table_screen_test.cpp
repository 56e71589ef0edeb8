// The frequency-table editor: its layout, typing into the cells, where Enter
// and the cursor keys move, the refill from the defaults and leaving.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "key_assign_fixture.hpp"
#include "signalling/frequency_table.hpp"
#include "ui/box_screen_fixture.hpp"

namespace {

// The editor keeps its row and column in the global signalling::frequency_table, which outlives a
// closed screen: at() places the cursor before opening and at_cell() reads where the keys left it.
// SetUp clears it so that no test inherits a cursor.
class FrequencyTableScreen : public feature_test::feature_screen {
  protected:
    void SetUp() override {
        feature_screen::SetUp();
        signalling::frequency_table.reset();
    }
    // True when the editor returned by itself, false when it still waited for a key after the
    // script's last one. An empty script thus only draws the screen.
    bool open(const std::string& script) { return run(signalling::frequency_table_editor, script); }
    // Reads the radio image through the formatter, not the screen. Nine characters and the
    // terminator fill the buffer; a cleared frequency gives an empty string.
    static std::string cell(int entry, int column) {
        char out[10];
        signalling::format_frequency_cell({signalling::frequency_mode::table, entry, 0, 0}, column,
                                          out);
        return out;
    }
    static void at(int row, int column) {
        signalling::frequency_table.row = row;
        signalling::frequency_table.column = column;
    }
    static bool at_cell(int row, int column) {
        return signalling::frequency_table.row == row &&
               signalling::frequency_table.column == column;
    }
};

TEST_F(FrequencyTableScreen, LayoutWithShortHeadings) {
    at(4, 1);
    open("");
    // "RX [MHz]" and "TX [MHz]" fit in 10 cells: gap 3, box 36 wide.
    EXPECT_EQ(cells(21, 2, 1), "\xC9");
    EXPECT_EQ(cells(56, 2, 1), "\xBB");
    EXPECT_EQ(cells(21, 22, 1), "\xC8");
    EXPECT_NE(cells(21, 3, 36).find("Frequency table"), std::string::npos);
    EXPECT_EQ(cells(30, 5, 8), "RX [MHz]");
    EXPECT_EQ(cells(45, 5, 8), "TX [MHz]");
    EXPECT_EQ(cells(24, 6, 30), " 1 : [160.05000]   [160.10000]");
    EXPECT_EQ(cells(24, 21, 30), "16 : [         ]   [         ]");
    EXPECT_EQ(screen.attribute(24, 10), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(25, 10), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(24, 9), ui::colours.attr_dialog);
    // The row text starts at column 24. Five cells of entry number, eleven of receive cell, the
    // gap of 3 and the opening bracket give 24 + 5 + 11 + 3 + 1 = 44.
    EXPECT_EQ(screen.cursor_column(), 44); // the transmit cell of row 5
    EXPECT_EQ(screen.cursor_row(), 10);
    EXPECT_EQ(core::program.help_context, 12);
    EXPECT_EQ(core::program.help_topic, 264);
}

TEST_F(FrequencyTableScreen, LongHeadingsWidenTheGap) {
    ui_test::load_language({{421, "Receiv"}, {422, "Transm"}});
    at(0, 1);
    open("");
    // Headings of 12 characters: gap 3 + 2 + 2 = 7, box 40 wide.
    EXPECT_EQ(cells(60, 2, 1), "\xBB");
    // The gap is 4 wider than with the short headings, so what lies right of it shifts by 4: this
    // heading from 45 to 49, the cursor from 44 to 48, the box edge from 56 to 60.
    EXPECT_EQ(cells(49, 5, 12), "Transm [MHz]");
    EXPECT_EQ(cells(24, 6, 34), " 1 : [160.05000]       [160.10000]");
    EXPECT_EQ(screen.cursor_column(), 48);
}

TEST_F(FrequencyTableScreen, EnterMovesAcrossAndWrapsAfterTheLastRow) {
    struct move {
        int row, column;
        const char* keys;
        int to_row, to_column;
    };
    // Up and Down keep the column and wrap between rows 0 and 15. Right from column 1 returns to
    // column 0 of the same row, unlike Enter, which goes on to the next row.
    const move moves[] = {
        {0, 0, "Enter", 0, 1}, {3, 1, "Enter", 4, 0}, {15, 1, "Enter", 0, 0},
        {0, 0, "Up", 15, 0},   {15, 1, "Down", 0, 1}, {7, 0, "Right", 7, 1},
        {7, 1, "Right", 7, 0}, {7, 1, "Left", 7, 0},  {2, 0, "Space", 2, 0},
    };
    for (const move& m : moves) {
        at(m.row, m.column);
        open(m.keys);
        EXPECT_TRUE(at_cell(m.to_row, m.to_column)) << m.row << "," << m.column << " " << m.keys;
    }
}

TEST_F(FrequencyTableScreen, TypedFrequenciesAreStoredAndTheCursorMovesOn) {
    at(6, 0);
    open("1 4 6 . 5 2 Enter 3 0 0 Enter");
    EXPECT_EQ(cell(6, 0), "146.52000");
    EXPECT_EQ(cell(6, 1), "174.00000"); // lowered to the band edge
    EXPECT_EQ(feature_test::feature_screen::beeps, 1);
    EXPECT_TRUE(at_cell(7, 0));
    EXPECT_EQ(cells(24, 12, 30), " 7 : [146.52000]   [174.00000]");
}

TEST_F(FrequencyTableScreen, RefusalKeepsTheCursor) {
    at(8, 1);
    // 160 is a valid frequency, but entry 8 has no receive frequency yet, so the first Enter is
    // refused. The second Enter only closes the message box.
    open("1 6 0 Enter Enter");
    EXPECT_TRUE(at_cell(8, 1));
    EXPECT_EQ(cell(8, 1), "");
    at(0, 0);
    open("1 6 Space 1 Enter Enter");
    EXPECT_TRUE(at_cell(0, 0));
    EXPECT_EQ(cell(0, 0), "160.05000");
}

TEST_F(FrequencyTableScreen, ClearingReceiveClearsTheEntryAndKeepsTheCursor) {
    at(1, 0);
    // The editor must not rely on the value it finds here: the nine spaces below have to reach the
    // cell as typed blanks.
    ui::field_editor.space_cycles = 1; // as an editor of choice fields leaves it
    open("Del Space*9 Enter");
    EXPECT_TRUE(at_cell(1, 0));
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_EQ(cell(1, 1), "");
    // Bytes 8 and 9 of entry 1 (10 * 1 + 8 and + 9) hold the receive and transmit step characters,
    // which have to be erased along with the digits.
    EXPECT_EQ(model::radio.image[model::frequency_table + 18], 0xFF);
    EXPECT_EQ(model::radio.image[model::frequency_table + 19], 0xFF);
}

// Emptying a cell with Del or Backspace and Enter clears it as nine spaces do;
// emptied and left with another key, the cell keeps its frequency.
TEST_F(FrequencyTableScreen, AnEmptiedCellAndEnterClearsIt) {
    at(1, 1);
    open("Del*9 Enter");
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_NE(cell(1, 0), "");
    at(1, 0);
    // Only Enter stores. Down drops the emptied text and still moves to the next row.
    open("Del*9 Down");
    EXPECT_NE(cell(1, 0), "");
    EXPECT_TRUE(at_cell(2, 0));
    at(1, 0);
    open("Del*9 Enter");
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_TRUE(at_cell(1, 0));
}

TEST_F(FrequencyTableScreen, ClearingTheLastEntryBringsBackTheDefaults) {
    std::uint8_t defaults[160];
    std::memcpy(defaults, &model::radio.image[model::frequency_table], sizeof defaults);
    // Only entry 3 left.
    for (std::size_t entry = 0; entry < 16; ++entry)
        if (entry != 3)
            std::memset(&model::radio.image[model::frequency_table + 10 * entry], 0xFF, 10);
    at(3, 0);
    // Entry 3 is the last one present, so clearing its receive frequency leaves the table empty
    // and triggers the refill of all 160 bytes, entry 3 included.
    open("Del Space*9 Enter");
    EXPECT_EQ(std::memcmp(defaults, &model::radio.image[model::frequency_table], sizeof defaults),
              0);
    EXPECT_TRUE(at_cell(3, 0));
    EXPECT_EQ(cells(24, 6, 30), " 1 : [160.05000]   [160.10000]");

    // Clearing only a transmit frequency leaves a present entry: no refill.
    for (std::size_t entry = 1; entry < 16; ++entry)
        std::memset(&model::radio.image[model::frequency_table + 10 * entry], 0xFF, 10);
    at(0, 1);
    open("Del Space*9 Enter");
    EXPECT_EQ(cell(0, 0), "160.05000");
    EXPECT_EQ(cell(0, 1), "");
    // Entry 1 tells the two outcomes apart: a refill would have put its default frequency back.
    EXPECT_EQ(cell(1, 0), "");
}

TEST_F(FrequencyTableScreen, LeavingShowsTheReminderFirst) {
    // Esc alone opens the reminder, which then waits for a key the script does not have, hence
    // false. The Enter in the later scripts dismisses it and lets the editor return.
    EXPECT_FALSE(open("Esc"));
    EXPECT_TRUE(screen.screen_contains("The frequency table is part of the radio data."));
    EXPECT_TRUE(screen.screen_contains("Save the data file to keep the changes."));
    EXPECT_TRUE(screen.screen_contains("Press any key to continue."));
    EXPECT_TRUE(open("Esc Enter"));
    EXPECT_TRUE(open("Alt Enter"));
}

} // namespace
