/*
 * Checks the help text on the bottom screen line at three levels: one code formatted as a key and
 * action, a table row composed from several codes, and the finished line as stored in ui::key_line
 * and drawn into a window. The drawing tests follow a fixed order: save_window takes a snapshot,
 * the key line is written into it, and show_window brings it to the screen, where live_cells and
 * live_attr read it. The action names come from the message texts the fixture loads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "box_screen_fixture.hpp"
#include "ui/key_help.hpp"
#include "ui/key_line.hpp"

namespace {

using ui::key_help_table;

class key_help_test : public ui_test::screen_test {
  protected:
    static std::string compose(key_help_table table, int row) {
        char out[ui::key_help_buffer_size];
        // The buffer starts full of x, so a row that adds nothing must still write a terminator to
        // come out as an empty string.
        std::memset(out, 'x', sizeof out);
        ui::compose_key_help(out, table, row);
        return out;
    }
    static std::string item(int code) {
        char out[ui::key_help_buffer_size];
        ui::format_key_help_item(out, sizeof out, code);
        return out;
    }
};

TEST_F(key_help_test, items_format_keys_and_actions) {
    EXPECT_EQ(item(1), "Move:Select  ");
    // Characters 0x18 and 0x19 are the up and down arrows of the PC character set.
    EXPECT_EQ(item(2), "\x18,\x19:Select  ");
    EXPECT_EQ(item(4), "<-,->,Space:Select  ");
    EXPECT_EQ(item(15), "Esc:Back  ");
    EXPECT_EQ(item(16), "Alt:Menu  ");
    EXPECT_EQ(item(17), "F2:M63  ");
    EXPECT_EQ(item(34), "<-,->,Space,F2:Select  ");
    EXPECT_EQ(item(40), "F1:M59  ");
    EXPECT_EQ(item(41), "\x18,\x19,Space,F2:Select  ");
    for (int silent : {0, 9, 26, 27, 30, 45, 200}) EXPECT_EQ(item(silent), "") << silent;
}

TEST_F(key_help_test, pair_13_0_shows_its_row_and_no_shift_text) {
    ui::save_window(0);
    ui::show_key_help(0, 13, 0);
    EXPECT_EQ(std::string(ui::key_line.normal_text.data()),
              "Move:Select  Enter:Edit  Esc:Back  Alt:Menu  ");
    EXPECT_EQ(std::string(ui::key_line.shift_text.data()), "");
    ui::show_window(0);
    // The text has 45 characters. The 46th cell shows that a blank follows, and the check at
    // column 79 shows that the menu bar colour reaches the right edge.
    EXPECT_EQ(live_cells(0, 24, 46), "Move:Select  Enter:Edit  Esc:Back  Alt:Menu   ");
    EXPECT_EQ(live_attr(79, 24), ui::colours.attr_menubar);
}

TEST_F(key_help_test, row_27_skips_the_codes_that_add_nothing) {
    EXPECT_EQ(compose(key_help_table::normal, 27), "Move:Select  Enter:Edit  Esc:Back  Alt:Menu  ");
    EXPECT_EQ(compose(key_help_table::normal, 0), "");
    EXPECT_EQ(compose(key_help_table::shift, 7), ""); // only code 30
    EXPECT_EQ(compose(key_help_table::shift, 1), "F9:M55  F10:M56  ");
}

TEST_F(key_help_test, a_long_row_is_cut_at_exactly_80_characters) {
    // Wide action texts make row 1 (seven entries) far longer than the line.
    std::map<int, std::string> texts = ui_test::named_messages;
    for (int n : {31, 32, 36, 40, 33, 34, 66, 65, 41, 43}) texts[n] = std::string(20, 'w');
    ui_test::load_language(texts);
    const std::string line = compose(key_help_table::normal, 1);
    EXPECT_EQ(line.size(), 80u);
    // 20 + 1 + 20 = 41 characters make up the first item, which stays whole; the cut falls in a
    // later one.
    EXPECT_EQ(line.substr(0, 41), std::string(20, 'w') + ":" + std::string(20, 'w'));
}

TEST_F(key_help_test, rows_outside_the_tables_add_nothing) {
    EXPECT_EQ(compose(key_help_table::normal, 84), "");
    EXPECT_EQ(compose(key_help_table::shift, 20), "");
    EXPECT_EQ(compose(key_help_table::normal, -1), "");
}

TEST_F(key_help_test, shift_held_shows_the_shift_text_after_s_plus) {
    ui::colours.attr_menubar = 0x2F;
    ui::colours.attr_hotkey = 0x0E;
    ui::save_window(0);
    ui::show_key_help(0, 13, 1);
    // The modifier state is set by hand, so redraw_key_line has to be called for the line to
    // change over to the Shift text.
    ui::keyboard.modifier_state = ui::modifier::shift_held;
    ui::redraw_key_line(0);
    ui::show_window(0);
    EXPECT_EQ(ui_test::screen_test::live_cells(0, 24, 18), "S+F9:M55  F10:M56 ");
    // The S keeps background 2 of the menu bar and takes foreground E of the hot-key colour.
    // Column 2, the F of F9, has the plain menu bar colour.
    EXPECT_EQ(live_attr(0, 24), 0x2E);
    EXPECT_EQ(live_attr(2, 24), 0x2F);

    // Without a Shift text the normal text stays while Shift is held.
    ui::save_window(0);
    ui::show_key_help(0, 13, 0);
    ui::show_window(0);
    EXPECT_EQ(live_cells(0, 24, 4), "Move");
}

} // namespace

// Where the terminal reports Alt only with a key, the key line names the
// gesture that stands for a lone Alt wherever the Alt key (message 41) is a
// key of the line; the stored text keeps the Alt name, so a terminal that
// reports it (kitty) shows the line unchanged.
TEST_F(key_help_test, without_lone_alt_the_key_line_names_ctrl_space) {
    const std::string alt = core::message_text(41);
    // The first item starts with S directly before the Alt name. There the name is part of a
    // longer word, not a key of its own, and must stay as it is; the other two stand at the start
    // of an item and in a key list.
    const std::string stored = "S" + alt + ":X  " + alt + ":Close  " + alt + ",Esc:Back";
    struct terminal_case {
        bool reports_lone_alt;
        std::string shown;
    };
    const terminal_case cases[] = {
        {true, stored},
        {false, "S" + alt + ":X  Ctrl+Space:Close  Ctrl+Space,Esc:Back"},
    };
    for (const terminal_case& c : cases) {
        screen.set_reports_lone_alt(c.reports_lone_alt);
        ui::save_window(0);
        ui::set_key_line(0, stored.c_str(), nullptr);
        ui::show_window(0);
        // Compared over the length of the shown text, since Ctrl+Space is longer than the name it
        // replaces.
        EXPECT_EQ(live_cells(0, 24, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(std::string(ui::key_line.normal_text.data()), stored);
    }
}
