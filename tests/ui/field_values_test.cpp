/*
 * Checks how a key command steps a value through a range, how an extra off value joins that ring,
 * and how a typed number is held within limits. The stepping tests are plain tables that compare
 * one return value per row. The clamp test needs the screen fixture because it also counts beeps,
 * and that count runs on through the whole test.
 */
#include <gtest/gtest.h>

#include "box_screen_fixture.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"

namespace {

constexpr int next = ui::command::f2;
constexpr int previous = ui::command::previous_value;

struct cycle_case {
    int value, lo, hi, step, command, expected;
};

TEST(cycle_value, steps_and_wraps) {
    // Both ends belong to the range, and a step past one end lands on the other: 7000 + 5 exceeds
    // 7000 and gives 20. Enter is no stepping command, so it returns 5 unchanged.
    const cycle_case cases[] = {
        {5, 1, 10, 1, next, 6},
        {10, 1, 10, 1, next, 1},
        {1, 1, 10, 1, previous, 10},
        {5, 1, 10, 1, previous, 4},
        {20, 20, 7000, 5, next, 25},
        {7000, 20, 7000, 5, next, 20},
        {5, 1, 10, 1, ui::command::enter, 5},
    };
    for (const cycle_case& c : cases)
        EXPECT_EQ(ui::cycle_value(c.value, c.lo, c.hi, c.step, c.command), c.expected)
            << c.value << " command " << c.command;
}

struct off_case {
    int value, command, expected;
};

TEST(cycle_value_with_off, puts_off_between_hi_and_lo) {
    const off_case cases[] = {
        {10, next, 0}, {0, next, 1},     {1, previous, 0},          {0, previous, 10},
        {4, next, 5},  {4, previous, 3}, {4, ui::command::down, 4},
    };
    for (const off_case& c : cases)
        EXPECT_EQ(ui::cycle_value_with_off(c.value, 1, 10, 0, 1, c.command), c.expected)
            << c.value << " command " << c.command;
    // An off value above hi (as "off" codes often are).
    EXPECT_EQ(ui::cycle_value_with_off(200, 1, 200, 0xFF, 1, next), 0xFF);
    EXPECT_EQ(ui::cycle_value_with_off(0xFF, 1, 200, 0xFF, 1, next), 1);
    EXPECT_EQ(ui::cycle_value_with_off(0xFF, 1, 200, 0xFF, 1, previous), 200);
}

class clamp_test : public ui_test::screen_test {};

TEST_F(clamp_test, clamps_with_one_beep) {
    EXPECT_EQ(ui::clamp_entered_number("250", 3000, 300), 300);
    EXPECT_EQ(screen.beeps().size(), 1u);
    EXPECT_EQ(ui::clamp_entered_number("1000", 3000, 300), 1000);
    EXPECT_EQ(screen.beeps().size(), 1u);
    // The digits do not fit an int, yet the result is the upper limit with one more beep.
    EXPECT_EQ(ui::clamp_entered_number("99999999999999999999999", 3000, 300), 3000);
    EXPECT_EQ(screen.beeps().size(), 2u);
    EXPECT_EQ(ui::clamp_entered_number(" 42", 375, 0), 42);
    // Empty text counts as 0, which the lower limit 0 allows.
    EXPECT_EQ(ui::clamp_entered_number("", 375, 0), 0);
}

} // namespace
