/*
 * Checks how the ten-entry colour table in core::program and the named roles in ui::colours are
 * filled from each other. The built-in set writes both, the plain set changes the roles alone, and
 * the user functions copy from table to roles and back. There is no fixture, so the tests reset or
 * fill the global state they depend on.
 */
#include <gtest/gtest.h>

#include "state/program_state.hpp"
#include "ui/colours.hpp"

namespace {

TEST(colour_roles, plain_and_builtin_sets) {
    ui::colours.reset();
    core::program.reset();
    ui::load_builtin_colours();
    EXPECT_EQ(ui::colours.attr_screen, 0x1F);
    EXPECT_EQ(ui::colours.attr_warning, 0x4C);
    EXPECT_EQ(ui::colours.attr_question, 0x4E);
    EXPECT_EQ(ui::colours.attr_shadow, 0x01);
    const std::array<std::uint8_t, 10> stored = {0x1F, 0x6F, 0x5F, 0x2F, 0x3F,
                                                 0x4E, 0x7F, 0x7F, 0x0E, 0x01};
    EXPECT_EQ(core::program.colour_table, stored); // entry 5 from attr_question

    ui::load_plain_colours();
    EXPECT_EQ(ui::colours.attr_screen, 0x0F);
    EXPECT_EQ(ui::colours.attr_select, 0x70);
    EXPECT_EQ(ui::colours.attr_shadow, 0x00);
    EXPECT_EQ(core::program.colour_table, stored); // the table is left alone
}

TEST(colour_roles, user_table_entry_5_feeds_three_roles) {
    core::program.reset();
    // Ten different values make the source visible: a role that holds 0x15 was fed from entry 5.
    for (std::size_t i = 0; i < 10; ++i)
        core::program.colour_table[i] = static_cast<std::uint8_t>(0x10 + i);
    ui::load_user_colours();
    EXPECT_EQ(ui::colours.attr_screen, 0x10);
    EXPECT_EQ(ui::colours.attr_spare, 0x15);
    EXPECT_EQ(ui::colours.attr_warning, 0x15);
    EXPECT_EQ(ui::colours.attr_question, 0x15);
    EXPECT_EQ(ui::colours.attr_dialog, 0x16);
    EXPECT_EQ(ui::colours.attr_hotkey, 0x18);
    EXPECT_EQ(ui::colours.attr_shadow, 0x19);

    ui::colours.attr_warning = 0x44;
    ui::colours.attr_question = 0x55;
    // Loading spreads entry 5 over three roles, but storing reads attr_question alone, so 0x55 is
    // kept and the 0x44 in attr_warning is lost.
    ui::store_user_colours();
    EXPECT_EQ(core::program.colour_table[5], 0x55);
}

} // namespace
