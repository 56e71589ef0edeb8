// Undo and redo as the user meets them: every screen that edits the image,
// the whole program running on the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/program_fixture.hpp"
#include "files/data_file_format.hpp"
#include "menus/menu_definitions.hpp"
#include "model/image_history.hpp"
#include "state/edit_state.hpp"

namespace {

using program_test::whole_program;

// Keys from the title screen to each place (first model: RM-510E, 5-tone).
const std::string start = "Enter";
const std::string edit_menu = start + " Alt Right Right";
const std::string three_channels =
    start + " 1 4 6 . 5 2 Enter Left Down 1 4 7 . 3 Enter Left Down 1 4 5 . 5 Enter Left Up";
const std::string conversion = "Alt Right Enter Down Enter Down Down Enter Enter Enter Y";
// The RM-500E with DTMF and two-tone: channels in groups. The menu bar opens
// on the Model menu afterwards.
const std::string converted = start + " " + conversion;
// The memory map sets a name split of 4 (byte 008D) and allows the group flag
// (bit 0 of 002A), then the group gets its first channel.
const std::string group_with_name = converted +
                                    " Alt Right Right Down*6 Enter Up*8 Right*13 0 4 Enter"
                                    " Down*6 Left*4 3 1 Enter Esc 1 4 6 . 5 Enter Left";

struct editor_action {
    const char* name;
    std::string before; // keys up to the action
    std::string action; // one user action: one step
    bool memmap = false;
};

const editor_action editor_actions[] = {
    {"cell: receive frequency", start, "1 4 6 . 5 2 Enter"},
    {"cell: choice stepped with Space", three_channels + " Right*5", "Space"},
    {"channel form field", three_channels, "F10 Down 1 4 7 . 5 Enter"},
    {"delete channel", three_channels, "Shift+F10"},
    {"insert a gap: renumbering", three_channels, "Shift+F9"},
    {"channel copy", three_channels, "Shift+F3 4 Enter"},
    {"group line name", group_with_name, "F9 A B C Enter", true},
    {"group line flag", group_with_name, "F9 Right Space", true},
    {"model conversion", start, conversion},
    {"frequency table", edit_menu + " Down*4 Enter", "Down Down 1 4 6 . 5 Enter"},
    {"two-line text", edit_menu + " Down*5 Enter", "H e l l o Enter"},
    {"programmable keys", edit_menu + " Down Enter", "Down Space"},
    {"five-tone settings", edit_menu + " Down*3 Enter", "Space"},
    {"five-tone frequencies", edit_menu + " Down*3 Enter Down*8 Enter", "9 0 0 Enter"},
    {"five-tone code list", edit_menu + " Down*3 Enter Right Down*11 Enter",
     "Down 2 3 4 5 6 Enter"},
    {"two-tone settings", converted + " Alt Right Down*4 Enter", "Down*3 Space"},
    {"two-tone code list", converted + " Alt Right Down*4 Enter Down*7 Enter", "Right 5 0 0 Enter"},
    {"memory map byte", start + " Alt Right*3 Down*6 Enter", "Right 4 1 Enter", true},
};

void PrintTo(const editor_action& row, std::ostream* out) {
    *out << row.name;
}

class undo_redo_on_every_editor : public whole_program,
                                  public ::testing::WithParamInterface<editor_action> {};

TEST_P(undo_redo_on_every_editor, undo_brings_back_the_image_before_and_redo_the_one_after) {
    const editor_action& row = GetParam();
    run(row.before, row.memmap);
    const model::image_bytes before = model::radio.image;
    run(row.before + " " + row.action, row.memmap);
    const model::image_bytes after = model::radio.image;
    ASSERT_NE(before, after) << "the action changed nothing" << shown();

    run(row.before + " " + row.action + " Alt+U", row.memmap);
    EXPECT_EQ(model::radio.image, before) << shown();
    EXPECT_EQ(model::history_redo_count(), 1u);
    run(row.before + " " + row.action + " Alt+U Alt+E", row.memmap);
    EXPECT_EQ(model::radio.image, after) << shown();
    run(row.before + " " + row.action + " Alt+Backspace", row.memmap);
    EXPECT_EQ(model::radio.image, before) << "the second undo key" << shown();
}

INSTANTIATE_TEST_SUITE_P(editors, undo_redo_on_every_editor, ::testing::ValuesIn(editor_actions),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

class undo_redo : public whole_program {
  protected:
    static std::string one_channel_then_text_editor() {
        return start + " 1 4 6 . 5 2 Enter Alt Right Right Down*5 Enter";
    }
};

TEST_F(undo_redo, the_channel_table_shows_the_cell_where_the_step_was_made) {
    // Channel 2 gets a new frequency; Enter moves on, the user goes elsewhere.
    run(three_channels + " 1 4 8 . 5 Enter Down Down Right");
    ASSERT_EQ(edit::edit_positions.current_channel, 3);
    run(three_channels + " 1 4 8 . 5 Enter Down Down Right Alt+U");
    EXPECT_EQ(edit::edit_positions.current_channel, 1);
    EXPECT_EQ(edit::edit_positions.cursor_line, 1);
    EXPECT_EQ(edit::edit_positions.current_column, 0);
    EXPECT_EQ(screen.row_text(8).substr(11, 9), "147.30000") << shown();
    EXPECT_EQ(screen.cursor_row(), 8) << "the cell editor stands on channel 2";
    // Redo goes forward again, to the place after the step.
    run(three_channels + " 1 4 8 . 5 Enter Down Down Right Alt+U Alt+E");
    EXPECT_EQ(screen.row_text(8).substr(11, 9), "148.50000") << shown();
    EXPECT_EQ(edit::edit_positions.current_channel, 1);
    EXPECT_EQ(edit::edit_positions.current_column, 1);
}

TEST_F(undo_redo, an_editor_shows_the_row_where_the_step_was_made) {
    const std::string table = edit_menu + " Down*4 Enter";
    run(table + " Down Down 1 4 6 . 5 Enter Down*5");
    ASSERT_EQ(signalling::frequency_table.row, 7);
    run(table + " Down Down 1 4 6 . 5 Enter Down*5 Alt+U");
    EXPECT_EQ(signalling::frequency_table.row, 2);
    EXPECT_EQ(signalling::frequency_table.column, 0);
    EXPECT_TRUE(screen.screen_contains("3 : [173.95000]")) << "redrawn from the image" << shown();
}

TEST_F(undo_redo, a_step_made_in_an_editor_reopens_it_from_the_main_screen) {
    run(edit_menu + " Down*5 Enter H e l l o Enter Esc Alt+U");
    EXPECT_TRUE(screen.screen_contains("Two-Line Display Text")) << shown();
    EXPECT_FALSE(screen.screen_contains("Hello")) << shown();
    EXPECT_EQ(signalling::two_line_text.line, 0);
}

TEST_F(undo_redo, a_step_made_in_another_editor_of_the_menus_opens_that_one) {
    // The display text is changed; the user then opens the frequency table.
    const std::string keys = edit_menu + " Down*5 Enter H e l l o Enter Esc Alt Up Enter";
    run(keys);
    ASSERT_TRUE(screen.screen_contains("Frequency table")) << shown();
    run(keys + " Alt+U");
    ASSERT_TRUE(screen.screen_contains("Press any key")) << "the table's own leaving notice";
    run(keys + " Alt+U Enter");
    EXPECT_TRUE(screen.screen_contains("Two-Line Display Text")) << shown();
    EXPECT_FALSE(screen.screen_contains("Hello")) << shown();
    EXPECT_FALSE(screen.screen_contains("RX [MHz]")) << "the frequency table closed" << shown();
}

TEST_F(undo_redo, the_main_screen_under_the_menu_bar_follows_an_undo_there) {
    const std::string keys = edit_menu + " Down*5 Enter H e l l o Enter";
    run(keys + " Alt"); // Alt closes the editor; the pull-down stays open
    ASSERT_NE(screen.row_text(2).find("VORTAN.DAT*"), std::string::npos) << shown();
    run(keys + " Alt+U Alt");
    EXPECT_NE(screen.row_text(2).find("VORTAN.DAT "), std::string::npos) << shown();
}

TEST_F(undo_redo, a_step_made_on_the_main_screen_closes_an_editor_to_show_it) {
    run(one_channel_then_text_editor() + " Alt+U");
    EXPECT_FALSE(screen.screen_contains("Two-Line Display Text")) << shown();
    EXPECT_EQ(screen.row_text(7).substr(11, 9), "         ") << shown();
    EXPECT_EQ(model::history_redo_count(), 1u);
}

TEST_F(undo_redo, undo_inside_a_field_being_typed_ends_the_field_and_shows_the_image) {
    // The second frequency is half typed when Alt+U takes back the first.
    run(start + " 1 4 6 . 5 2 Enter Left Down 1 4 7 Alt+U");
    EXPECT_EQ(screen.row_text(7).substr(11, 9), "         ") << shown();
    EXPECT_EQ(screen.row_text(8).substr(11, 9), "         ") << "the typed text is gone";
    run(start + " 1 4 6 . 5 2 Enter Left Down 1 4 7 Alt+U Enter");
    EXPECT_EQ(model::history_undo_count(), 0u) << "Enter on the new field stores nothing";
}

// Everything the program derives from the image, and the screen drawn from
// it, as one value to compare.
struct derived_from_image {
    model::image_bytes image{};
    std::uint8_t mobile_family = 0;
    std::uint8_t eight_channel = 0;
    std::uint8_t layout_mirror = 0;
    std::uint8_t runtime_option = 0;
    std::uint8_t multi_group_option = 0;
    std::uint8_t in_wide_group = 0;
    std::vector<int> menu_entries; // per menu: its count, then each entry's message and action
    std::string screen;            // without the unsaved-changes mark

    bool operator==(const derived_from_image&) const = default;
};

derived_from_image derived_now(const platform::headless_backend& screen) {
    derived_from_image d;
    d.image = model::radio.image;
    d.mobile_family = model::radio.mobile_family;
    d.eight_channel = model::radio.eight_channel;
    d.layout_mirror = model::radio.layout_mirror;
    d.runtime_option = model::radio.runtime_option;
    d.multi_group_option = model::radio.multi_group_option;
    d.in_wide_group = core::program.in_wide_group;
    for (const auto& menu : menus::menu_definitions.menus) {
        d.menu_entries.push_back(menu.count);
        for (int i = 0; i < menu.count; ++i) {
            d.menu_entries.push_back(menu.entries[i].message);
            d.menu_entries.push_back(static_cast<int>(menu.entries[i].action));
        }
    }
    // Row 2 holds the model and the file name: its star says unsaved, which
    // a file just loaded is not.
    for (int row = 0; row < 25; ++row) {
        std::string text = screen.row_text(row);
        if (row == 2) std::replace(text.begin(), text.end(), '*', ' ');
        d.screen += text + "\n";
    }
    return d;
}

void PrintTo(const derived_from_image& d, std::ostream* out) {
    *out << "mobile " << int{d.mobile_family} << ", eight-channel " << int{d.eight_channel}
         << ", mirror " << int{d.layout_mirror} << ", multi-group " << int{d.multi_group_option}
         << ", wide group " << int{d.in_wide_group} << ", " << d.menu_entries.size()
         << " menu numbers\n"
         << d.screen;
}

TEST_F(undo_redo, after_undo_and_redo_of_a_conversion_all_is_as_a_fresh_load_of_the_image) {
    // The conversion changes the layout (channels in groups, names, scan
    // list), the free memory, the signalling and the menus; undo and redo
    // must change them back and forth with the bytes. Esc leaves the menu
    // bar, then F10 opens the channel form the layout calls for.
    const std::string converted_keys = start + " " + conversion;
    for (const std::string& history_keys :
         {std::string(" Alt+U"), std::string(" Alt+U Alt+E"), std::string(" Alt+U Alt+E Alt+U")}) {
        SCOPED_TRACE(history_keys);
        for (const std::string& then : {std::string(" Esc"), std::string(" Esc F10")}) {
            run(converted_keys + history_keys + then);
            const derived_from_image after_history = derived_now(screen);
            std::array<std::uint8_t, files::data_file_size> file{};
            files::build_data_file(file);
            drive.write("WORK/VORTAN.DAT", {file.begin(), file.end()});

            run(start + then, false, (drive.root / "WORK" / "VORTAN.DAT").string());
            EXPECT_EQ(after_history, derived_now(screen)) << then;
        }
    }
}

TEST_F(undo_redo, a_new_change_after_undo_clears_redo) {
    run(start + " 1 4 6 . 5 2 Enter Alt+U 1 4 7 . 5 Enter Alt+E");
    EXPECT_EQ(screen.row_text(7).substr(11, 9), "147.50000") << shown();
    EXPECT_EQ(model::history_redo_count(), 0u);
    ASSERT_FALSE(screen.beeps().empty()) << "nothing to redo: a bell";
}

TEST_F(undo_redo, a_bell_when_nothing_is_left_and_the_menu_bar_stays_closed) {
    for (const char* key : {"Alt+U", "Alt+E", "Alt+Backspace"}) {
        run(start + " " + key);
        EXPECT_EQ(screen.beeps().size(), 1u) << key;
        EXPECT_EQ(core::program.main_mode, 0) << key << shown();
        EXPECT_FALSE(screen.screen_contains("New ")) << "no pull-down" << shown();
    }
    // The lone Alt still opens it.
    run(start + " Alt");
    EXPECT_TRUE(screen.screen_contains("New ")) << shown();
}

} // namespace
