/*
 * Checks which characters a five-tone code accepts, where the sixteen codes lie in the radio
 * image, and how the code list screen shows, edits and moves between them. The rule and address
 * tests call the functions directly on a reset image. The screen tests run the list with scripted
 * keys and then read the screen cells or the raw code bytes. The list keeps its position in
 * five_tone_code_list.current_code between runs, so tests that need a certain code set it before
 * running.
 */
#include <gtest/gtest.h>

#include <string>

#include "signalling/five_tone_code_list.hpp"
#include "signalling/five_tone_codes.hpp"
#include "two_tone_and_five_tone_fixture.hpp"

namespace tone_signalling_test {
namespace {

using signalling::five_tone_code_list;

// These two bytes limit how many M's and K's one code may hold; zero refuses the letter
// altogether.
constexpr std::size_t m_digits = 0x24D;
constexpr std::size_t k_digits = 0x255;

// text is what the field already holds and ch the key typed. start marks the first key, which
// replaces the old text, so that text no longer counts towards a limit.
struct rule_case {
    std::uint8_t k_limit, m_limit;
    const char* text;
    char ch;
    bool start;
    bool accepted;
};

// With a K limit of 1, a K after "1K" would be the second and is refused; with a limit of 2 it is
// accepted. Q has a fixed limit of five that needs no count byte. Hex digits pass with both counts
// at zero.
const rule_case rule_cases[] = {
    {0, 0, "12", '7', false, true},     {0, 0, "12", 'F', false, true},
    {0, 0, "12", 'G', false, false},    {0, 0, "12", ' ', false, false},
    {0, 0, "12", 'K', false, false},    {0, 0, "", 'K', true, false},
    {1, 0, "", 'K', true, true},        {1, 0, "1K", 'K', false, false},
    {2, 0, "1K", 'K', false, true},     {0, 2, "MM", 'M', false, false},
    {0, 2, "M1", 'M', false, true},     {0, 2, "MMM", 'M', true, true},
    {0, 0, "", 'M', true, false},       {0, 0, "QQQQ", 'Q', false, true},
    {0, 0, "QQQQQ", 'Q', false, false}, {0, 0, "QQQQQ", 'Q', true, true},
    {5, 5, "", '0', true, true},
};

TEST(five_tone_codes, the_code_characters_follow_the_digit_counts) {
    for (const rule_case& c : rule_cases) {
        model::radio.reset();
        model::radio.image[k_digits] = c.k_limit;
        model::radio.image[m_digits] = c.m_limit;
        EXPECT_EQ(signalling::five_tone_code_accepts(c.ch, c.text, c.start), c.accepted)
            << "'" << c.ch << "' into \"" << c.text << "\" K " << int(c.k_limit) << " M "
            << int(c.m_limit) << (c.start ? " first key" : "");
    }
}

// Codes 0 to 7 take 20 bytes each from 0x5300, so code 7 is at 0x5300 + 7 * 20 = 0x538C. Codes 8
// to 15 take 16 bytes each from 0x5200, so code 15 is at 0x5200 + 7 * 16 = 0x5270.
TEST(five_tone_codes, codes_live_in_two_areas_of_two_lengths) {
    EXPECT_EQ(signalling::five_tone_code_at(0), 0x5300u);
    EXPECT_EQ(signalling::five_tone_code_at(7), 0x538Cu);
    EXPECT_EQ(signalling::five_tone_code_at(8), 0x5200u);
    EXPECT_EQ(signalling::five_tone_code_at(15), 0x5270u);
    EXPECT_EQ(signalling::five_tone_code_length(7), 20u);
    EXPECT_EQ(signalling::five_tone_code_length(8), 16u);
}

TEST(five_tone_codes, clearing_empties_both_areas_and_nothing_else) {
    model::radio.reset();
    // A filler other than 0xFF makes both mistakes visible: a byte left uncleared inside the areas
    // and a byte cleared outside them.
    model::radio.image.fill(0x31);
    signalling::clear_five_tone_codes();
    for (std::size_t a = 0x5200; a < 0x5280; ++a) EXPECT_EQ(byte_at(a), 0xFF) << a;
    for (std::size_t a = 0x5300; a < 0x53A0; ++a) EXPECT_EQ(byte_at(a), 0xFF) << a;
    // These are the neighbours just outside the two areas, and one byte in the gap between them.
    EXPECT_EQ(byte_at(0x51FF), 0x31);
    EXPECT_EQ(byte_at(0x5280), 0x31);
    EXPECT_EQ(byte_at(0x52E8), 0x31);
    EXPECT_EQ(byte_at(0x53A0), 0x31);
    // Room for the longest code, 20 characters, and the closing zero.
    char text[21];
    signalling::read_five_tone_code(3, text);
    EXPECT_STREQ(text, "");
}

class five_tone_code_screen : public tone_screen {
  protected:
    bool run_list(const std::string& script) {
        return run(signalling::run_five_tone_code_list, script);
    }
    // Returns the whole field with its padding, so a stray byte after the text shows up in a
    // comparison.
    static std::string code_bytes(int code) {
        const std::size_t at = signalling::five_tone_code_at(code);
        return std::string(reinterpret_cast<const char*>(&model::radio.image[at]),
                           signalling::five_tone_code_length(code));
    }
    // text must not be longer than length, because the difference is unsigned.
    static std::string code_with_padding(const std::string& text, std::size_t length) {
        return text + std::string(length - text.size(), '\xFF');
    }
};

// Labels "Code 8" (6) and "Code 16" (7): 65 columns from column 5, the line
// at column 39, codes at columns 17 and 52.
TEST_F(five_tone_code_screen, shows_sixteen_codes_in_two_columns) {
    EXPECT_FALSE(run_list(""));
    EXPECT_EQ(screen.character(5, 5), 0xC9);
    EXPECT_EQ(screen.character(69, 5), 0xBB);
    EXPECT_EQ(screen.character(5, 16), 0xC8);
    EXPECT_NE(row(6).find("5-Tone Code List"), std::string::npos);
    // 0xC2 starts the dividing line at the top, 0xB3 continues it and 0xCF joins it to the bottom
    // frame.
    EXPECT_EQ(screen.character(39, 7), 0xC2);
    EXPECT_EQ(screen.character(39, 12), 0xB3);
    EXPECT_EQ(screen.character(39, 16), 0xCF);
    // The brackets are 20 characters wide on the left and 16 on the right, the lengths of the
    // codes they show.
    EXPECT_EQ(cells(7, 8, 31), "Code 1 : [12345               ]");
    EXPECT_EQ(cells(7, 15, 31), "Code 8 : [                    ]");
    EXPECT_EQ(cells(41, 8, 28), "Code 9  : [12345           ]");
    EXPECT_EQ(cells(41, 15, 28), "Code 16 : [                ]");
    EXPECT_EQ(screen.attribute(7, 8), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(41, 8), ui::colours.attr_dialog);
    EXPECT_EQ(core::program.help_context, 1251);
    EXPECT_EQ(core::program.help_topic, 232);
}

struct typing_case {
    std::uint8_t k_limit, m_limit;
    int code;
    const char* keys;
    const char* stored;
};

// In "K K 1" with a K limit of 1 the second K is dropped, which leaves "K1". The sixth Q and the G
// are dropped in the same way. Typing 7 and deleting it stores an empty code, not the old one.
const typing_case typing_cases[] = {
    {1, 0, 0, "1 2 K", "12K"},    {1, 0, 0, "K K 1", "K1"},          {0, 0, 0, "K 1", "1"},
    {0, 2, 8, "M M M 5", "MM5"},  {0, 0, 9, "Q Q Q Q Q Q", "QQQQQ"}, {0, 0, 10, "A B G C", "ABC"},
    {0, 0, 8, "7 Backspace", ""},
};

TEST_F(five_tone_code_screen, typed_codes_keep_0xff_after_their_end) {
    for (const typing_case& c : typing_cases) {
        use_model(full_mobile, false);
        // The counts must follow use_model, which sets the image up afresh.
        model::radio.image[k_digits] = c.k_limit;
        model::radio.image[m_digits] = c.m_limit;
        five_tone_code_list.current_code = c.code;
        EXPECT_FALSE(run_list(std::string(c.keys) + " Enter")) << c.keys;
        EXPECT_EQ(code_bytes(c.code),
                  code_with_padding(c.stored, signalling::five_tone_code_length(c.code)))
            << c.keys;
    }
}

TEST_F(five_tone_code_screen, eight_channel_models_take_hex_digits_only) {
    // Both counts are at 5, so it is the model and not a limit that refuses K, M and Q here.
    use_model(eight_channel_mobile, false);
    model::radio.image[k_digits] = 5;
    model::radio.image[m_digits] = 5;
    EXPECT_FALSE(run_list("K 1 M Q F Enter"));
    EXPECT_EQ(code_bytes(0), code_with_padding("1F", 20));
}

struct move_case {
    int code;
    const char* key;
    int after;
};

// Left and Right both switch columns by eight codes, as 3 to 11 and 12 to 4. Down and Enter wrap
// from 15 to 0, and Up wraps from 0 to 15.
constexpr move_case moves[] = {
    {3, "Left", 11}, {12, "Right", 4}, {7, "Right", 15}, {15, "Down", 0},
    {0, "Up", 15},   {15, "Enter", 0}, {5, "Enter", 6},
};

TEST_F(five_tone_code_screen, moves_between_codes_and_columns) {
    for (const move_case& c : moves) {
        five_tone_code_list.current_code = c.code;
        EXPECT_FALSE(run_list(c.key));
        EXPECT_EQ(five_tone_code_list.current_code, c.after) << c.code << " " << c.key;
    }
    // The last row ends on code 6, which is drawn on row 8 + 6 = 14 and has help topic 232 + 6 =
    // 238.
    EXPECT_EQ(screen.attribute(7, 14), ui::colours.attr_select);
    EXPECT_EQ(core::program.help_topic, 238);
}

TEST_F(five_tone_code_screen, enter_without_typing_keeps_the_code) {
    // Code 0 covers 0x5300 to 0x5313, so this byte is inside its field. Storing the text again
    // would pad over it with 0xFF.
    model::radio.image[0x5310] = 0x00; // a stray byte after the text stays too
    EXPECT_FALSE(run_list("Enter"));
    EXPECT_EQ(byte_at(0x5310), 0x00);
    EXPECT_EQ(five_tone_code_list.current_code, 1);
}

} // namespace
} // namespace tone_signalling_test
