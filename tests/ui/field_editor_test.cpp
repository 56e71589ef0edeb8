/*
 * Drives the field editor with scripted keys and checks the edited text, the return value and the
 * command that ended the editing. The return value is the length of the text, or -1 when nothing
 * was edited or nothing is left; the caller then looks at keyboard.command_code to see which key
 * came back. The first key has a special role: a character normally replaces the old text, while
 * an editing key such as Ins, Del or Right keeps it. Later tests cover the characters each field
 * type accepts and the long field, which spreads over two screen rows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "box_screen_fixture.hpp"
#include "ui/field_editor.hpp"

namespace {

using ui::field_type::decimal;
using ui::field_type::digits;
using ui::field_type::tone;

constexpr int field_x = 10, field_y = 5;

class field_editor_test : public ui_test::screen_test {
  protected:
    // Edits start_text in a field; the script must end the editing.
    int edit(int type, int width, const std::string& start_text, const std::string& keys) {
        // Clearing the whole buffer also supplies the NUL after the copied text, so start_text
        // must be shorter than the 80 bytes.
        std::memset(buffer, 0, sizeof buffer);
        std::memcpy(buffer, start_text.data(), start_text.size());
        screen.type(keys);
        return ui::edit_field(field_x, field_y, 0x1F, width, type, buffer);
    }
    // Runs until the script is used up while the editor still waits.
    void edit_until_waiting(int type, int width, const std::string& start_text,
                            const std::string& keys) {
        // The headless backend throws when the editor asks for a key and the script is empty. The
        // field is then still open, so buffer, cursor and screen can be checked in the middle of
        // editing.
        EXPECT_THROW(edit(type, width, start_text, keys), platform::script_exhausted);
    }
    std::string text() const { return buffer; }
    int command() const { return ui::keyboard.command_code; }

    char buffer[80] = {};
};

TEST_F(field_editor_test, first_character_replaces_the_old_text) {
    EXPECT_EQ(edit(digits, 5, "123", "5 Enter"), 1);
    EXPECT_EQ(text(), "5");
    EXPECT_EQ(command(), ui::command::enter);
}

TEST_F(field_editor_test, insert_keeps_the_text_and_shifts_it_right) {
    // Ins as the first key keeps "123" and puts the cursor at its start, so 5 goes in before the 1
    // and the cursor moves one column on.
    edit_until_waiting(digits, 5, "123", "Ins 5");
    EXPECT_EQ(text(), "5123");
    EXPECT_EQ(screen.cursor_column(), field_x + 1);
    EXPECT_EQ(screen.cursor_row(), field_y);
    EXPECT_EQ(screen.row_text(field_y).substr(field_x, 5), "5123 ");
    EXPECT_EQ(screen.attribute(field_x, field_y), ui::colours.attr_input);
}

TEST_F(field_editor_test, insert_into_a_full_field_beeps_and_ends_insert_mode) {
    EXPECT_EQ(edit(digits, 3, "123", "Ins 4 5 Enter"), 3);
    // The refused insertion changes nothing; insert mode is off, so 5 types over.
    EXPECT_EQ(text(), "523");
    // The one beep belongs to the refused 4.
    EXPECT_EQ(screen.beeps().size(), 1u);
}

TEST_F(field_editor_test, ctrl_f10_restores_the_text_from_before_the_first_key) {
    // The typed and the restored text both have three characters, so the text has to be compared
    // as well as the result.
    EXPECT_EQ(edit(digits, 5, "123", "4 5 6 Ctrl+F10"), 3);
    EXPECT_EQ(text(), "123");
    EXPECT_EQ(command(), ui::command::ctrl_f(10));
}

TEST_F(field_editor_test, deleting_the_last_character_reports_nothing_edited) {
    // The script has no Enter: emptying the field ends the editing by itself.
    EXPECT_EQ(edit(digits, 5, "7", "Del"), -1);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(edit(digits, 5, "", "4 Backspace"), -1);
    EXPECT_EQ(edit(digits, 5, "12", "Del Del"), -1);
}

TEST_F(field_editor_test, editing_keys_move_and_remove_inside_the_text) {
    EXPECT_EQ(edit(digits, 6, "12345", "Del Right Right Backspace Left Left Left 9 Enter"), 3);
    // Del removes "1" -> "2345"; two Rights, Backspace removes "3" -> "245";
    // Left stops at the start; 9 types over the "2".
    EXPECT_EQ(text(), "945");
}

TEST_F(field_editor_test, choice_keys_go_back_to_the_caller) {
    // A digits field reports Space as F2, the key for choosing a value, and keeps its text.
    EXPECT_EQ(edit(digits, 3, "5", "Space"), -1);
    EXPECT_EQ(command(), ui::command::f2);
    // Shift+F2: the Shift press reaches the caller first, then the key.
    EXPECT_EQ(edit(digits, 3, "5", "Shift+F2"), -1);
    EXPECT_EQ(command(), ui::command::shift_changed);
    // The script gets no new keys here. This call reads the F2 left over from Shift+F2, and with
    // Shift held it means the previous value.
    EXPECT_EQ(edit(digits, 3, "5", ""), -1);
    EXPECT_EQ(command(), ui::command::previous_value);
    // Drops the Shift release that is still queued, so that the next edit does not receive it as
    // its first key.
    screen.clear_script();
    EXPECT_EQ(text(), "5");
    // A text field takes Space as a character.
    EXPECT_EQ(edit(ui::field_type::text, 8, "AB", "Space X Enter"), 2);
    EXPECT_EQ(text(), " X");
}

TEST_F(field_editor_test, space_cycles_makes_space_end_every_field) {
    ui::field_editor.space_cycles = 1;
    // A DTMF field otherwise takes Space as a character; the flag turns it into F2 here.
    EXPECT_EQ(edit(ui::field_type::dtmf, 8, "12", "Space"), -1);
    EXPECT_EQ(command(), ui::command::f2);
    EXPECT_EQ(text(), "12");
}

TEST_F(field_editor_test, keys_that_are_not_characters_end_the_editing) {
    // Down ends the editing but keeps what was typed, so the result is 2 and not -1.
    EXPECT_EQ(edit(digits, 5, "123", "4 5 Down"), 2);
    EXPECT_EQ(command(), ui::command::down);
    EXPECT_EQ(text(), "45");
    // Refused characters are ignored while editing.
    EXPECT_EQ(edit(digits, 5, "", "4 X 5 Enter"), 2);
    EXPECT_EQ(text(), "45");
    // A key that is not accepted as the first key leaves the field untouched.
    EXPECT_EQ(edit(digits, 5, "123", "X"), -1);
    EXPECT_EQ(text(), "123");
}

TEST_F(field_editor_test, full_stop_rules) {
    EXPECT_EQ(edit(decimal, 6, "1", "Period"), -1); // the first key goes to the caller
    // The second full stop is ignored and the 2 after it is still taken, which gives six
    // characters.
    EXPECT_EQ(edit(ui::field_type::digits_space, 9, "", "1 4 6 Period 5 Period 2 Enter"), 6);
    EXPECT_EQ(text(), "146.52");
}

// The keys of one tone entry without the closing Enter, and the text they must leave in the field.
struct tone_case {
    const char* keys;
    const char* expected;
};

class tone_field_test : public field_editor_test,
                        public ::testing::WithParamInterface<tone_case> {};

TEST_P(tone_field_test, accepts_lv_tones_and_mlv_codes) {
    // The result is not checked because the text alone shows which keys were refused. Width 5 is
    // just enough for a code such as "D023N".
    edit(tone, 5, "", std::string(GetParam().keys) + " Enter");
    EXPECT_EQ(text(), GetParam().expected) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    codes, tone_field_test,
    ::testing::Values(tone_case{"D 0 2 3 N", "D023N"}, tone_case{"D 7 7 7 I", "D777I"},
                      tone_case{"D 8", "D"},                    // not an octal digit
                      tone_case{"D D", "D"},                    // a second D
                      tone_case{"D 0 2 3 5", "D023"},           // fifth character N or I only
                      tone_case{"D 0 2 3 N 1", "D023N"},        // nothing after the code
                      tone_case{"6 7 Period 0", "67.0"},        // an LV tone
                      tone_case{"6 7 Period Period 5", "67.5"}, // one full stop
                      tone_case{"1 D", "1"}));                  // D only first

TEST_F(field_editor_test, tone_field_refuses_zero_first_and_ends_on_f2) {
    EXPECT_EQ(edit(tone, 5, "88.5", "0"), -1);
    EXPECT_EQ(text(), "88.5");
    // The 7 replaces "88.5" before F2 ends the editing, so the length is 1.
    EXPECT_EQ(edit(tone, 5, "88.5", "7 F2"), 1);
    EXPECT_EQ(command(), ui::command::f2);
}

TEST_F(field_editor_test, dtmf_field_takes_digits_letters_a_to_d_and_signs) {
    // Shift comes after the first key here, so its press does not end the editing as it does at
    // the start of a field. Shift+3 gives "#", and E is refused, which leaves seven characters.
    EXPECT_EQ(edit(ui::field_type::dtmf, 10, "", "1 A Shift+3 KP* D Space 9 E Enter"), 7);
    EXPECT_EQ(text(), "1A#*D 9");
}

TEST_F(field_editor_test, path_field_keeps_the_old_text_and_refuses_slashes) {
    // B types over the drive letter and the other eight characters stay, because the first
    // character does not clear a path field. The slash is ignored.
    EXPECT_EQ(edit(ui::field_type::path, 28, "A:\\VORTAN", "B Slash Enter"), 9);
    EXPECT_EQ(text(), "B:\\VORTAN");
    // Three steps to the right put the cursor on the V at index 3.
    EXPECT_EQ(edit(ui::field_type::path, 28, "A:\\VORTAN", "Right Right Right W Enter"), 9);
    EXPECT_EQ(text(), "A:\\WORTAN");
}

TEST_F(field_editor_test, off_letter_on_a_number_field_means_off) {
    // The letter O closes the field as if Enter had been pressed; the script holds no Enter.
    EXPECT_EQ(edit(ui::field_type::digits_or_off, 3, "12", "O"), 1);
    EXPECT_EQ(command(), ui::command::enter);
}

TEST_F(field_editor_test, ctrl_letters_are_typed_while_ctrl_is_held) {
    // Elsewhere Ctrl+Y and Ctrl+S give command codes of their own; this field type has to take
    // them as the letters Y and S.
    EXPECT_EQ(edit(ui::field_type::ctrl_letters, 7, "", "1 2 +Ctrl Y S -Ctrl Enter"), 4);
    EXPECT_EQ(text(), "12YS");
    // Without Ctrl the letters stay refused.
    EXPECT_EQ(edit(ui::field_type::ctrl_letters, 7, "", "1 Y Enter"), 1);
    EXPECT_EQ(text(), "1");
}

TEST_F(field_editor_test, five_tone_codes_follow_the_rule_of_the_code_list) {
    // The rule decides on each character from the text typed so far: digits pass, and K passes
    // while the text has none. The second K and the A are therefore refused.
    ui::field_editor.five_tone_rule = [](char ch, const char* text, bool) {
        return (ch >= '0' && ch <= '9') || (ch == 'K' && std::strchr(text, 'K') == nullptr);
    };
    EXPECT_EQ(edit(ui::field_type::five_tone_code, 20, "", "1 K 2 K A Enter"), 3);
    EXPECT_EQ(text(), "1K2");
    // Without a rule the field falls back to its own set, in which A and F pass and G does not.
    ui::field_editor.five_tone_rule = nullptr;
    EXPECT_EQ(edit(ui::field_type::five_tone_code, 20, "", "1 A F G Enter"), 3);
    EXPECT_EQ(text(), "1AF");
}

TEST_F(field_editor_test, secret_field_shows_asterisks) {
    // Only the display is masked; the buffer holds the real digits.
    edit_until_waiting(ui::field_type::secret, 6, "", "1 2 3");
    EXPECT_EQ(text(), "123");
    EXPECT_EQ(screen.row_text(field_y).substr(field_x, 6), "***   ");
}

TEST_F(field_editor_test, field_is_shown_in_its_waiting_colours_before_the_first_key) {
    // The high half of an attribute is the background. The field's 0x1F supplies background 1, and
    // the 5 from 0x5F becomes the foreground, which gives 0x15.
    ui::colours.attr_select = 0x5F;
    edit_until_waiting(digits, 4, "42", "");
    EXPECT_EQ(screen.row_text(field_y).substr(field_x, 4), "42  ");
    EXPECT_EQ(screen.attribute(field_x, field_y), 0x15); // own background, select background
    EXPECT_TRUE(screen.cursor_visible());
}

TEST_F(field_editor_test, width_is_capped_at_39) {
    std::string keys;
    // With 45 keys for a requested width of 60, the text would reach 45 characters if the width
    // were not capped.
    for (int i = 0; i < 45; ++i) keys += "7 ";
    EXPECT_EQ(edit(digits, 60, "", keys + "Enter"), 39);
    EXPECT_EQ(text(), std::string(39, '7'));
}

TEST_F(field_editor_test, long_field_keeps_the_second_row_until_the_text_reaches_it) {
    // The second row is put on the screen and not into the buffer, so the expected text can only
    // come from reading the screen back.
    put_on_screen(21, 10, "SECOND LINE");
    std::memset(buffer, 0, sizeof buffer);
    std::strcpy(buffer, "FIRST");
    screen.type("A B Enter");
    // The result counts the two typed characters, although the buffer ends up with 64: "AB" padded
    // to 32, then the second row padded to 32.
    EXPECT_EQ(ui::edit_long_field(21, 9, 0x1F, 64, ui::field_type::long_text, buffer), 2);
    const std::string expected = "AB" + std::string(30, ' ') + "SECOND LINE" + std::string(21, ' ');
    EXPECT_EQ(text(), expected);
}

TEST_F(field_editor_test, long_field_continues_on_its_second_row) {
    put_on_screen(21, 10, "SECOND LINE");
    std::memset(buffer, 0, sizeof buffer);
    std::string keys;
    // The letters run from A to Z and start again, so the 33rd and 34th are G and H. They are the
    // first two that fall on the second row, where they replace the old line.
    for (int i = 0; i < 34; ++i) keys += std::string(1, static_cast<char>('A' + i % 26)) + " ";
    screen.type(keys + "Enter");
    EXPECT_EQ(ui::edit_long_field(21, 9, 0x1F, 64, ui::field_type::long_text, buffer), 34);
    EXPECT_EQ(text().size(), 34u);
    EXPECT_EQ(text().substr(32), "GH");
    EXPECT_EQ(live_cells(21, 10, 4), "GH  ");
}

TEST_F(field_editor_test, long_field_ctrl_f10_restores) {
    std::memset(buffer, 0, sizeof buffer);
    std::strcpy(buffer, "12345");
    screen.type("9 Ctrl+F10");
    // Ctrl+F10 brings back all five characters after the 9 had replaced them, and the result is
    // the restored length.
    EXPECT_EQ(ui::edit_long_field(0, 3, 0x1F, 40, ui::field_type::dtmf, buffer), 5);
    EXPECT_EQ(text(), "12345");
}

// The width limits the count, so "abc" in a field of 2 has length 2 even though its NUL comes
// later.
TEST(field_length, stops_at_the_nul_or_the_width) {
    EXPECT_EQ(ui::field_length(5, "abc"), 3);
    EXPECT_EQ(ui::field_length(2, "abc"), 2);
    EXPECT_EQ(ui::field_length(5, ""), 0);
}

} // namespace
