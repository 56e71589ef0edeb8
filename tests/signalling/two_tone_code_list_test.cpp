/*
 * Drives the two-tone code list with key scripts and checks the drawn screen, the words stored in
 * the radio image and the remembered cursor position. A test usually builds a model image, sets
 * entry and column with place, and runs a script that mostly ends while the list is still open.
 * The position lives in two_tone_editor and outlasts a run, so tests set it again where it
 * matters. An entry's tones, name and duration depend on one another, and many of the checks are
 * about that.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "signalling/two_tone_code_list.hpp"
#include "signalling/two_tone_codes.hpp"
#include "signalling/two_tone_settings.hpp"
#include "two_tone_and_five_tone_fixture.hpp"
#include "ui/key_help.hpp"

namespace tone_signalling_test {
namespace {

using signalling::two_tone_code_at;
using signalling::two_tone_editor;

// Entry n is drawn on row 10 + n.
constexpr int first_entry_row = 10;

class two_tone_code_list : public tone_screen {
  protected:
    void SetUp() override {
        tone_screen::SetUp();
        // Must follow the base set-up, which builds an image with false here; this one replaces
        // it.
        use_model(full_mobile, true);
    }
    bool run_list(const std::string& script) {
        return run(signalling::run_two_tone_code_list, script);
    }
    // Columns are 0 for the name, 1 and 2 for the tones and 3 for the duration.
    static void place(int entry, int column) {
        two_tone_editor.code_entry = entry;
        two_tone_editor.code_column = column;
    }
    // Writes the words directly, past the clamping and the both-tones rule, and leaves the name at
    // offset 4 alone. Tones are in tenths of a hertz, the duration in milliseconds.
    static void set_entry(int entry, std::uint16_t first, std::uint16_t second,
                          std::uint16_t duration) {
        model::write_word(model::radio.image, two_tone_code_at(entry), first);
        model::write_word(model::radio.image, two_tone_code_at(entry) + 2, second);
        model::write_word(model::radio.image, two_tone_code_at(entry) + 12, duration);
    }
    // Gives the eight raw bytes; a missing name reads as eight 0xFF, not as spaces.
    static std::string name_of(int entry) {
        return std::string(
            reinterpret_cast<const char*>(&model::radio.image[two_tone_code_at(entry) + 4]), 8);
    }
    // Builds the expected key line from the same help table the program uses, so tests name a row
    // number and not its wording. Trimmed because key_line() is trimmed too.
    static std::string key_help_text(int row) {
        char text[ui::key_help_buffer_size] = {};
        ui::compose_key_help(text, ui::key_help_table::normal, row);
        return trimmed(text);
    }
};

TEST_F(two_tone_code_list, shows_ten_entries_between_two_dividers) {
    EXPECT_FALSE(run_list(""));
    EXPECT_EQ(screen.character(10, 6), 0xC9);
    EXPECT_EQ(screen.character(71, 6), 0xBB);
    EXPECT_EQ(screen.character(10, 20), 0xC8);
    EXPECT_NE(row(7).find("2-Tone Code List"), std::string::npos);
    for (const int x : {43, 57}) {
        EXPECT_EQ(screen.character(x, 8), 0xC2);
        EXPECT_EQ(screen.character(x, 14), 0xB3);
        EXPECT_EQ(screen.character(x, 20), 0xCF);
    }
    EXPECT_EQ(cells(12, 9, 4), "No. ");
    EXPECT_EQ(cells(19, 9, 10), "   Name   ");
    EXPECT_EQ(cells(33, 9, 8), " Tone 1 ");
    EXPECT_EQ(cells(47, 9, 7), " Tone 2");
    EXPECT_EQ(cells(58, 9, 11), "  Duration ");
    // The stored word 0x0C91 is 3217 tenths, shown as 321.7. A duration of 0 is shown as a number,
    // while the 0xFFFF of an empty entry leaves the field blank, as in entry 10 below.
    EXPECT_EQ(cells(11, 10, 32), "  1 :  [CODE 1  ]    [ 321.7]Hz ");
    EXPECT_EQ(cells(46, 10, 11), "[ 928.1]Hz ");
    EXPECT_EQ(cells(60, 10, 8), "[  0]ms ");
    EXPECT_EQ(cells(11, 19, 32), " 10 :  [        ]    [      ]Hz ");
    EXPECT_EQ(cells(60, 19, 8), "[   ]ms ");
    EXPECT_EQ(screen.attribute(12, first_entry_row), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(12, first_entry_row + 1), ui::colours.attr_dialog);
}

TEST_F(two_tone_code_list, an_eight_channel_model_shows_one_entry_without_its_name) {
    use_model(eight_channel_portable, true);
    // Entry 4 does not exist on this model, so opening the list must bring the position back to 0.
    // With one entry, Up and Down wrap onto it.
    place(4, 0);
    EXPECT_FALSE(run_list("Down Up Down"));
    EXPECT_EQ(two_tone_editor.code_entry, 0);
    EXPECT_EQ(screen.character(10, 11), 0xC8);
    EXPECT_EQ(cells(18, 10, 10), "[--------]");
    EXPECT_EQ(screen.attribute(18, 10), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(27, 10), ui::colours.attr_select);
    EXPECT_EQ(key_line(), key_help_text(14));
    // The dashes are only drawn; the stored name is kept.
    EXPECT_EQ(name_of(0), "CODE 1  ");
}

// Mobile and portable rows appear on both sides. The bottom border sits at row 10 plus the number
// of entries: 11 for one, 20 for ten.
TEST_F(two_tone_code_list, the_memory_size_not_the_family_decides_the_entries) {
    struct model_case {
        std::uint8_t row;
        int bottom_row;
        const char* name_cells;
    };
    const model_case cases[] = {
        {eight_channel_mobile, 11, "--------"},
        {eight_channel_portable, 11, "--------"},
        {full_mobile, 20, "CODE 1  "},
        {full_portable, 20, "CODE 1  "},
    };
    for (const model_case& c : cases) {
        use_model(c.row, true);
        place(0, 0);
        // The cast makes the message print the row as a number; a std::uint8_t would print as a
        // character.
        EXPECT_FALSE(run_list("")) << int(c.row);
        EXPECT_EQ(screen.character(10, c.bottom_row), 0xC8) << int(c.row);
        EXPECT_EQ(cells(19, 10, 8), c.name_cells) << int(c.row);
    }
}

TEST_F(two_tone_code_list, space_on_the_locked_name_beeps) {
    use_model(eight_channel_mobile, true);
    EXPECT_FALSE(run_list("Space"));
    EXPECT_EQ(beeps(), 1u);
    EXPECT_EQ(name_of(0), "CODE 1  ");
}

TEST_F(two_tone_code_list, removing_tones_resets_the_duration_then_empties_the_entry) {
    set_entry(0, 0x0C91, 0x2441, 100);
    place(0, 2);
    // Typing replaces the tone and Backspace empties the field, so Enter stores 0xFFFF. One tone
    // is left, so the duration falls from 100 to 0 and the name stays.
    EXPECT_FALSE(run_list("5 Backspace Enter"));
    EXPECT_EQ(word_at(0x802), 0xFFFF);
    EXPECT_EQ(word_at(0x80C), 0);
    EXPECT_EQ(name_of(0), "CODE 1  ");
    EXPECT_EQ(two_tone_editor.code_column, 3);

    place(0, 1);
    // Ins edits the existing text instead of replacing it, and six Dels clear the six-character
    // field. With the second tone already gone, duration and name are emptied as well.
    EXPECT_FALSE(run_list("Ins Del Del Del Del Del Del Enter"));
    EXPECT_EQ(word_at(0x800), 0xFFFF);
    EXPECT_EQ(word_at(0x80C), 0xFFFF);
    EXPECT_EQ(name_of(0), std::string(8, '\xFF'));
}

// Only Enter stores; Right moves on and drops the edit.
TEST_F(two_tone_code_list, an_emptied_field_left_without_enter_is_not_stored) {
    place(0, 1);
    EXPECT_FALSE(run_list("5 Backspace Right"));
    EXPECT_EQ(word_at(0x800), 0x0C91);
    EXPECT_EQ(two_tone_editor.code_column, 2);
}

struct tone_case {
    const char* typed;
    std::uint16_t word;
    std::size_t beeps;
};

// The limits are 288.5 and 3200 Hz, both accepted without a beep. 288.4 is raised to 2885 and 5000
// lowered to 32000, with one beep each.
constexpr tone_case tone_cases[] = {
    {"288.4", 2885, 1}, {"5000", 32000, 1}, {"1000", 10000, 0},
    {"321.7", 3217, 0}, {"3200", 32000, 0}, {"288.5", 2885, 0},
};

TEST_F(two_tone_code_list, typed_tones_are_clamped_to_the_tone_range) {
    for (const tone_case& c : tone_cases) {
        // A new image makes entry 3 empty again, and clearing the records makes the beep count
        // belong to this case alone.
        use_model(full_mobile, true);
        screen.clear_records();
        signalling::store_code_tone(3, 1, c.typed, 5);
        EXPECT_EQ(word_at(two_tone_code_at(3) + 2), c.word) << c.typed;
        EXPECT_EQ(beeps(), c.beeps) << c.typed;
        EXPECT_EQ(word_at(two_tone_code_at(3) + 12), 0) << "one tone: duration 0";
    }
}

TEST_F(two_tone_code_list, a_duration_needs_both_tones) {
    place(1, 3);
    EXPECT_FALSE(run_list("1 0 0 Enter"));
    EXPECT_TRUE(screen.screen_contains("Set both tones before the duration."));
    EXPECT_EQ(word_at(two_tone_code_at(1) + 12), 0xFFFF);

    // Esc only closes the message, so the list is still open when the script ends and the run is
    // false.
    EXPECT_FALSE(run_list("1 0 0 Enter Esc"));
    EXPECT_EQ(two_tone_editor.code_entry, 1);
    EXPECT_EQ(two_tone_editor.code_column, 3);
    EXPECT_EQ(key_line(), key_help_text(14));
}

// 400 is cut to 375 with a beep. Enter in the last column goes to the first column of the next
// entry, which after entry 9 is entry 0.
TEST_F(two_tone_code_list, a_typed_duration_is_clamped_and_the_cursor_moves_on) {
    set_entry(9, 10000, 20000, 0);
    place(9, 3);
    EXPECT_FALSE(run_list("4 0 0 Enter"));
    EXPECT_EQ(word_at(two_tone_code_at(9) + 12), 375);
    EXPECT_EQ(beeps(), 1u);
    EXPECT_EQ(two_tone_editor.code_entry, 0);
    EXPECT_EQ(two_tone_editor.code_column, 0);
}

struct duration_step_case {
    std::uint16_t before;
    const char* key;
    std::uint16_t after;
};

// The range is 0 to 375, and a step past either end lands on the other.
constexpr duration_step_case duration_steps[] = {
    {375, "Space", 0},
    {0, "Shift+Space", 375},
    {41, "Space", 42},
    {41, "Shift+Space", 40},
};

TEST_F(two_tone_code_list, space_steps_the_duration_with_wrap_around) {
    for (const duration_step_case& c : duration_steps) {
        // Both tones must be set, or Space would show the message instead of stepping.
        set_entry(0, 10000, 20000, c.before);
        place(0, 3);
        EXPECT_FALSE(run_list(c.key));
        EXPECT_EQ(word_at(0x80C), c.after) << c.before << " " << c.key;
        EXPECT_EQ(key_line(), key_help_text(10));
    }
}

TEST_F(two_tone_code_list, space_on_a_duration_without_both_tones_explains_why) {
    place(2, 3);
    EXPECT_FALSE(run_list("Space"));
    EXPECT_TRUE(screen.screen_contains("Set both tones before the duration."));
    EXPECT_EQ(word_at(two_tone_code_at(2) + 12), 0xFFFF);
}

struct name_case {
    const char* keys;
    const char* stored;
};

// The first key typed replaces the old name. Spaces only, or a field emptied again, store eight
// 0xFF, while Enter alone keeps the name.
const name_case name_cases[] = {
    {"A B Enter", "AB      "},
    {"Space Space Enter", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
    {"X Backspace Enter", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
    {"Enter", "CODE 1  "},
};

TEST_F(two_tone_code_list, names_are_padded_with_spaces_and_blank_names_are_none) {
    for (const name_case& c : name_cases) {
        use_model(full_mobile, true);
        place(0, 0);
        EXPECT_FALSE(run_list(c.keys));
        EXPECT_EQ(name_of(0), c.stored) << c.keys;
        EXPECT_EQ(two_tone_editor.code_column, 1) << c.keys;
    }
}

struct move_case {
    int entry, column;
    const char* key;
    int entry_after, column_after;
};

// Right and Left wrap within the entry, Up and Down wrap within the column. Only Enter goes from
// the last column to the next entry.
constexpr move_case moves[] = {
    {0, 0, "Up", 9, 0},   {9, 2, "Down", 0, 2},  {4, 3, "Right", 4, 0},
    {4, 0, "Left", 4, 3}, {4, 1, "Enter", 4, 2}, {9, 3, "Enter", 0, 0},
};

TEST_F(two_tone_code_list, moves_between_entries_and_columns) {
    for (const move_case& c : moves) {
        place(c.entry, c.column);
        EXPECT_FALSE(run_list(c.key));
        EXPECT_EQ(two_tone_editor.code_entry, c.entry_after) << c.key;
        EXPECT_EQ(two_tone_editor.code_column, c.column_after) << c.key;
    }
}

TEST_F(two_tone_code_list, esc_and_alt_leave_the_list) {
    EXPECT_TRUE(run_list("Esc"));
    EXPECT_TRUE(run_list("Alt"));
    // Alt also leaves its command code behind, so the caller can see how the list was left.
    EXPECT_EQ(ui::keyboard.command_code, ui::command::alt_alone);
}

} // namespace
} // namespace tone_signalling_test
