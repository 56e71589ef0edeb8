/*
 * Fills the global colour roles from one of three sources and writes them back to the colour table
 * in the program state. Two tables of member pointers drive this: role_table leads from a role to
 * its values and table entry, stored_roles from an entry back to a single role. Twelve roles share
 * ten entries, so a store followed by a load can change colours.
 */
#include "ui/colours.hpp"

#include <array>

#include "state/program_state.hpp"

namespace ui {
namespace {

using role_member = std::uint8_t colour_role_set::*;

// The roles in table order, with the colour-table entry each one is loaded from.
struct role_entry {
    role_member role;
    std::uint8_t plain;
    std::uint8_t builtin;
    std::uint8_t table_entry;
};

constexpr std::array<role_entry, colour_role_count> role_table = {{
    {&colour_role_set::attr_screen, 0x0F, 0x1F, 0},
    {&colour_role_set::attr_input, 0x70, 0x6F, 1},
    {&colour_role_set::attr_select, 0x70, 0x5F, 2},
    {&colour_role_set::attr_menubar, 0x70, 0x2F, 3},
    {&colour_role_set::attr_pulldown, 0x0F, 0x3F, 4},
    {&colour_role_set::attr_spare, 0x0F, 0x4F, 5},
    {&colour_role_set::attr_warning, 0x0F, 0x4C, 5},
    {&colour_role_set::attr_question, 0x0F, 0x4E, 5},
    {&colour_role_set::attr_dialog, 0x0F, 0x7F, 6},
    {&colour_role_set::attr_help, 0x0F, 0x7F, 7},
    {&colour_role_set::attr_hotkey, 0x0F, 0x0E, 8},
    {&colour_role_set::attr_shadow, 0x00, 0x01, 9},
}};

// The role whose value is stored into each colour-table entry; entry 5
// feeds three roles and is written back from attr_question.
constexpr std::array<role_member, colour_table_entries> stored_roles = {
    &colour_role_set::attr_screen,   &colour_role_set::attr_input,
    &colour_role_set::attr_select,   &colour_role_set::attr_menubar,
    &colour_role_set::attr_pulldown, &colour_role_set::attr_question,
    &colour_role_set::attr_dialog,   &colour_role_set::attr_help,
    &colour_role_set::attr_hotkey,   &colour_role_set::attr_shadow,
};

} // namespace

// Leaves colour_table untouched, so load_user_colours can bring the user's colours back.
void load_plain_colours() {
    for (const role_entry& entry : role_table) colours.*entry.role = entry.plain;
}

void load_builtin_colours() {
    for (const role_entry& entry : role_table) colours.*entry.role = entry.builtin;
    // This replaces the user's table. Entry 5 receives 0x4E from attr_question, so a later
    // load_user_colours gives attr_warning 0x4E instead of 0x4C.
    store_user_colours();
}

// Needs a filled colour_table: it starts as zeros, which would set each role to black on black.
void load_user_colours() {
    for (const role_entry& entry : role_table)
        colours.*entry.role = core::program.colour_table[entry.table_entry];
}

void store_user_colours() {
    for (int i = 0; i < colour_table_entries; ++i)
        core::program.colour_table[static_cast<std::size_t>(i)] =
            colours.*stored_roles[static_cast<std::size_t>(i)];
}

} // namespace ui
