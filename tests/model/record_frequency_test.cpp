/*
 * Checks the conversions between a frequency as a number, as four packed BCD bytes and as text,
 * and the choice of a tuning step for it. Stored values count tens of hertz, whereas the step
 * functions work in hertz. The tests are tables of independent cases that share no state, so they
 * need no blank image.
 */
#include <string>
#include <vector>

#include "model/frequency_digits.hpp"
#include "record_fixture.hpp"

namespace {

using namespace model;
using byte_list = std::vector<std::uint8_t>;

TEST(record_frequency, packed_bcd_round_trip) {
    struct bcd_case {
        // One unit is 10 Hz, so 45012500 is 450.125 MHz. Its digit pairs are stored lowest first:
        // 00 25 01 45.
        std::uint32_t tens_of_hertz;
        byte_list stored;
        const char* text;
    };
    const bcd_case cases[] = {
        {45012500, {0x00, 0x25, 0x01, 0x45}, "450.12500"},
        {14652000, {0x00, 0x20, 0x65, 0x14}, "146.52000"},
        {16005000, {0x00, 0x50, 0x00, 0x16}, "160.05000"},
        {99999999, {0x99, 0x99, 0x99, 0x99}, "999.99999"},
        {0, {0x00, 0x00, 0x00, 0x00}, "000.00000"},
        {10000001, {0x01, 0x00, 0x00, 0x10}, "100.00001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        byte_list four(4, 0xFF);
        pack_frequency(four.data(), c.tens_of_hertz);
        EXPECT_EQ(four, c.stored);
        EXPECT_EQ(unpack_frequency(four.data()), c.tens_of_hertz);
        // Three digits, the point, five digits and the terminator.
        char text[10];
        format_frequency(four.data(), text);
        EXPECT_STREQ(text, c.text);
        format_frequency_value(c.tens_of_hertz, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(record_frequency, digits_that_are_not_decimal) {
    const byte_list none(4, 0xFF);
    EXPECT_EQ(unpack_frequency(none.data()), no_frequency);
    // A single bad nibble makes the whole number invalid, but the text formatter still adds each
    // nibble to '0', so A prints as ':'.
    const byte_list one_bad = {0x00, 0x2A, 0x01, 0x45};
    EXPECT_EQ(unpack_frequency(one_bad.data()), no_frequency);
    char text[10];
    format_frequency(one_bad.data(), text);
    EXPECT_STREQ(text, "450.12:00");
}

TEST(record_frequency, step_codes) {
    // The valid codes are consecutive characters from '/' to '6'; their neighbours '.' and '7'
    // give 0.
    const std::pair<char, std::uint32_t> cases[] = {
        {'/', 1250},  {'0', 2500},  {'1', 5000}, {'2', 6250}, {'3', 7500}, {'4', 10000},
        {'5', 12500}, {'6', 15000}, {'7', 0},    {'.', 0},    {'\xFF', 0},
    };
    for (auto [code, hertz] : cases)
        EXPECT_EQ(step_of_code(static_cast<std::uint8_t>(code)), hertz) << code;
}

TEST(record_frequency, hertz_of_a_typed_value) {
    // Neither 146.52 nor 450.00625 has an exact binary form, yet the result must be the exact
    // whole hertz.
    EXPECT_EQ(hertz_from_mhz(146.52), 146520000u);
    EXPECT_EQ(hertz_from_mhz(450.00625), 450006250u);
    EXPECT_EQ(hertz_from_mhz(0.0), 0u);
    // A negative value gives 0 instead of wrapping round in the unsigned result.
    EXPECT_EQ(hertz_from_mhz(-3.0), 0u);
}

TEST(record_frequency, step_search_by_band_direction_and_switch) {
    struct step_case {
        const char* name;
        std::uint32_t hertz;
        std::uint8_t band;
        bool transmit, step_switch;
        std::uint32_t stored;
        char code;
    };
    // The first step tried that divides the frequency wins; if none does, the frequency is rounded
    // down to a fallback grid. On UHF receive 450007500 is no multiple of 15000, 12500, 10000,
    // 6250 or 5000, so it becomes 72001 * 6250 = 450006250 with code '2'. On VHF the fallback is
    // 5000: 146001250 without the switch becomes 146000000 with code '1'.
    const step_case cases[] = {
        {"15 kHz divides", 146520000, 4, false, false, 146520000, '6'},
        {"7500 skipped on UHF", 450007500, 6, false, false, 450006250, '2'},
        {"UHF transmit starts at 6250", 450012500, 6, true, false, 450012500, '2'},
        {"VHF transmit starts at 7500", 450007500, 4, true, false, 450007500, '3'},
        {"VHF receive finds 7500", 146002500, 4, false, false, 146002500, '3'},
        {"VHF receive 12500", 146012500, 5, false, false, 146012500, '5'},
        {"VHF 5 kHz", 146005000, 4, false, false, 146005000, '1'},
        {"VHF 2500 without the switch", 146007500, 4, false, false, 146007500, '0'},
        {"VHF 1250 without the switch", 146001250, 4, false, false, 146000000, '1'},
        {"VHF 1250 with the switch", 146001250, 4, false, true, 146001250, '/'},
        {"VHF odd value, switch", 146001000, 5, true, true, 146000000, '1'},
        {"UHF 10 kHz", 440020000, 6, false, false, 440020000, '4'},
        {"UHF 5 kHz", 440005000, 9, false, false, 440005000, '1'},
        {"UHF 2500 down to 6250 grid", 440002500, 7, false, false, 440000000, '2'},
        {"UHF transmit 5 kHz", 440005000, 8, true, false, 440005000, '1'},
        {"other band tries 7500", 440002500, 2, false, false, 440002500, '3'},
        {"other band transmit", 440007500, 12, true, false, 440006250, '2'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const step_choice s = choose_step(c.hertz, c.band, c.transmit, c.step_switch);
        EXPECT_EQ(s.hertz, c.stored);
        EXPECT_EQ(s.code, c.code);
    }
}

} // namespace
