/*
 * Checks the table of fifteen tone frequencies: how it is drawn, how typed and stepped values are
 * limited, and how the selection moves. Each symbol has a nominal value and a lower and an upper
 * edge in the image, held in tenths of a hertz, while the screen shows and takes whole hertz. A
 * new nominal must bring both edges with it, so the tests read all three. The table opens on
 * symbol 0 each time, so scripts reach other symbols with Down keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "signalling/five_tone_frequencies.hpp"
#include "signalling/tone_windows.hpp"
#include "two_tone_and_five_tone_fixture.hpp"

namespace tone_signalling_test {
namespace {

using signalling::five_tone_lower_edge_at;
using signalling::five_tone_nominal_at;
using signalling::five_tone_upper_edge_at;

class five_tone_frequency_table : public tone_screen {
  protected:
    bool run_table(const std::string& script) {
        return run(signalling::run_five_tone_frequency_table, script);
    }
    // Moves to a symbol from symbol 0.
    static std::string down_to(int symbol) {
        // Each key name ends in a blank, so more keys can be appended directly.
        std::string keys;
        for (int i = 0; i < symbol; ++i) keys += "Down ";
        return keys;
    }
};

TEST_F(five_tone_frequency_table, shows_fifteen_symbols_with_their_frequencies) {
    EXPECT_FALSE(run_table(""));
    EXPECT_EQ(screen.character(10, 3), 0xC9);
    EXPECT_EQ(screen.character(27, 3), 0xBB);
    EXPECT_EQ(screen.character(10, 21), 0xC8);
    EXPECT_NE(row(4).find("Tone Frequency"), std::string::npos);
    EXPECT_EQ(cells(11, 6, 15), " 0   : [ 815]Hz");
    EXPECT_EQ(cells(11, 15, 15), " 9   : [1657]Hz");
    // Symbols are labelled as hex digits and start on row 6, so symbol 14 is E on row 20.
    EXPECT_EQ(cells(11, 20, 15), " E   : [1792]Hz");
    EXPECT_EQ(screen.attribute(12, 6), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(11, 6), ui::colours.attr_dialog);
    EXPECT_EQ(core::program.help_context, 1250);
    EXPECT_EQ(core::program.help_topic, 219);
}

// The three words are in tenths of a hertz. beeps is 1 where the typed value was out of range and
// had to be clamped.
struct typed_case {
    int symbol;
    const char* keys;
    std::uint16_t nominal, lower, upper;
    std::size_t beeps;
};

constexpr typed_case typed_cases[] = {
    {0, "1 0 0 0", 10000, 9749, 10249, 0},
    {3, "2 5 0", 3000, 2924, 3074, 1},
    {14, "3 5 0 0", 30000, 29249, 30749, 1},
    {7, "1 0 3 2", 10320, 10061, 10577, 0},
};

TEST_F(five_tone_frequency_table, a_typed_frequency_is_clamped_and_gets_its_window) {
    for (const typed_case& c : typed_cases) {
        use_model(full_mobile, false);
        screen.clear_records();
        EXPECT_FALSE(run_table(down_to(c.symbol) + c.keys + " Enter")) << c.keys;
        EXPECT_EQ(word_at(five_tone_nominal_at(c.symbol)), c.nominal) << c.keys;
        EXPECT_EQ(word_at(five_tone_lower_edge_at(c.symbol)), c.lower) << c.keys;
        EXPECT_EQ(word_at(five_tone_upper_edge_at(c.symbol)), c.upper) << c.keys;
        EXPECT_EQ(beeps(), c.beeps) << c.keys;
        // Enter moves on to the next symbol, and from symbol 14 the remainder brings it back to
        // row 6.
        EXPECT_EQ(screen.attribute(12, 6 + (c.symbol + 1) % 15), ui::colours.attr_select);
    }
}

struct step_case {
    std::uint16_t before;
    const char* key;
    std::uint16_t after;
};

// One hertz is a step of 10. Stepping past 30000 gives 3000 and the reverse, and the unset value
// 0xFFFF steps to the lowest frequency.
constexpr step_case step_cases[] = {
    {30000, "Space", 3000},      {3000, "Shift+Space", 30000}, {8150, "Space", 8160},
    {8150, "Shift+Space", 8140}, {0xFFFF, "Space", 3000},
};

TEST_F(five_tone_frequency_table, space_steps_by_one_hertz_with_wrap_around) {
    for (const step_case& c : step_cases) {
        signalling::write_five_tone_frequency(2, c.before);
        EXPECT_FALSE(run_table(std::string("Down Down ") + c.key)) << c.key;
        EXPECT_EQ(word_at(five_tone_nominal_at(2)), c.after) << c.before << " " << c.key;
        // The step stores the edges at once, without Enter. The expected edges come from the same
        // formula functions, whose numbers the typed cases pin down.
        EXPECT_EQ(word_at(five_tone_lower_edge_at(2)), signalling::five_tone_lower_edge(c.after));
        EXPECT_EQ(word_at(five_tone_upper_edge_at(2)), signalling::five_tone_upper_edge(c.after));
    }
}

TEST_F(five_tone_frequency_table, a_blank_in_the_typed_text_is_refused) {
    EXPECT_FALSE(run_table("Ins Right Del Enter"));
    // The first run ends with the message still open so that it can be read; the second closes it
    // with Esc.
    EXPECT_TRUE(screen.screen_contains("Entry is incomplete or has a blank."));
    EXPECT_FALSE(run_table("Ins Right Del Enter Esc"));
    EXPECT_EQ(word_at(five_tone_nominal_at(0)), 8150);
    // The refused Enter neither stored a value nor moved to the next symbol.
    EXPECT_EQ(screen.attribute(12, 6), ui::colours.attr_select);
}

TEST_F(five_tone_frequency_table, symbols_wrap_and_the_table_starts_on_symbol_0) {
    EXPECT_FALSE(run_table("Up"));
    EXPECT_EQ(screen.attribute(12, 20), ui::colours.attr_select);
    // A new run starts on symbol 0 again and not on 14, so two Enters reach symbol 2 on row 8.
    EXPECT_FALSE(run_table("Enter Enter"));
    EXPECT_EQ(screen.attribute(12, 8), ui::colours.attr_select);
    EXPECT_EQ(word_at(five_tone_nominal_at(0)), 8150);
    EXPECT_TRUE(run_table("Alt"));
    EXPECT_EQ(ui::keyboard.command_code, ui::command::alt_alone);
}

} // namespace
} // namespace tone_signalling_test
