/*
 * Checks the two-tone settings box: three tone rows, three choice rows packed into one option
 * byte, a reset time and a row that opens the code list. Most tests set settings_row, run the
 * editor on a key script, then compare image words, beeps and screen cells. The row is remembered
 * between runs, which some tests rely on. The stepping of the choice rows is also tested without a
 * screen, by calling step_two_tone_setting on a bare image.
 */
#include <gtest/gtest.h>

#include <string>

#include "signalling/tone_windows.hpp"
#include "signalling/two_tone_settings.hpp"
#include "two_tone_and_five_tone_fixture.hpp"
#include "ui/key_help.hpp"

namespace tone_signalling_test {
namespace {

using signalling::two_tone_editor;
using signalling::two_tone_option_byte;
using signalling::two_tone_time_word;

class two_tone_settings : public tone_screen {
  protected:
    void SetUp() override {
        tone_screen::SetUp();
        // The second argument differs from the base set-up, so the image has to be built again
        // after it.
        use_model(full_mobile, true);
    }
    bool run_editor(const std::string& script) {
        return run(signalling::run_two_tone_settings_editor, script);
    }
    static std::string key_help_text(int row) {
        char text[ui::key_help_buffer_size] = {};
        ui::compose_key_help(text, ui::key_help_table::normal, row);
        return trimmed(text);
    }
};

// Longest label "Single tone decode" (18), widest value "Open audio" (10):
// the box is 37 columns from column 20, values at column 44.
TEST_F(two_tone_settings, draws_its_rows_in_the_box) {
    // The empty script runs out with the box still open, so the checks read the box as last
    // presented.
    EXPECT_FALSE(run_editor(""));
    EXPECT_EQ(screen.character(20, 5), 0xC9);
    EXPECT_EQ(screen.character(56, 5), 0xBB);
    EXPECT_EQ(screen.character(56, 16), 0xBC);
    EXPECT_NE(row(6).find("2-Tone"), std::string::npos);
    EXPECT_EQ(cells(22, 8, 32), "Tone A             : [ 321.7]Hz ");
    EXPECT_EQ(cells(22, 11, 27), "Tone pair          : [A-B] ");
    EXPECT_EQ(cells(22, 14, 28), "Reset time         : [ 10]s ");
    EXPECT_EQ(cells(22, 15, 20), "Code list           ");
    EXPECT_EQ(screen.attribute(22, 8), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(40, 8), ui::colours.attr_dialog);
    EXPECT_EQ(key_line(), key_help_text(19));
}

TEST_F(two_tone_settings, a_choice_row_is_highlighted_with_its_brackets) {
    // Settings row n is drawn on screen row 8 + n, here 13. The highlight takes in the label and
    // the value with both brackets, columns 43 to 54.
    two_tone_editor.settings_row = 5;
    EXPECT_FALSE(run_editor(""));
    EXPECT_EQ(screen.attribute(22, 13), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(43, 13), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(54, 13), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(55, 13), ui::colours.attr_dialog);
    EXPECT_EQ(key_line(), key_help_text(16));
}

// Holds the typed keys and the three words expected in the tone's entry, in tenths of a hertz,
// with the beeps that clamping causes.
struct typed_tone_case {
    int row;
    const char* keys;
    std::uint16_t frequency, upper, lower;
    std::size_t beeps;
};

// 456.78 Hz is 4567.8 tenths and is rounded to 4568, from which the window 4659 to 4477 follows.
// 288.4 and 5000 are clamped with a beep, and the edges are taken from the clamped value.
constexpr typed_tone_case typed_tones[] = {
    {0, "1 0 0 0", 10000, 10200, 9800, 0},        {1, "2 8 8 Period 4", 2885, 2943, 2827, 1},
    {2, "5 0 0 0", 32000, 32640, 31360, 1},       {0, "3 2 0 0", 32000, 32640, 31360, 0},
    {1, "4 5 6 Period 7 8", 4568, 4659, 4477, 0},
};

TEST_F(two_tone_settings, a_typed_tone_is_clamped_and_stored_with_its_window) {
    for (const typed_tone_case& c : typed_tones) {
        use_model(full_mobile, true);
        two_tone_editor.settings_row = c.row;
        // Beeps add up on the screen, so they are cleared for each case.
        screen.clear_records();
        EXPECT_TRUE(run_editor(std::string(c.keys) + " Enter Esc")) << c.keys;
        const std::size_t entry = signalling::two_tone_tone_entry_at(c.row);
        EXPECT_EQ(word_at(entry), c.frequency) << c.keys;
        EXPECT_EQ(word_at(entry + 2), c.upper) << c.keys;
        EXPECT_EQ(word_at(entry + 4), c.lower) << c.keys;
        EXPECT_EQ(beeps(), c.beeps) << c.keys;
        EXPECT_EQ(two_tone_editor.settings_row, c.row + 1);
    }
}

// Enter on an untouched field only moves down; 0x0C91 is the 321.7 Hz already there.
TEST_F(two_tone_settings, enter_without_typing_keeps_the_tone) {
    EXPECT_TRUE(run_editor("Enter Esc"));
    EXPECT_EQ(word_at(0x30), 0x0C91);
    EXPECT_EQ(two_tone_editor.settings_row, 1);
}

struct time_case {
    std::uint16_t before;
    const char* keys;
    std::uint16_t after;
    std::size_t beeps;
};

// 0xFFFF means off and sits between 300 and 1 in the cycle: Space goes from 300 to off to 1, and
// Shift+Space goes the other way. A typed 0 also means off and does not beep, while 301 is cut to
// 300 with a beep.
constexpr time_case time_cases[] = {
    {10, "0 Enter", 0xFFFF, 0}, {1, "Shift+Space", 0xFFFF, 0},   {0xFFFF, "Space", 1, 0},
    {300, "Space", 0xFFFF, 0},  {0xFFFF, "Shift+Space", 300, 0}, {10, "3 0 1 Enter", 300, 1},
    {10, "2 5 Enter", 25, 0},   {2, "Shift+Space", 1, 0},
};

TEST_F(two_tone_settings, the_time_row_types_and_steps_through_off) {
    for (const time_case& c : time_cases) {
        use_model(full_mobile, true);
        model::write_word(model::radio.image, two_tone_time_word, c.before);
        // Set for each case because the editor keeps its last row from one run to the next.
        two_tone_editor.settings_row = 6;
        screen.clear_records();
        EXPECT_TRUE(run_editor(std::string(c.keys) + " Esc")) << c.keys;
        EXPECT_EQ(word_at(two_tone_time_word), c.after) << c.before << " " << c.keys;
        EXPECT_EQ(beeps(), c.beeps) << c.keys;
    }
}

TEST_F(two_tone_settings, off_shows_its_message_without_the_unit) {
    model::write_word(model::radio.image, two_tone_time_word, 0xFFFF);
    two_tone_editor.settings_row = 6;
    EXPECT_FALSE(run_editor(""));
    EXPECT_EQ(cells(40, 14, 10), " : [Off]  ");
}

// Command 2 steps forwards and -12 backwards. The first choice runs 0, 3, 1, 2 and back to 0. The
// second choice wraps between 3 and 1, so its 0 is left by a step but not reached again. The pair
// wraps from 7 to 2: 0x70 becomes 0x20, while 0 and 1 still step up to 1 and 2.
struct step_case {
    int row;
    std::uint8_t option_before;
    int command;
    std::uint8_t option_after;
};

// Option byte: bit 7 kept, pair in bits 6-4, second choice 3-2, first 1-0.
constexpr step_case step_cases[] = {
    {4, 0x80, 2, 0x83},   {4, 0x83, 2, 0x81},   {4, 0x81, 2, 0x82},   {4, 0x82, 2, 0x80},
    {4, 0x80, -12, 0x82}, {4, 0x81, -12, 0x83}, {5, 0x0C, 2, 0x04},   {5, 0x04, -12, 0x0C},
    {5, 0x00, 2, 0x04},   {5, 0x00, -12, 0x0C}, {3, 0x70, 2, 0x20},   {3, 0x20, -12, 0x70},
    {3, 0x00, 2, 0x10},   {3, 0x10, 2, 0x20},   {3, 0x10, -12, 0x70}, {3, 0x40, 2, 0x50},
    {0, 0x40, 2, 0x40},   {7, 0x40, -12, 0x40},
};

// Needs no fixture, since the step changes only the image. The whole byte is compared, so a change
// to a neighbouring field or to bit 7 fails. Rows 0 and 7 have no field here and must leave the
// byte alone.
TEST(two_tone_steps, choice_rows_step_their_field_of_the_option_byte) {
    for (const step_case& c : step_cases) {
        model::radio.reset();
        model::radio.image[two_tone_option_byte] = c.option_before;
        signalling::step_two_tone_setting(c.row, c.command);
        EXPECT_EQ(byte_at(two_tone_option_byte), c.option_after)
            << "row " << c.row << " from " << int(c.option_before) << " command " << c.command;
    }
}

TEST_F(two_tone_settings, first_choice_passes_three_one_two_and_back_to_zero) {
    // Clears bits 1-0, so the steps start from 0. The stored values are then 3, 1, 2 and 0, which
    // makes 3 "None" and 0 "Tone C".
    model::radio.image[two_tone_option_byte] &= 0xFC;
    two_tone_editor.settings_row = 4;
    const char* shown[] = {"None  ", "Tone A", "Tone B", "Tone C"};
    for (const char* text : shown) {
        // Each run sends one Space; the row and the stored choice carry over to the next.
        EXPECT_FALSE(run_editor("Space"));
        EXPECT_EQ(cells(44, 12, 6), text);
    }
    EXPECT_EQ(byte_at(two_tone_option_byte) & 0x03, 0);
}

TEST_F(two_tone_settings, enter_on_the_last_row_opens_the_code_list_and_stays) {
    two_tone_editor.settings_row = 7;
    EXPECT_FALSE(run_editor("Enter"));
    EXPECT_NE(row(7).find("2-Tone Code List"), std::string::npos);
    // Esc closes only the code list. The script then ends in the settings box, hence false and the
    // settings title on row 6.
    EXPECT_FALSE(run_editor("Enter Esc"));
    EXPECT_NE(row(6).find("2-Tone"), std::string::npos);
    EXPECT_EQ(two_tone_editor.settings_row, 7);
    EXPECT_EQ(screen.attribute(22, 15), ui::colours.attr_select);
}

TEST_F(two_tone_settings, rows_wrap_and_leaving_restores_the_screen) {
    EXPECT_TRUE(run_editor("Up Esc"));
    EXPECT_EQ(two_tone_editor.settings_row, 7);
    // Continues from row 7 of the run before: the first Down wraps to 0, the second reaches 1.
    EXPECT_TRUE(run_editor("Down Down Alt"));
    EXPECT_EQ(two_tone_editor.settings_row, 1);
    EXPECT_EQ(ui::keyboard.command_code, ui::command::alt_alone);
    // Reads video memory directly, because nothing is presented after the editor returns. Row 8
    // held the first tone and must be blank again.
    EXPECT_EQ(live_row(8), std::string(80, ' '));
}

} // namespace
} // namespace tone_signalling_test
