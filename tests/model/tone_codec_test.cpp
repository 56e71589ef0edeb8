/*
 * Checks the codec that turns typed tone text into a 16-bit word and back into five characters. A
 * tone is stored in tenths, so 100.5 becomes 1005; a D code is stored as its octal value plus
 * marker bits. Parsing may complete the caller's buffer and beeps when it clamps a value, so the
 * fixture routes model::feedback to a counter. The tables cover each direction alone, then the
 * last test joins both.
 */
#include "model/tone_codec.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/feedback.hpp"

namespace {

// Sums the argument of each beep request, not the number of calls. It is shared by all tests here
// and has to be zeroed before each check.
int beeps = 0;
void count_beeps(int n) {
    beeps += n;
}

class ToneCodec : public ::testing::Test {
  protected:
    void SetUp() override {
        beeps = 0;
        model::feedback = {};
        model::feedback.beep = count_beeps;
    }
    // Removes the callback so that later tests in the same program don't feed this counter.
    void TearDown() override { model::feedback = {}; }
};

struct parse_case {
    const char* typed;
    // 0 is success, -1 text that is neither a D code nor a nonzero number, -2 bad or too few octal
    // digits, -3 a polarity other than N or I.
    int result;
    std::uint16_t word;     // expected word (0x1234 = left unchanged)
    const char* text_after; // the caller's buffer afterwards
    int beeps;
};

constexpr std::uint16_t untouched = 0x1234;

const parse_case parse_cases[] = {
    {"D023", 0, 0x2813, "D023N", 0},
    {"D023N", 0, 0x2813, "D023N", 0},
    {"D754I", 0, 0xA800 + 0754, "D754I", 0},
    {"D000N", 0, 0x2800, "D000N", 0},
    {"D777I", 0, 0xA800 + 0777, "D777I", 0},
    {"D023NX", 0, 0x2813, "D023NX", 0}, // characters after the fifth are ignored
    {"d023n", -1, untouched, "d023n", 0},
    {"0", -1, untouched, "0", 0},
    {"abc", -1, untouched, "abc", 0},
    {"   ", -1, untouched, "   ", 0},
    {"D089N", -2, untouched, "D089N", 0},
    {"D02", -2, untouched, "D02", 0},
    {"D", -2, untouched, "D", 0},
    {"D023X", -3, untouched, "D023X", 0},
    {"D023n", -3, untouched, "D023n", 0},
    {"100.5", 0, 1005, "100.5", 0},
    {" 67.0", 0, 670, " 67.0", 0},
    {"67", 0, 670, "67", 0},
    {"250.3", 0, 2503, "250.3", 0},
    {"88.5", 0, 885, "88.5", 0},
    {"300", 0, 2503, "300", 1},
    {"10", 0, 670, "10", 1},
    {"-5", 0, 670, "-5", 1},
    {"67.04", 0, 670, "67.04", 0},
    {"66.99", 0, 670, "66.99", 1},
    {"1e2", 0, 1000, "1e2", 0},
    {"1e999", 0, 2503, "1e999", 1},
    {"123abc", 0, 1230, "123abc", 0},
    {"", 0, untouched, "", 0},
};

TEST_F(ToneCodec, ParseResultsWordsAndBuffer) {
    for (const auto& c : parse_cases) {
        SCOPED_TRACE(c.typed);
        beeps = 0;
        // Larger than the longest typed text because "D023" grows to "D023N" in place; copying one
        // byte less than the size keeps the terminator.
        char buffer[8] = {};
        std::strncpy(buffer, c.typed, sizeof buffer - 1);
        // A marker that the parser must not overwrite when it fails or gets empty text.
        std::uint16_t word = untouched;
        EXPECT_EQ(model::parse_tone_text(buffer, word), c.result);
        EXPECT_EQ(word, c.word);
        EXPECT_STREQ(buffer, c.text_after);
        EXPECT_EQ(beeps, c.beeps);
    }
}

struct format_case {
    std::uint16_t word;
    const char* text;
};

// 0xFFFF and 0x7FFF also have bit 13 set, so they have to be recognised as blank before the test
// for a D code. 57343 is 0xDFFF, the largest word with bit 13 clear, and therefore still formats
// as a tone.
const format_case format_cases[] = {
    {0xFFFF, "     "},
    {0x7FFF, "     "},
    {0x2813, "D023N"},
    {0xA800 + 0754, "D754I"},
    {670, " 67.0"},
    {2503, "250.3"},
    {1005, "100.5"},
    {5, "  0.5"},
    {0, "  0.0"},
    {1999, "199.9"},
    {57343, "5734."}, // wider than the field: cut
    // Only bits 13 and 15 and the nine digit bits count for a code.
    {0x2000 | 0x1000 | 0x0400 | 0023, "D023N"},
};

TEST_F(ToneCodec, FormatsEveryKindOfWordInFiveCharacters) {
    for (const auto& c : format_cases) {
        SCOPED_TRACE(c.word);
        char out[6];
        model::format_tone_word(c.word, out);
        EXPECT_STREQ(out, c.text);
    }
}

// Every offered tone and code reads back as the same text.
const char* const offered_tones[] = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
    "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};
const char* const offered_codes[] = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072",
    "073", "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155",
    "156", "162", "165", "172", "174", "205", "223", "226", "243", "244", "245", "251",
    "261", "263", "265", "271", "306", "311", "315", "331", "343", "346", "351", "364",
    "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "532", "546", "565", "606", "612", "624", "627", "631", "632",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

TEST_F(ToneCodec, OfferedTonesAndCodesRoundTrip) {
    for (const char* tone : offered_tones) {
        char buffer[8] = {};
        std::strncpy(buffer, tone, 7);
        std::uint16_t word = 0;
        // Stops at the first failure, because formatting a word that was never parsed would say
        // nothing.
        ASSERT_EQ(model::parse_tone_text(buffer, word), 0) << tone;
        char out[6];
        model::format_tone_word(word, out);
        // Tones are right-aligned in five places, so "67.0" is expected back as " 67.0".
        std::string expected = std::string(5 - std::strlen(tone), ' ') + tone;
        EXPECT_EQ(out, expected);
    }
    for (const char* code : offered_codes) {
        for (char polarity : {'N', 'I'}) {
            const std::string text = std::string("D") + code + polarity;
            char buffer[8] = {};
            std::strncpy(buffer, text.c_str(), 7);
            std::uint16_t word = 0;
            ASSERT_EQ(model::parse_tone_text(buffer, word), 0) << text;
            char out[6];
            model::format_tone_word(word, out);
            EXPECT_EQ(out, text);
        }
    }
    // The lowest and highest offered tones are exactly the limits, so neither may count as
    // clamped.
    EXPECT_EQ(beeps, 0);
}

} // namespace
