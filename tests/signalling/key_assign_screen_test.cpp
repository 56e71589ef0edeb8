// The key-assignment editor on the screen: its rows per model class, the
// values it shows and writes, movement, and the function list of F2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_assign_fixture.hpp"
#include "model/key_positions.hpp"
#include "signalling/key_assignment.hpp"
#include "signalling/key_assignment_list.hpp"

namespace {

using feature_test::feature_screen;

struct class_case {
    const char* name;
    std::uint8_t model_row;
    std::vector<std::string> labels;
    std::vector<int> slots; // 0xFF: the extra choice
};

const class_case class_cases[] = {
    {"eight-channel mobile",
     feature_test::eight_channel_mobile,
     {"Front key D", "PF1 key", "PF2 key", "Front key B", "Mic UP key", "Mic DOWN key",
      "Mic PF1 key", "Mic PF2 key", "Rear AUX input"},
     {0, 1, 2, 3, 7, 8, 9, 10, 6}},
    {"128-channel mobile",
     feature_test::full_mobile,
     {"Front key A", "Front key B", "Front key C", "Front key D", "Mic UP key", "Mic DOWN key",
      "Mic PF1 key", "Mic PF2 key", "Front key E", "Front key F", "Rear AUX input"},
     {4, 0, 1, 5, 7, 8, 9, 10, 3, 2, 6}},
    {"eight-channel portable",
     feature_test::eight_channel_portable,
     {"Monitor key", "Top key"},
     {3, 5}},
    {"128-channel portable",
     feature_test::full_portable,
     {"PF1 key", "PF2 key", "Side key 1", "Side key 2", "Monitor key", "Top key", "Emergency key"},
     {4, 0, 1, 2, 3, 5, 0xFF}},
};

class KeyAssignScreen : public feature_screen {
  protected:
    void SetUp() override {
        feature_screen::SetUp();
        signalling::key_assignment.reset();
    }
    bool open(const std::string& script) { return run(signalling::key_assignment_editor, script); }
    static std::uint8_t& key(int slot) { return image(model::key_table + slot); }
};

TEST_F(KeyAssignScreen, RowsOfEachModelClass) {
    for (const class_case& t : class_cases) {
        feature_test::use_model(t.model_row, true);
        signalling::key_assignment.reset();
        EXPECT_FALSE(open("")) << t.name;
        const model::key_row_list rows = model::key_rows_of(model::current_key_model_class());
        ASSERT_EQ(rows.count, static_cast<int>(t.labels.size())) << t.name;
        for (int r = 0; r < rows.count; ++r) {
            EXPECT_EQ(int(rows.rows[r].slot), t.slots[r]) << t.name << " row " << r;
            EXPECT_EQ(cells(8, 6 + r, static_cast<int>(t.labels[r].size())), t.labels[r])
                << t.name << " row " << r;
        }
        EXPECT_EQ(cells(6, 6 + rows.count, 1), "\xC8") << t.name; // the bottom of the box
    }
}

TEST_F(KeyAssignScreen, KeyCleanUpWalksTheEditorPositions) {
    EXPECT_EQ(model::key_position_count(true), 11);
    EXPECT_EQ(model::key_position_count(false), 7);
    EXPECT_EQ(model::key_position_offset(true, 0), model::key_table + 4);
    EXPECT_EQ(model::key_position_offset(true, 10), model::key_table + 6);
    EXPECT_EQ(model::key_position_offset(false, 6), model::extra_choice_byte);
    EXPECT_EQ(model::key_position_offset(false, 7), 0u);
}

TEST_F(KeyAssignScreen, LayoutAndHighlightOfTheCurrentRow) {
    // 128CH mobile: labels 14 wide ("Rear AUX input"), names 15 ("Scan Add/Delete").
    key(5) = 0x40;
    open("Down");
    EXPECT_EQ(cells(6, 3, 1), "\xC9");
    EXPECT_EQ(cells(6 + 14 + 15 + 9 - 1, 3, 1), "\xBB");
    EXPECT_NE(screen.row_text(4).find("Programmable Keys"), std::string::npos);
    EXPECT_EQ(cells(8, 9, 34), "Front key D    : [Talkaround     ]");
    EXPECT_EQ(screen.attribute(8, 7), ui::colours.attr_select);  // row 1 is current
    EXPECT_EQ(screen.attribute(25, 7), ui::colours.attr_select); // "[" at lw + 11
    EXPECT_EQ(screen.attribute(41, 7), ui::colours.attr_select); // "]"
    EXPECT_EQ(screen.attribute(42, 7), ui::colours.attr_dialog);
    EXPECT_EQ(screen.attribute(8, 6), ui::colours.attr_dialog);
    EXPECT_EQ(core::program.help_context, 121);
    EXPECT_EQ(core::program.help_topic, 107);
}

TEST_F(KeyAssignScreen, SpaceWritesTheNextOfferedFunction) {
    key(4) = 0x4F;
    EXPECT_TRUE(open("Space Space Shift+Space Esc"));
    EXPECT_EQ(key(4), 0x5D); // 0x4F → 0x5D → 0x37 (DTMF skips 0x60, 0x61) → 0x5D
}

TEST_F(KeyAssignScreen, StatusCodeIsShownByFamilyAndStepsFromIndex28) {
    key(4) = 0x44;
    open("");
    EXPECT_EQ(cells(26, 6, 15), "Status Send    ");
    feature_test::use_model(feature_test::full_portable, true);
    key(4) = 0x44;
    open("");
    EXPECT_EQ(cells(8 + 13 + 4, 6, 15), "Scan Add/Delete");
    EXPECT_TRUE(open("Space Esc"));
    // The portable cannot hold 0x5D (index 0); 0x60 and 0x61 need sequential tone.
    EXPECT_EQ(key(4), 0x37);
}

TEST_F(KeyAssignScreen, UpWrapsToTheLastRowAndEnterWrapsToTheFirst) {
    open("Up");
    EXPECT_EQ(signalling::key_assignment.row, 10);
    EXPECT_EQ(core::program.help_topic, 115);
    open("Enter");
    EXPECT_EQ(signalling::key_assignment.row, 0);
}

TEST_F(KeyAssignScreen, RowPersistsAndIsLoweredForSmallerClasses) {
    open("Up Esc");
    EXPECT_EQ(signalling::key_assignment.row, 10);
    open("");
    EXPECT_EQ(screen.attribute(8, 16), ui::colours.attr_select);
    feature_test::use_model(feature_test::eight_channel_portable, true);
    open("");
    EXPECT_EQ(signalling::key_assignment.row, 1);
    EXPECT_EQ(screen.attribute(8, 7), ui::colours.attr_select);
}

TEST_F(KeyAssignScreen, ExternalAlarmOnlyOnTheLastMobileRow) {
    // Space from 0x33 meets 0x34 first: offered on the last row (slot 6) with
    // destination E, skipped on other rows and with destination K.
    key(6) = 0x33;
    open("Up Space Esc");
    EXPECT_EQ(key(6), 0x34);
    signalling::key_assignment.reset();
    key(1) = 0x33;
    open("Down*2 Space Esc");
    EXPECT_EQ(key(1), 0x4A);
    signalling::key_assignment.reset();
    feature_test::set_destination(0);
    key(6) = 0x33;
    open("Up Space Esc");
    EXPECT_EQ(key(6), 0x4A);
}

TEST_F(KeyAssignScreen, TypedLettersSearchAndMovementResetsTheSearch) {
    feature_test::use_model(feature_test::full_mobile, false);
    key(4) = 0x4F;
    key(0) = 0x4F;
    open("s s Down s Esc");
    EXPECT_EQ(key(4), 0x61); // Selective Call, then Status Send
    EXPECT_EQ(key(0), 0x60); // a new row searches from the start again
}

TEST_F(KeyAssignScreen, ExtraChoiceRowOfPortables) {
    feature_test::use_model(feature_test::full_portable, true);
    const std::uint8_t& extra = image(model::extra_choice_byte);
    EXPECT_EQ(extra, 0xA1);
    open("Up");
    EXPECT_NE(screen.row_text(12).find("Emergency key"), std::string::npos);
    EXPECT_NE(screen.row_text(12).find("[Emergency, silent   ]"), std::string::npos);
    // The values (20 wide) are longer than every function name (15): the box
    // grows to hold them, label 13 + 20 + 9 = 42 columns from column 6.
    EXPECT_EQ(cells(6 + 42 - 1, 12, 1), "\xBA");
    EXPECT_EQ(cells(6 + 42 - 1, 3, 1), "\xBB");
    open("Space Esc");
    EXPECT_EQ(extra, 0xA2);
    open("Space Esc");
    EXPECT_EQ(extra, 0x4F);
    open("e Esc");
    EXPECT_EQ(extra, 0xA2);
}

TEST_F(KeyAssignScreen, FunctionListInTwoColumnsAssignsWithEnter) {
    key(4) = 0x4F;
    open("F2");
    // 128CH mobile with DTMF: left column up to index 12, right from 13 on.
    EXPECT_NE(screen.row_text(2).find("Key Functions"), std::string::npos);
    EXPECT_EQ(cells(9, 4, 15), "Scan Add/Delete");
    EXPECT_EQ(core::program.help_context, 1210);
    EXPECT_EQ(core::program.help_topic, 120 + 256 - 228); // opens on "None"
    open("F2 Down Enter Esc"); // from the last entry Down wraps to the first
    EXPECT_EQ(key(4), 0x5D);
    key(4) = 0x4F;
    open("F2 Left Enter Esc"); // "None" is the 13th of the right column; left has 10
    const signalling::key_list_entries list =
        signalling::function_list_entries(signalling::current_key_context(false));
    EXPECT_EQ(key(4), signalling::key_functions[list.index[list.left_count - 1]].code);
    open("F2 Esc Esc");
    EXPECT_EQ(key(4), signalling::key_functions[list.index[list.left_count - 1]].code);
}

TEST_F(KeyAssignScreen, FunctionListOfAnEightChannelPortableHasOneColumn) {
    feature_test::use_model(feature_test::eight_channel_portable, false);
    key(3) = 0x60;
    open("F2");
    // Longest name "Transmit Power" (14): box 14 + 0 + 11 wide from column 6.
    EXPECT_EQ(cells(6, 1, 1), "\xC9");
    EXPECT_EQ(cells(6 + 25 - 1, 1, 1), "\xBB");
    EXPECT_EQ(cells(9, 4, 14), "Selective Call");
    EXPECT_EQ(screen.attribute(9, 4), ui::colours.attr_select);
    open("F2 Right Down Enter Esc");
    EXPECT_EQ(key(3), 0x61);
}

} // namespace

namespace {

TEST_F(KeyAssignScreen, LeavingTheProgramFromTheListClosesTheEditor) {
    ui::global_hooks.exit_question = [] { core::program.quit_requested = 1; };
    key(4) = 0x4F;
    EXPECT_TRUE(open("F2 F3"));
    EXPECT_EQ(key(4), 0x4F);
    EXPECT_EQ(ui::keyboard.command_code, 0);
}

} // namespace
