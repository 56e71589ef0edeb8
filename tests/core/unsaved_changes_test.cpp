// Unsaved changes as the user meets them: the mark beside the file name, the
// line the discarding questions add, and what F4 says it did.
#include <gtest/gtest.h>

#include <string>

#include "core/program_fixture.hpp"
#include "model/image_history.hpp"
#include "ui/colours.hpp"

namespace {

using program_test::whole_program;

const std::string start = "Enter";
// One stored frequency is one step in the history, so the runs built on this start with an undo
// count of 1 and an unsaved image.
const std::string one_channel = start + " 1 4 6 . 5 2 Enter";
const std::string unsaved_line = "There are unsaved changes.";

class unsaved_changes : public whole_program {
  protected:
    // Columns 62 to 78 of row 2. The padding is compared too: the star must stand directly after
    // the name, with only blanks behind it.
    std::string header_name() const { return screen.row_text(2).substr(62, 17); }

    // Which button of the question on the screen is chosen (selection colour).
    struct chosen {
        bool found = false;
        bool yes = false;
    };
    // Takes the first row holding "[ Yes ]" and compares the colour of its opening bracket with
    // the selection colour. With no such row both fields stay false, so check found first: yes ==
    // false alone would read as the other button being chosen.
    chosen chosen_button() const {
        for (int row = 0; row < 24; ++row) {
            const auto yes = screen.row_text(row).find("[ Yes ]");
            if (yes == std::string::npos) continue;
            return {true, screen.attribute(static_cast<int>(yes), row) == ui::colours.attr_select};
        }
        return {};
    }
};

TEST_F(unsaved_changes, the_header_marks_the_file_name_while_the_image_differs_from_the_save) {
    run(start);
    EXPECT_EQ(header_name(), " : VORTAN.DAT    ");
    run(one_channel);
    EXPECT_EQ(header_name(), " : VORTAN.DAT*   ") << shown();
    run(one_channel + " F4 Y Left");
    EXPECT_EQ(header_name(), " : VORTAN.DAT    ") << "saved" << shown();
    // Undo after a save moves the image away from the saved one, so the star returns although the
    // user has gone back a step.
    run(one_channel + " F4 Y Left Alt+U");
    EXPECT_EQ(header_name(), " : VORTAN.DAT*   ") << "the save survives in the history";
    run(one_channel + " Alt+U");
    EXPECT_EQ(header_name(), " : VORTAN.DAT    ") << "undone back to what was loaded";
}

struct discarding_question {
    const char* name;
    std::string keys; // from the main edit screen to the question
};

class discarding_questions : public unsaved_changes,
                             public ::testing::WithParamInterface<discarding_question> {};

// GoogleTest finds this by argument type and prints the row's name in failure messages.
void PrintTo(const discarding_question& q, std::ostream* out) {
    *out << q.name;
}

// The run without changes supplies the default button to compare with, so each question may have
// its own default; the added line must not move it.
TEST_P(discarding_questions, say_there_are_unsaved_changes_and_keep_their_default) {
    const discarding_question& q = GetParam();
    run(start + " F4 Y"); // a file for Open to find
    run(start + " " + q.keys);
    // Without a question on the screen the check for the missing line would pass for nothing.
    ASSERT_TRUE(chosen_button().found) << shown();
    EXPECT_FALSE(screen.screen_contains(unsaved_line)) << "nothing to lose" << shown();
    const bool default_answer = chosen_button().yes;

    run(one_channel + " " + q.keys);
    EXPECT_TRUE(screen.screen_contains(unsaved_line)) << shown();
    ASSERT_TRUE(chosen_button().found) << shown();
    EXPECT_EQ(chosen_button().yes, default_answer);
}

// The keys stop at the open question, before any answer.
const discarding_question questions[] = {
    {"exit", "F3"},
    {"new", "Alt Enter"},
    {"open", "Alt Down Enter Enter Enter"},
    {"model", "Alt Right Enter Down Enter Down Down Enter Enter"},
};

// Test names allow only letters, digits and underscores, so the row names must stay single,
// distinct words.
INSTANTIATE_TEST_SUITE_P(four_ways, discarding_questions, ::testing::ValuesIn(questions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(unsaved_changes, the_model_line_stays_inside_its_box_above_the_buttons) {
    run(one_channel + " Alt Right Enter Down Enter Down Down Enter Enter");
    // The slice starts at column 18, so position 4 is column 22; the 26 characters end at column
    // 47, inside the slice's last column, 61.
    EXPECT_EQ(screen.row_text(12).substr(18, 44).find(unsaved_line), 4u) << shown();
    EXPECT_NE(screen.row_text(13).find("[ Yes ]"), std::string::npos);
}

TEST_F(unsaved_changes, f4_says_where_the_file_was_saved_or_that_nothing_was) {
    run(one_channel + " F4 Y");
    EXPECT_EQ(screen.row_text(24).substr(0, 34), "Saved in A:\\VORTAN\\DATA\\VORTAN.DAT")
        << shown();
    EXPECT_TRUE(drive.exists("VORTAN/DATA/VORTAN.DAT"));
    // The file from the run before may still be on the drive, so only the message is checked here.
    run(one_channel + " F4 N");
    EXPECT_EQ(screen.row_text(24).substr(0, 14), "Nothing saved ") << shown();
    run(one_channel + " F4 Esc");
    EXPECT_EQ(screen.row_text(24).substr(0, 14), "Nothing saved ");
    // The next key brings the screen's own key line back.
    run(one_channel + " F4 N Left");
    EXPECT_EQ(screen.row_text(24).find("Nothing saved"), std::string::npos) << shown();
}

TEST_F(unsaved_changes, history_begins_anew_with_new_and_open_and_survives_save) {
    run(one_channel + " Alt Enter Y");
    EXPECT_EQ(model::history_undo_count(), 0u) << "New";
    EXPECT_FALSE(model::image_unsaved());

    run(start + " F4 Y");
    run(one_channel + " Alt Down Enter Enter Enter Y");
    EXPECT_EQ(model::history_undo_count(), 0u) << "Open" << shown();
    EXPECT_FALSE(model::image_unsaved());

    // Saving clears the unsaved state but keeps the step, so undo still works afterwards.
    run(one_channel + " F4 Y");
    EXPECT_EQ(model::history_undo_count(), 1u) << "Save";
}

} // namespace
