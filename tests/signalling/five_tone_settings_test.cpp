/*
 * Checks the five-tone settings editor and the item functions beneath it: drawing, typing,
 * stepping, speed presets, column jumps and the items locked on eight-channel models. The item
 * functions are tested directly on the image, without a screen. Editor tests choose an item, run a
 * key script, and compare image bytes, screen cells or beeps. The chosen item stays in
 * five_tone_editor.current_item from one run to the next, so tests set it where they need a
 * certain start. A run returns false when the script ends with the editor still open.
 */
#include <gtest/gtest.h>

#include <string>

#include "signalling/five_tone_items.hpp"
#include "signalling/five_tone_settings.hpp"
#include "two_tone_and_five_tone_fixture.hpp"
#include "ui/key_help.hpp"

namespace tone_signalling_test {
namespace {

using signalling::five_tone_editor;

class five_tone_settings : public tone_screen {
  protected:
    bool run_editor(const std::string& script) {
        return run(signalling::run_five_tone_settings_editor, script);
    }
    // Composes the expected key line from the program's own table, so a test names a row and not
    // its wording. Trimming leaves the padding out of the comparison.
    static std::string key_help_text(int row) {
        char text[ui::key_help_buffer_size] = {};
        ui::compose_key_help(text, ui::key_help_table::normal, row);
        return trimmed(text);
    }
};

// Labels: "Decode tone length" (18) on the left, "Selective call text" (19)
// on the right; bracket parts 11 ("[ZVEI 1]", "[7000]ms") and 12 ("[Disable]").
TEST_F(five_tone_settings, draws_two_columns_split_by_a_line) {
    EXPECT_FALSE(run_editor(""));
    EXPECT_EQ(screen.character(3, 3), 0xC9);
    EXPECT_EQ(screen.character(69, 3), 0xBB);
    EXPECT_EQ(screen.character(3, 18), 0xC8);
    EXPECT_NE(row(4).find("5-Tone"), std::string::npos);
    EXPECT_EQ(screen.character(35, 5), 0xC2);
    EXPECT_EQ(screen.character(35, 11), 0xB3);
    EXPECT_EQ(screen.character(35, 18), 0xCF);
    EXPECT_EQ(cells(5, 6, 29), "Tone standard      : [EEA   ]");
    EXPECT_EQ(cells(5, 7, 30), "Tone length        : [ 40]ms  ");
    EXPECT_EQ(cells(5, 11, 29), "Auto reset time    : [ 10]s  ");
    EXPECT_EQ(cells(5, 14, 18), "Tone frequencies  ");
    EXPECT_EQ(cells(37, 6, 28), "Group digit         : [A  ] ");
    EXPECT_EQ(cells(37, 8, 28), "Digits for K        : [None]");
    EXPECT_EQ(cells(37, 13, 27), "Digits for M        : [Off]");
    EXPECT_EQ(cells(37, 14, 31), "Own ID text         : [ID     ]");
    EXPECT_EQ(cells(37, 17, 19), "Code list          ");
    EXPECT_EQ(screen.attribute(5, 6), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(26, 6), ui::colours.attr_select);
    // The bar covers the item's 29 columns, 5 to 33, and stops before the blank next to the
    // dividing line.
    EXPECT_EQ(screen.attribute(33, 6), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(34, 6), ui::colours.attr_dialog);
    EXPECT_EQ(key_line(), key_help_text(11));
}

TEST_F(five_tone_settings, the_current_item_chooses_help_and_key_line) {
    // key_help is the row of the key help table that the bottom line must show.
    struct expectation {
        int item;
        std::int16_t context, topic;
        int key_help;
    };
    // Items 8 and 20 open windows of their own and already use those windows' help contexts, 1250
    // and 1251. The other items here share context 125 and have topic 211 plus the item number, so
    // item 14 gives 225.
    const expectation cases[] = {
        {3, 125, 214, 10},  {8, 1250, 1000, 15}, {20, 1251, 1000, 15},
        {18, 125, 229, 13}, {14, 125, 225, 11},
    };
    for (const expectation& c : cases) {
        five_tone_editor.current_item = c.item;
        EXPECT_FALSE(run_editor(""));
        EXPECT_EQ(core::program.help_context, c.context) << c.item;
        EXPECT_EQ(core::program.help_topic, c.topic) << c.item;
        EXPECT_EQ(key_line(), key_help_text(c.key_help)) << c.item;
    }
}

TEST_F(five_tone_settings, preset_4_sets_the_tone_length_and_the_derived_times) {
    // The editor opens on item 0 with preset 0, so four Spaces step to preset 4.
    EXPECT_FALSE(run_editor("Space Space Space Space"));
    EXPECT_EQ(byte_at(0x240), 4);
    EXPECT_EQ(byte_at(0x241), 33);
    EXPECT_EQ(word_at(0x245), 33);
    EXPECT_EQ(word_at(0x247), 99);
    // One and a half tone lengths in whole numbers: 33 * 3 / 2 = 99 / 2 = 49.
    EXPECT_EQ(word_at(0x242), 49);
    EXPECT_EQ(word_at(0x24B), 99);
    EXPECT_EQ(word_at(0x24E), 99);
    EXPECT_EQ(word_at(0x250), 99);
    EXPECT_EQ(cells(27, 6, 6), "EIA   ");
    // The tone length belongs to another item, so the preset must redraw more than its own field.
    EXPECT_EQ(cells(27, 7, 3), " 33");
}

TEST(five_tone_presets, every_preset_derives_its_values_from_its_tone_length) {
    // The tone length in milliseconds for each preset, by preset number.
    const int lengths[] = {40, 70, 100, 70, 33, 70};
    for (int preset = 0; preset < 6; ++preset) {
        model::radio.reset();
        signalling::apply_speed_preset(preset);
        const int l = lengths[preset];
        EXPECT_EQ(byte_at(0x240), preset);
        EXPECT_EQ(byte_at(0x241), l);
        EXPECT_EQ(word_at(0x245), l);
        EXPECT_EQ(word_at(0x242), l * 3 / 2);
        // These four times are three tone lengths each, so 40 gives 120 and 100 gives 300.
        for (const std::size_t offset : {0x247, 0x24B, 0x24E, 0x250})
            EXPECT_EQ(word_at(offset), 3 * l) << preset << " " << offset;
        // The option byte sits between the words at 0x242 and 0x245, so a write that runs over
        // would change it from the 0xFF of a reset image.
        EXPECT_EQ(byte_at(0x244), 0xFF) << "the option bits are not the preset's";
    }
}

// bytes is the width of the stored value, and beeps is 1 where the typed number was out of range.
struct typed_case {
    int item;
    const char* keys;
    std::size_t offset;
    int bytes;
    int stored;
    std::size_t beeps;
};

// Item 15 runs from 20 to 7000 in steps of 5: 7003 is clamped with a beep, while 2502 becomes 2500
// without one, since it is within range. Item 1 is a single byte, so 300 becomes 255. For item 5 a
// typed 0 is stored as 0xFFFF, but items 7, 11 and 16 take 0 as it is.
constexpr typed_case typed_cases[] = {
    {15, "7 0 0 3", 0x24B, 2, 7000, 1}, {15, "2 5 0 2", 0x24B, 2, 2500, 0},
    {15, "1 0", 0x24B, 2, 20, 1},       {1, "3 0 0", 0x241, 1, 255, 1},
    {2, "6 4 1", 0x242, 2, 640, 1},     {3, "1 9", 0x245, 2, 20, 1},
    {4, "7 0 0 1", 0x247, 2, 7000, 1},  {5, "0", 0x252, 2, 0xFFFF, 0},
    {5, "3 0 1", 0x252, 2, 300, 1},     {6, "1 2 3", 0x24E, 2, 123, 0},
    {7, "0", 0x250, 2, 0, 0},           {11, "6", 0x255, 1, 5, 1},
    {16, "0", 0x24D, 1, 0, 0},          {16, "3", 0x24D, 1, 3, 0},
};

TEST_F(five_tone_settings, typed_numbers_are_clamped_to_their_items_range) {
    for (const typed_case& c : typed_cases) {
        use_model(full_mobile, false);
        five_tone_editor.current_item = c.item;
        screen.clear_records();
        EXPECT_FALSE(run_editor(std::string(c.keys) + " Enter")) << c.item;
        // A one-byte item read as a word would bring in the byte after it.
        const int stored = c.bytes == 2 ? word_at(c.offset) : byte_at(c.offset);
        EXPECT_EQ(stored, c.stored) << "item " << c.item << " typed " << c.keys;
        EXPECT_EQ(beeps(), c.beeps) << "item " << c.item << " typed " << c.keys;
        EXPECT_EQ(five_tone_editor.current_item, c.item + 1);
    }
}

TEST_F(five_tone_settings, enter_stores_the_shown_text_even_when_nothing_was_typed) {
    model::radio.image[0x241] = 5; // below 20: shows nothing
    five_tone_editor.current_item = 1;
    EXPECT_FALSE(run_editor(""));
    EXPECT_EQ(cells(27, 7, 3), "   ");
    // Nothing valid was shown, so Enter stores the lowest length, 20, with a beep. This differs
    // from deleting a valid 70, which brings the 70 back.
    EXPECT_FALSE(run_editor("Enter"));
    EXPECT_EQ(byte_at(0x241), 20);
    EXPECT_EQ(beeps(), 1u);
}

TEST_F(five_tone_settings, a_reset_time_of_zero_is_off) {
    five_tone_editor.current_item = 5;
    // Enter moves on to item 6; Up returns, and the field then shows the stored value as "Off".
    EXPECT_FALSE(run_editor("0 Enter Up"));
    EXPECT_EQ(word_at(0x252), 0xFFFF);
    EXPECT_EQ(cells(27, 11, 3), "Off");
}

// command is the key code handed to step_item: 2 for Space, which steps forward, and -12 for
// Shift+Space, which steps back.
struct step_case {
    int item;
    int before;
    int command;
    int after;
};

// Item 9 goes round 10, 0, 255, and its unlisted value 7 steps to 255. Item 5 has off, 0xFFFF,
// between 300 and 1. Item 15 stops at its limit before it wraps: 6999 gives 7000, and only 7000
// gives 20. Item 1 at 5 is below its range and steps to 20.
constexpr step_case step_cases[] = {
    {9, 10, 2, 0},       {9, 0, 2, 255},      {9, 255, 2, 10},     {9, 0, -12, 10},
    {9, 10, -12, 255},   {9, 255, -12, 0},    {9, 7, 2, 255},      {14, 11, 2, 12},
    {14, 13, 2, 255},    {14, 255, 2, 11},    {14, 11, -12, 255},  {14, 5, 2, 255},
    {12, 0, 2, 1},       {12, 1, -12, 0},     {10, 1, 2, 0},       {13, 0, -12, 1},
    {5, 300, 2, 0xFFFF}, {5, 0xFFFF, 2, 1},   {5, 1, -12, 0xFFFF}, {5, 0xFFFF, -12, 300},
    {16, 5, 2, 0},       {16, 0, 2, 1},       {16, 1, -12, 0},     {16, 0, -12, 5},
    {11, 5, 2, 0},       {11, 0, -12, 5},     {15, 7000, 2, 20},   {15, 20, -12, 7000},
    {15, 99, 2, 104},    {15, 6999, 2, 7000}, {1, 255, 2, 20},     {1, 20, -12, 255},
    {1, 5, 2, 20},       {0, 5, 2, 0},        {0, 0, -12, 5},      {3, 70, 2, 71},
};

TEST(five_tone_items, space_and_shift_space_step_each_item_as_its_table_says) {
    for (const step_case& c : step_cases) {
        model::radio.reset();
        // The value is written directly, so even one that could not be typed, such as 5 for item
        // 1, can be stepped from.
        signalling::write_item_value(c.item, c.before);
        signalling::step_item(c.item, c.command);
        EXPECT_EQ(signalling::read_item_value(c.item), c.after)
            << "item " << c.item << " from " << c.before << " command " << c.command;
    }
}

TEST(five_tone_items, the_choice_bits_leave_the_other_bits_alone) {
    model::radio.reset();
    // 0xA6 is 1010 0110 in binary. Item 10 is bit 1, and clearing it gives 0xA4; item 13 is bit 0,
    // and setting it gives 0xA5.
    model::radio.image[0x244] = 0xA6;
    signalling::step_item(10, 2);
    EXPECT_EQ(byte_at(0x244), 0xA4);
    signalling::step_item(13, 2);
    EXPECT_EQ(byte_at(0x244), 0xA5);
}

struct column_case {
    int item, other;
};

// The left column holds items 0 to 8 and the right one 9 to 20, so a jump adds or takes away 9.
// The left column is shorter, and items 18 to 20 therefore go to its last item, 8.
constexpr column_case column_cases[] = {
    {0, 9}, {8, 17}, {9, 0}, {17, 8}, {18, 8}, {19, 8}, {20, 8}, {4, 13},
};

TEST(five_tone_items, left_and_right_jump_between_the_columns) {
    for (const column_case& c : column_cases)
        EXPECT_EQ(signalling::item_in_other_column(c.item), c.other) << c.item;
}

TEST_F(five_tone_settings, left_on_19_goes_to_8_and_right_on_8_to_17) {
    five_tone_editor.current_item = 19;
    EXPECT_FALSE(run_editor("Left"));
    EXPECT_EQ(five_tone_editor.current_item, 8);
    EXPECT_EQ(screen.attribute(5, 14), ui::colours.attr_select);
    // The way back is not remembered: Right from 8 goes to 17, not to the 19 it came from.
    EXPECT_FALSE(run_editor("Right"));
    EXPECT_EQ(five_tone_editor.current_item, 17);
    // Four steps from 17 pass 18, 19 and 20 and wrap to 0.
    EXPECT_FALSE(run_editor("Down Down Down Down"));
    EXPECT_EQ(five_tone_editor.current_item, 0);
}

TEST_F(five_tone_settings, texts_keep_the_byte_after_them) {
    // The text takes the seven bytes from 0x52E8 to 0x52EE. This is the byte after it, which a
    // terminating zero or one pad byte too many would overwrite.
    model::radio.image[0x52EF] = 0x42;
    five_tone_editor.current_item = 17;
    EXPECT_FALSE(run_editor("A B C Enter"));
    const std::uint8_t expected[8] = {'A', 'B', 'C', 0xFF, 0xFF, 0xFF, 0xFF, 0x42};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(byte_at(0x52E8 + i), expected[i]) << i;
    EXPECT_EQ(five_tone_editor.current_item, 18);
}

// Items that can hold none or off take it from an emptied field and Enter;
// the others, which always need a value, show their old one again.
TEST_F(five_tone_settings, an_emptied_field_and_enter_stores_none_where_an_item_has_it) {
    // before is put into the image, and after is what must be there once the field has been
    // emptied and Enter pressed.
    struct clear_case {
        int item;
        const char* keys;
        int offset, bytes;
        int before, after;
    };
    // Each script has as many Dels as the field has characters, so nothing is left when Enter
    // comes.
    const clear_case cases[] = {
        {5, "Del*3 Enter", 0x252, 2, 10, 0xFFFF}, // reset time: off
        {11, "Del*4 Enter", 0x255, 1, 3, 0},      // digits for K: none
        {16, "Del*3 Enter", 0x24D, 1, 2, 0},      // digits for M: off
        {1, "Del*3 Enter", 0x241, 1, 70, 70},     // tone length: needs a value
        {3, "Del*4 Enter", 0x245, 2, 700, 700},
    };
    for (const clear_case& c : cases) {
        use_model(full_mobile, false);
        // The old value is written in the item's own width, since a word written to a one-byte
        // item would change its neighbour.
        if (c.bytes == 2)
            model::write_word(model::radio.image, static_cast<std::size_t>(c.offset),
                              static_cast<std::uint16_t>(c.before));
        else
            model::radio.image[static_cast<std::size_t>(c.offset)] =
                static_cast<std::uint8_t>(c.before);
        five_tone_editor.current_item = c.item;
        EXPECT_FALSE(run_editor(c.keys)) << c.item;
        EXPECT_EQ(c.bytes == 2 ? word_at(c.offset) : byte_at(c.offset), c.after) << c.item;
    }

    model::radio.image[0x52EF] = 0x42;
    five_tone_editor.current_item = 17;
    EXPECT_FALSE(run_editor("A B C Enter"));
    // The Enter that stored "ABC" moved on to item 18, so the item is set back.
    five_tone_editor.current_item = 17;
    EXPECT_FALSE(run_editor("Del*3 Enter")); // the text removed
    // All seven bytes become padding, and the byte after the text is still untouched.
    const std::uint8_t expected[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x42};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(byte_at(0x52E8 + i), expected[i]) << i;
}

TEST_F(five_tone_settings, eight_channel_models_lock_the_code_digits_and_texts) {
    use_model(eight_channel_portable, false);
    EXPECT_FALSE(run_editor(""));
    EXPECT_EQ(cells(60, 8, 4), "----");
    EXPECT_EQ(cells(60, 13, 3), "---");
    EXPECT_EQ(cells(60, 14, 7), "-------");
    EXPECT_EQ(cells(60, 16, 7), "-------");
    // Row 10 is item 13, which is locked as well but goes on showing its value instead of dashes.
    EXPECT_EQ(cells(60, 10, 7), "Enable ");
    for (const int item : {11, 13, 16, 17}) {
        const model::image_bytes before = model::radio.image;
        five_tone_editor.current_item = item;
        // On an unlocked item these keys would step or type a value. Here only the final Enter has
        // an effect: it moves on.
        EXPECT_FALSE(run_editor("Space Shift+Space Space 4 Enter"));
        // Comparing the whole image also catches a write that lands on some other item.
        EXPECT_EQ(model::radio.image, before) << item;
        EXPECT_EQ(five_tone_editor.current_item, item + 1) << item;
    }
    five_tone_editor.current_item = 16;
    EXPECT_FALSE(run_editor(""));
    // A locked item can still be selected, so its dashes carry the bar.
    EXPECT_EQ(screen.attribute(59, 13), ui::colours.attr_select);
    // The locked items offer no Space; item 10, which Space still toggles, does.
    for (const auto& [item, key_help] : {std::pair{10, 11}, std::pair{11, 14}, std::pair{13, 14},
                                         std::pair{16, 14}, std::pair{19, 14}}) {
        // The previous run ended with the editor open, so its windows are closed before the next
        // one.
        ui::release_all_windows();
        five_tone_editor.current_item = item;
        EXPECT_FALSE(run_editor(""));
        EXPECT_EQ(key_line(), key_help_text(key_help)) << item;
    }
    five_tone_editor.current_item = 10;
    EXPECT_FALSE(run_editor("Space"));
    // Item 10 is bit 0x02 of the option byte, and Space has turned it off.
    EXPECT_EQ(byte_at(0x244) & 0x02, 0);
}

TEST_F(five_tone_settings, texts_are_typed_on_every_128_channel_model) {
    const std::uint8_t rows[] = {full_mobile, full_portable, eight_channel_mobile,
                                 eight_channel_portable};
    for (const std::uint8_t model_row : rows) {
        // Restores the image, so an X typed on one model is not taken for the next model's text.
        use_model(model_row, false);
        five_tone_editor.current_item = 19;
        EXPECT_FALSE(run_editor("X Y Enter")) << int(model_row);
        // Where typing is refused, the old text stays, with 'C' as its first and 'L' as its third
        // character.
        const bool typed = !model::is_eight_channel_model();
        EXPECT_EQ(byte_at(0x52F8), typed ? 'X' : 'C') << int(model_row);
        // Only two characters are typed, so the third byte shows whether the rest of the old text
        // was padded out.
        EXPECT_EQ(byte_at(0x52FA), typed ? 0xFF : 'L') << int(model_row);
    }
}

TEST_F(five_tone_settings, enter_opens_the_frequency_table_and_the_code_list) {
    five_tone_editor.current_item = 8;
    // The script ends inside the opened table, which leaves its title on the screen to be read.
    EXPECT_FALSE(run_editor("Enter"));
    EXPECT_NE(row(4).find("Tone Frequency"), std::string::npos);
    // Esc closes only the table. The run still returns false, because the editor beneath stays
    // open on item 8.
    EXPECT_FALSE(run_editor("Enter Esc"));
    EXPECT_NE(row(4).find("5-Tone"), std::string::npos);
    EXPECT_EQ(five_tone_editor.current_item, 8);
    five_tone_editor.current_item = 20;
    EXPECT_FALSE(run_editor("Enter"));
    EXPECT_NE(row(6).find("5-Tone Code List"), std::string::npos);
    // Alt likewise leaves just the code list, not the editor.
    EXPECT_FALSE(run_editor("Enter Alt"));
    EXPECT_NE(row(4).find("5-Tone"), std::string::npos);
    EXPECT_EQ(five_tone_editor.current_item, 20);
}

TEST_F(five_tone_settings, leaving_with_sufficient_counts_asks_nothing) {
    // No second key is needed after Esc; a question would have asked for one.
    EXPECT_TRUE(run_editor("Esc"));
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
    EXPECT_EQ(beeps(), 0u);
    EXPECT_TRUE(run_editor("Alt"));
    EXPECT_EQ(ui::keyboard.command_code, ui::command::alt_alone);
    // Row 6 of the live screen held the first items and is blank once the editor's window is gone.
    EXPECT_EQ(live_row(6), std::string(80, ' '));
}

} // namespace
} // namespace tone_signalling_test
