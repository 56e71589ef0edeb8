/*
 * Drives the help viewer with key scripts and checks what it draws in its three forms: a topic
 * box, a full page and a selection list. A run either ends by a key that closes the viewer or
 * stops when the script runs out, which leaves the view open for inspection. After the second
 * kind, abandon_viewer has to clean up before the next F1. The loaded help file outlives a viewer
 * run, so a test that rewrites a file must also reset the loaded copy. Topic 1000 in the scripts
 * asks for the list of the context instead of a topic.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "help/help_fixture.hpp"
#include "platform/video.hpp"
#include "ui/colours.hpp"
#include "ui/window.hpp"

namespace {

using help_test::help_entry;

// The tests read through screen while the viewer waits for a key, and through live_cells once it
// has closed.
class help_viewer_test : public help_test::help_screen_test {
  protected:
    // After a script that ran out inside the viewer: forget its windows so
    // the next F1 starts afresh.
    void abandon_viewer() {
        ui::release_all_windows();
        ui::hotkeys.reset();
        // Clearing the page keeps text drawn by the abandoned run from satisfying a later check.
        std::memset(platform::video_memory(), 0, platform::video_page_bytes);
    }
    void remove_help_file(int file) {
        // Removing a file that is not there is no error for the library, so callers need not check
        // first.
        std::filesystem::remove(drive.root / ("PROG/VORTAN_" + std::to_string(file) + ".HLP"));
    }
    std::uint8_t attr(int x, int y) const { return screen.attribute(x, y); }
    // A heading on a frame line: up to the frame characters after it.
    std::string heading(int x, int y) const {
        // If the row has no frame character, find returns npos and the rest of the row comes back.
        const std::string row = screen.row_text(y).substr(static_cast<std::size_t>(x));
        return row.substr(0, row.find('\xCD'));
    }
    static bool live_screen_contains(const std::string& text) {
        std::string screen_text;
        for (int y = 0; y < 25; ++y) screen_text += live_cells(0, y, 80);
        return screen_text.find(text) != std::string::npos;
    }
};

// --- Loading -------------------------------------------------------------------

TEST_F(help_viewer_test, topic_207_shows_entry_27_of_file_5_and_topic_190_needs_no_reload) {
    write_all_help_files();
    EXPECT_EQ(press_f1(124, 207, "Esc"), ui::command::global_function_ran);
    EXPECT_EQ(help::help_file.loaded_file, 5);
    // Topics 180 to 299 share file 5. With the file gone, topic 190 can be shown only from the
    // text already in memory, as entry 190 - 180 = 10.
    remove_help_file(5);
    press_f1(123, 190, "");
    EXPECT_EQ(heading(5, 8), "< T190 >");
    EXPECT_EQ(trimmed(4, 9, 70), "topic 190 line 0");
    abandon_viewer();
    press_f1(124, 207, "");
    EXPECT_EQ(heading(5, 8), "< T207 >");
}

TEST_F(help_viewer_test, a_missing_or_empty_help_file_shows_message_539_and_closes_the_viewer) {
    struct row {
        const char* what;
        bool present;
        std::vector<std::uint8_t> bytes;
    };
    // Ctrl-Z ends DOS text, so the entry that follows it in the last row is not seen and the file
    // counts as empty.
    const std::vector<row> rows = {
        {"missing", false, {}},
        {"empty", true, {}},
        {"only Ctrl-Z", true, {0x1A, 0, 'T', '\n'}},
    };
    for (const row& r : rows) {
        remove_help_file(5);
        if (r.present) write_help_file(5, r.bytes);
        help::help_file.reset();
        press_f1(123, 207, "");
        EXPECT_TRUE(screen.screen_contains("M539")) << r.what;
        abandon_viewer();
        // Enter closes the message box and the viewer with it, since there is no list to fall back
        // to. The help numbers must be untouched afterwards.
        EXPECT_EQ(press_f1(123, 207, "Enter"), ui::command::global_function_ran) << r.what;
        EXPECT_FALSE(live_screen_contains("M539")) << r.what;
        EXPECT_EQ(core::program.help_context, 123);
        EXPECT_EQ(core::program.help_topic, 207);
        EXPECT_EQ(help::help_file.loaded_file, 0) << "no file counts as loaded";
    }
}

TEST_F(help_viewer_test, a_critical_error_on_opening_shows_the_critical_error_box) {
    write_all_help_files();
    // The handler stands in for the drive error by setting the latch that the viewer looks at
    // after it has tried the file. It is global, so the old one is put back at the end.
    const platform::critical_error_handler previous =
        platform::set_critical_error_handler([](int) { core::program.critical_error = 2; });
    // The help files were written to drive A, so pointing the program directory at B makes the
    // opening fail.
    std::snprintf(core::program.program_dir.data(), core::program.program_dir.size(), "B:\\PROG");
    press_f1(12, 1000, "");
    EXPECT_TRUE(screen.screen_contains("Drive not ready"));
    abandon_viewer();
    EXPECT_EQ(press_f1(12, 1000, "Enter"), ui::command::global_function_ran);
    EXPECT_EQ(core::program.critical_error, 0) << "the latch is cleared after the box";
    EXPECT_EQ(help::help_file.loaded_file, 0);
    platform::set_critical_error_handler(previous);
}

TEST_F(help_viewer_test, text_past_64000_bytes_is_not_available) {
    std::vector<help_entry> entries = help_test::numbered_entries(180, 30, 1);
    // Topic 181 alone is longer than the buffer. Its entry still starts inside it and is counted,
    // but topic 182 would be entry 2 of an index that holds two, 0 and 1.
    entries[1].lines.assign(1, std::string(64100, 'x')); // pushes the later entries out
    write_help_file(5, entries);
    press_f1(123, 182, "");
    EXPECT_EQ(help::help_file.index.entry_count, 2);
    EXPECT_EQ(help::help_file.text_size, help::help_text_capacity);
    EXPECT_EQ(heading(5, 8), "<  >") << "no entry: empty title and no text";
    EXPECT_EQ(trimmed(4, 9, 70), "");
}

TEST_F(help_viewer_test, long_titles_and_long_lines_are_cut_to_the_view) {
    // Two empty entries come first so that the long one is entry 182 - 180 = 2.
    write_help_file(5, {{"", {}}, {"", {}}, {std::string(60, 'T'), {std::string(300, 'L')}}});
    press_f1(123, 182, "");
    EXPECT_EQ(heading(5, 8), "< " + std::string(40, 'T') + " >");
    // The text area is 70 cells from column 4 to 73, and the divider follows in column 74.
    EXPECT_EQ(cells(4, 9, 70), std::string(70, 'L'));
    EXPECT_EQ(screen.character(74, 9), 0xB3) << "the line is cut before the divider";
}

// --- Topic box -------------------------------------------------------------------

TEST_F(help_viewer_test, topic_box_scrolls_with_arrows_only_when_the_text_is_longer_than_six) {
    // The box shows six lines in rows 9 to 14, so six lines fit exactly: no arrows appear and the
    // keys do not move the text.
    write_help_file(6, help_test::numbered_entries(300, 2, 6));
    press_f1(13, 300, "Down End");
    EXPECT_EQ(screen.character(75, 9), ' ');
    EXPECT_EQ(screen.character(75, 14), ' ');
    EXPECT_EQ(trimmed(4, 9, 70), "topic 300 line 0");
    EXPECT_EQ(key_help_text(61), screen.row_text(24));
    abandon_viewer();

    write_help_file(6, help_test::numbered_entries(300, 2, 10));
    // File 6 is still loaded with the six-line text, which would be shown again without this
    // reset.
    help::help_file.reset();
    press_f1(13, 300, "");
    EXPECT_EQ(screen.character(75, 9), ' ');
    EXPECT_EQ(screen.character(75, 14), 0x1F);
    abandon_viewer();
    press_f1(13, 300, "Down");
    EXPECT_EQ(screen.character(75, 9), 0x1E);
    EXPECT_EQ(trimmed(4, 9, 70), "topic 300 line 1");
    EXPECT_EQ(trimmed(4, 14, 70), "topic 300 line 6");
    abandon_viewer();
    // End puts the last six lines, 4 to 9, in the box, and Down cannot go past that.
    press_f1(13, 300, "End Down");
    EXPECT_EQ(trimmed(4, 14, 70), "topic 300 line 9");
    EXPECT_EQ(screen.character(75, 14), ' ');
    abandon_viewer();
    press_f1(13, 300, "End Up Home");
    EXPECT_EQ(trimmed(4, 9, 70), "topic 300 line 0");
}

// --- Full page ---------------------------------------------------------------------

TEST_F(help_viewer_test, the_45_line_entry_of_file_1_has_two_separators_and_a_last_page_at_42) {
    write_help_file(1, help_test::numbered_entries(0, 2, 45));
    press_f1(15, 0, "");
    EXPECT_EQ(help::help_file.index.entries[0].line_count, 47);
    EXPECT_EQ(heading(4, 1), "< T0 >");
    EXPECT_EQ(trimmed(2, 2, 76), "topic 0 line 0");
    EXPECT_EQ(cells(2, 22, 40), "----------------------------------< 1 >-");
    EXPECT_EQ(key_help_text(58), screen.row_text(24));
    abandon_viewer();

    press_f1(15, 0, "PgDn");
    EXPECT_EQ(trimmed(2, 2, 76), "topic 0 line 20");
    EXPECT_EQ(cells(2, 22, 40), "----------------------------------< 2 >-");
    EXPECT_EQ(key_help_text(59), screen.row_text(24));
    abandon_viewer();

    press_f1(15, 0, "End");
    EXPECT_EQ(trimmed(2, 2, 76), "topic 0 line 40");
    EXPECT_EQ(trimmed(2, 6, 76), "topic 0 line 44");
    EXPECT_EQ(trimmed(2, 7, 76), "");
    EXPECT_EQ(cells(2, 22, 40), "----------------------------------< 3 >-");
    EXPECT_EQ(key_help_text(60), screen.row_text(24));
    abandon_viewer();

    press_f1(15, 0, "End Down PgUp");
    EXPECT_EQ(trimmed(2, 2, 76), "topic 0 line 20") << "PgUp from a page start: the page before";
    abandon_viewer();
    press_f1(15, 0, "End Up PgUp");
    EXPECT_EQ(trimmed(2, 2, 76), "topic 0 line 20") << "PgUp inside a page: its start";
    abandon_viewer();
    press_f1(15, 0, "Down*3 PgUp");
    EXPECT_EQ(trimmed(2, 2, 76), "topic 0 line 0");
}

TEST_F(help_viewer_test, a_short_full_page_has_one_page_and_its_own_key_help) {
    write_help_file(1, help_test::numbered_entries(0, 2, 5));
    // With five lines there is nowhere to scroll, so both keys leave the page as it is.
    press_f1(15, 1, "PgDn Down");
    EXPECT_EQ(heading(4, 1), "< T1 >");
    EXPECT_EQ(trimmed(2, 2, 76), "topic 1 line 0");
    EXPECT_EQ(key_help_text(57), screen.row_text(24));
}

TEST_F(help_viewer_test, f1_on_a_help_menu_page_continues_with_the_menu_list) {
    write_help_file(1, help_test::numbered_entries(0, 2, 5));
    press_f1(15, 1, "F1");
    EXPECT_EQ(heading(24, 8), "M681");
    EXPECT_EQ(trimmed(24, 9, 37), "M682");
    // The list starts in row 9, so topic 1 as the second entry is in row 10.
    EXPECT_EQ(attr(24, 10), ui::colours.attr_select) << "the entry of topic 1";
    abandon_viewer();
    EXPECT_EQ(press_f1(15, 1000, "F1 Up Enter Esc"), ui::command::global_function_ran);
    EXPECT_EQ(core::program.help_context, 15);
    // A topic was opened from the list in between, but on leaving the topic number is 1000 again.
    EXPECT_EQ(core::program.help_topic, 1000);
}

// --- Lists and navigation ----------------------------------------------------------

TEST_F(help_viewer_test, f1_in_the_list_of_context_12_goes_to_context_1_with_entry_2) {
    write_all_help_files();
    // The file of topic 1000 is opened even for a list, which is why the help files are written
    // although no topic is shown.
    press_f1(12, 1000, "F1");
    EXPECT_EQ(heading(24, 8), "M636");
    EXPECT_EQ(trimmed(24, 9, 37), "M637");
    EXPECT_EQ(trimmed(24, 14, 37), "M642");
    // Entry 2 is in row 9 + 2 = 11.
    EXPECT_EQ(attr(24, 11), ui::colours.attr_select);
    EXPECT_EQ(attr(24, 10), ui::colours.attr_help);
    EXPECT_EQ(key_help_text(63), screen.row_text(24));
    const std::string top_list = screen.screen_text();
    abandon_viewer();
    press_f1(12, 1000, "F1 F1");
    EXPECT_EQ(screen.screen_text(), top_list) << "F1 does nothing at the top";
}

TEST_F(help_viewer_test, enter_goes_down_and_f1_comes_back_with_the_entry_selected) {
    write_all_help_files();
    // This model with the multi-group option gives list 12 nine entries, one more than the window
    // of eight, so that coming back has to scroll.
    set_model(true, false, 1, true);
    // Context 1, entry 2: the list of context 12; its last entry: list 129.
    press_f1(1, 1000, "Down*2 Enter End Enter");
    EXPECT_EQ(heading(24, 8), "M702");
    EXPECT_EQ(key_help_text(62), screen.row_text(24));
    abandon_viewer();
    press_f1(1, 1000, "Down*2 Enter End Enter F1");
    EXPECT_EQ(heading(24, 8), "M655");
    // 656 657 658 659 660 661 662 663 664: entry 8, window from entry 1.
    EXPECT_EQ(trimmed(24, 9, 37), "M657");
    EXPECT_EQ(trimmed(24, 16, 37), "M664");
    EXPECT_EQ(attr(24, 16), ui::colours.attr_select);
    EXPECT_EQ(screen.character(62, 9), 0x1E);
}

TEST_F(help_viewer_test, f1_from_lists_keeps_the_parent_entry_in_view) {
    write_all_help_files();
    // 1230 comes back to entry 11 of context 123 with the window from entry 8.
    press_f1(1230, 1000, "F1");
    EXPECT_EQ(heading(24, 8), "M693");
    EXPECT_EQ(trimmed(24, 9, 37), "M279");
    // The window starts at the entry rounded down to a multiple of eight, but not past the last
    // full window. Entry 11 gives 8 and stands in row 9 + 3 = 12.
    EXPECT_EQ(attr(24, 12), ui::colours.attr_select);
    EXPECT_EQ(trimmed(24, 12, 37), "M282");
    abandon_viewer();
    // 1251 comes back to entry 20 of context 125: the last window.
    press_f1(1251, 1000, "F1");
    EXPECT_EQ(trimmed(24, 16, 37), "M759");
    // Rounding entry 20 down gives 16, but 21 entries allow 13 at most, so the entry stands in row
    // 9 + 7 = 16.
    EXPECT_EQ(attr(24, 16), ui::colours.attr_select);
}

TEST_F(help_viewer_test, f1_from_a_topic_box_selects_the_entry_of_the_topic) {
    write_all_help_files();
    // Topic 225 is entry 14 of context 125's 21 entries: window from entry 8.
    press_f1(125, 225, "F1");
    EXPECT_EQ(heading(24, 8), "M697");
    EXPECT_EQ(trimmed(24, 9, 37), "M747");
    EXPECT_EQ(trimmed(24, 15, 37), "M753");
    EXPECT_EQ(attr(24, 15), ui::colours.attr_select);
    abandon_viewer();
    // Topic 230, entry 19: past the last full window of eight, so n - 8.
    press_f1(125, 230, "F1");
    EXPECT_EQ(trimmed(24, 9, 37), "M752");
    // Entry 19 is in row 9 + 19 - 13 = 15.
    EXPECT_EQ(attr(24, 15), ui::colours.attr_select);
}

TEST_F(help_viewer_test, list_moves_follow_the_selection_with_the_window_of_eight) {
    write_all_help_files();
    // Moving by arrow shifts the window just far enough, unlike the return by F1, which uses steps
    // of eight. Entry 9 pulls the window to entries 2 to 9 and is its last row.
    press_f1(125, 1000, "Down*9");
    EXPECT_EQ(trimmed(24, 9, 37), "M741");
    EXPECT_EQ(attr(24, 16), ui::colours.attr_select);
    EXPECT_EQ(screen.character(62, 9), 0x1E);
    EXPECT_EQ(screen.character(62, 16), 0x1F);
    abandon_viewer();
    // End selects entry 20 with the window at 13. Eight steps up reach entry 12, one above the
    // window, which then starts there.
    press_f1(125, 1000, "End Up*8");
    EXPECT_EQ(trimmed(24, 9, 37), "M751");
    EXPECT_EQ(attr(24, 9), ui::colours.attr_select);
    abandon_viewer();
    // Up on the first entry stays put and does not wrap round to the last.
    press_f1(125, 1000, "End Home Up");
    EXPECT_EQ(attr(24, 9), ui::colours.attr_select);
    EXPECT_EQ(screen.character(62, 9), ' ');
}

TEST_F(help_viewer_test, context_13_without_the_multi_group_option_opens_topic_305_fourth) {
    write_all_help_files();
    set_model(true, false, 1, false);
    press_f1(13, 1000, "Down*3 Enter");
    EXPECT_EQ(heading(5, 8), "< T305 >");
    abandon_viewer();
    // The option inserts entries at index 3, so the same keys now open topic 302. A stale list
    // would still open 305.
    set_model(true, false, 1, true);
    press_f1(13, 1000, "Down*3 Enter");
    EXPECT_EQ(heading(5, 8), "< T302 >");
}

TEST_F(help_viewer_test, a_topic_whose_file_is_missing_keeps_the_list_and_the_help_numbers) {
    // File 6 is present because opening the list with topic 1000 needs it. The topic chosen from
    // the list lies in another file, which is missing.
    write_help_file(6, help_test::numbered_entries(300, 45));
    // The first Enter tries to open the topic, and the second closes the message about its file.
    press_f1(10, 1000, "Enter Enter");
    EXPECT_EQ(heading(24, 8), "M643") << "the list of context 10 stays";
    EXPECT_EQ(attr(24, 9), ui::colours.attr_select);
    EXPECT_EQ(core::program.help_topic, 1000);
    EXPECT_EQ(core::program.help_context, 10);
}

TEST_F(help_viewer_test, leaving_restores_the_help_numbers_and_the_screen) {
    write_all_help_files();
    // The line gives the comparison something to lose: if the viewer failed to put back what it
    // covered, before and after would differ.
    ui::screen_put_text(0, 3, "the screen under the viewer");
    const auto live_screen = [] {
        std::string text;
        // Rows 23 and 24 are left out of the comparison; row 24 holds the key line.
        for (int y = 0; y < 23; ++y) text += live_cells(0, y, 80);
        return text;
    };
    const std::string before = live_screen();
    struct row {
        const char* keys;
        int command;
    };
    // Both scripts first go up from topic 270 to its list. One then opens another topic and the
    // other goes up once more, so the help numbers have moved on by the time the viewer is left.
    const row rows[] = {
        // Esc and Alt both end only help: the screen under it redraws.
        {"F1 Down Enter Esc", ui::command::global_function_ran},
        {"F1 F1 Alt", ui::command::global_function_ran},
    };
    for (const row& r : rows) {
        EXPECT_EQ(press_f1(129, 270, r.keys), r.command) << r.keys;
        EXPECT_EQ(core::program.help_context, 129);
        EXPECT_EQ(core::program.help_topic, 270);
        EXPECT_EQ(live_screen(), before) << r.keys;
    }
}

} // namespace
