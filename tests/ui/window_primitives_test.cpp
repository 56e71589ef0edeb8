/*
 * Checks the window layer: numbered snapshots of the text screen that are saved, drawn on out of
 * sight and then shown or dropped. Drawing calls need a window that holds a snapshot; without one
 * they report an error on the screen and wait for a key, so tests that provoke an error queue a
 * key first. The helpers read a window's buffer, while live_cells reads the screen itself. A few
 * tests cover output that goes straight to the screen and text centring in a plain buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/video.hpp"
#include "ui/box_screen_fixture.hpp"
#include "ui/colours.hpp"
#include "ui/window.hpp"

namespace {

class window_test : public ui_test::screen_test {
  protected:
    // A cell is two bytes, the character and then its attribute, and a row of 80 cells takes 160
    // bytes. Cell (2, 3) therefore has its character at 3 * 160 + 4 = 484 and its attribute at
    // 485. The window must hold a snapshot.
    static std::uint8_t window_char(int w, int x, int y) {
        return ui::window_buffer(w)[y * 160 + 2 * x];
    }
    static std::uint8_t window_attr(int w, int x, int y) {
        return ui::window_buffer(w)[y * 160 + 2 * x + 1];
    }
    static std::string window_chars(int w, int x, int y, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += static_cast<char>(window_char(w, x + i, y));
        return out;
    }
};

TEST_F(window_test, a_snapshot_round_trips_the_screen_and_frees_its_number) {
    put_on_screen(0, 0, "before");
    ui::save_window(4);
    ASSERT_TRUE(ui::window_holds_snapshot(4));
    ui::put_text(4, 0, 0, "after!");
    EXPECT_EQ(live_cells(0, 0, 6), "before"); // drawing never touches the screen
    ui::show_window(4);
    EXPECT_EQ(live_cells(0, 0, 6), "after!");
    EXPECT_FALSE(ui::window_holds_snapshot(4));
    ui::save_window(4);
    ui::drop_window(4);
    EXPECT_FALSE(ui::window_holds_snapshot(4));
    EXPECT_TRUE(screen.beeps().empty());
}

TEST_F(window_test, numbers_above_120_are_ignored_without_a_report) {
    ui::save_window(121);
    ui::show_window(121);
    ui::drop_window(121);
    EXPECT_FALSE(ui::window_holds_snapshot(121));
    // The code 8 reports a number out of range, whichever of the two arguments it is.
    EXPECT_EQ(ui::copy_window(121, 0), 8);
    EXPECT_EQ(ui::copy_window(0, 121), 8);
    EXPECT_TRUE(screen.beeps().empty());
}

TEST_F(window_test, copy_window_copies_only_between_full_entries) {
    ui::save_window(1);
    ui::save_window(2);
    ui::put_text(2, 5, 5, "copied");
    // The target comes first and the source second.
    EXPECT_EQ(ui::copy_window(1, 2), 0);
    EXPECT_EQ(window_chars(1, 5, 5, 6), "copied");
    // Window 3 is empty, so nothing is copied, yet the result is still 0. The return value does
    // not tell whether a copy took place.
    EXPECT_EQ(ui::copy_window(3, 2), 0);
    EXPECT_FALSE(ui::window_holds_snapshot(3));
}

struct management_error {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*act)();
    const char* line;
};

TEST_F(window_test, management_errors_beep_five_times_write_their_line_and_wait) {
    const management_error errors[] = {
        {"save twice",
         [] {
             ui::save_window(9);
             ui::save_window(9);
         },
         "Error: Can not save(9)..."},
        {"show empty", [] { ui::show_window(9); }, "Error: Can not load(9)..."},
        {"drop empty", [] { ui::drop_window(9); }, "Error: Can not cancel(9)..."},
    };
    for (const management_error& error : errors) {
        // The first case leaves window 9 full, while the next two need it empty. The video reset
        // removes the previous error line, so screen_contains cannot find an old one.
        ui::release_all_windows();
        platform::reset_video();
        screen.clear_records();
        // Queued before the act, because the error report waits for a key.
        screen.type("Enter");
        error.act();
        EXPECT_EQ(screen.beeps().size(), 5u) << error.name;
        EXPECT_TRUE(screen.screen_contains(error.line)) << error.name;
        EXPECT_EQ(screen.pending_events(), 0u) << error.name; // the key was awaited
    }
}

TEST_F(window_test, drawing_errors_beep_three_times_at_row_1) {
    screen.type("Enter");
    ui::put_text(3, 0, 0, "x");
    EXPECT_EQ(screen.beeps().size(), 3u);
    EXPECT_EQ(live_cells(1, 1, 18), "Error: Unsaving 3 ");

    ui::save_window(3);
    platform::reset_video();
    screen.clear_records();
    // The call that just fits does not use this key; it stays queued for the overflow report of
    // the second call.
    screen.type("Enter");
    ui::put_text(3, 79, 24, "ABCDEF"); // ends exactly at the 4010th byte: allowed
    EXPECT_TRUE(screen.beeps().empty());
    ui::put_text(3, 79, 24, "ABCDEFG");
    EXPECT_EQ(screen.beeps().size(), 3u);
    // Cell (79, 24) starts at byte 24 * 160 + 2 * 79 = 3998. Six cells end at 4010, and a seventh
    // ends at 4012, the number in the message.
    EXPECT_EQ(live_cells(1, 1, 24), "Error: Overflow 4012(3) ");
    EXPECT_EQ(window_char(3, 79, 24), 'A'); // the skipped call wrote nothing
}

TEST_F(window_test, clear_and_fill_cover_all_2005_cells) {
    ui::save_window(0);
    ui::clear_window_chars(0, 'z');
    ui::fill_window_attrs(0, 0x1F);
    const std::uint8_t* buffer = ui::window_buffer(0);
    // The buffer is five cells longer than the 2000 of an 80 by 25 screen, and both calls must
    // reach these too.
    for (std::size_t i = 0; i < ui::window_bytes; i += 2) {
        ASSERT_EQ(buffer[i], 'z');
        ASSERT_EQ(buffer[i + 1], 0x1F);
    }
}

TEST_F(window_test, texts_stop_at_a_line_feed_and_keep_or_set_attributes) {
    ui::save_window(0);
    ui::fill_window_attrs(0, 0x07);
    ui::put_text(0, 2, 3, "ab\ncd");
    EXPECT_EQ(window_chars(0, 2, 3, 3), std::string("ab") + '\0');
    EXPECT_EQ(window_attr(0, 2, 3), 0x07);
    // put_text above wrote characters and left 0x07 in place. This call sets the attribute too,
    // but just for its three cells, so column 5 keeps the old one.
    ui::put_text_attr(0, 2, 4, 0x4E, "hey");
    EXPECT_EQ(window_chars(0, 2, 4, 3), "hey");
    EXPECT_EQ(window_attr(0, 4, 4), 0x4E);
    EXPECT_EQ(window_attr(0, 5, 4), 0x07);
    ui::set_cell_attrs(0, 10, 5, 0x70, 3);
    EXPECT_EQ(window_attr(0, 12, 5), 0x70);
    EXPECT_EQ(window_attr(0, 13, 5), 0x07);
}

TEST_F(window_test, put_text_cells_expands_tabs_and_walks_line_by_line) {
    ui::save_window(0);
    ui::clear_window_chars(0, '#');
    const char text[] = "ab\tX\nfirst line that is too long\nlast";
    // The count 12 is a fixed number of cells: short text is filled up with zero characters and
    // long text is cut. The result points behind the line feed, ready for the next call.
    const char* next = ui::put_text_cells(0, 0, 0, 12, text);
    // "ab" then a tab at position 2 fills up to position 9.
    EXPECT_EQ(window_chars(0, 0, 0, 12),
              std::string("ab") + std::string(7, '\0') + "X" + std::string(2, '\0'));
    EXPECT_EQ(window_char(0, 12, 0), '#'); // exactly n cells
    // The line is longer than five cells; the rest up to the line feed is skipped, so the next
    // call starts at \"last\".
    next = ui::put_text_cells(0, 0, 1, 5, next);
    EXPECT_EQ(window_chars(0, 0, 1, 5), "first");
    EXPECT_STREQ(next, "last");
    next = ui::put_text_cells(0, 0, 2, 6, next);
    EXPECT_EQ(window_chars(0, 0, 2, 6), std::string("last") + std::string(2, '\0'));
    // Without a further line feed the pointer stops on the terminator, which tells a caller's loop
    // that the text is used up.
    EXPECT_EQ(*next, '\0');

    ui::put_text_cells(0, 0, 3, 20, "abc\tD");
    EXPECT_EQ(window_char(0, 9, 3), 'D'); // a tab at 3 continues at 9
    // A tab that already stands on a stop moves on to the next one and does not vanish.
    ui::put_text_cells(0, 0, 4, 20, "abcdefghi\tD");
    EXPECT_EQ(window_char(0, 17, 4), 'D'); // a tab at 9 continues at 17
}

TEST_F(window_test, hotkey_letters_stand_out_from_their_item) {
    struct row {
        std::uint8_t attr, hotkey, expected;
    };
    // The low four bits are the foreground and the high bits the background. When the item and the
    // hot-key colour share a foreground, as E in 0x2E and 0x0E, the letter would look like its
    // neighbours, so another foreground is taken.
    const row rows[] = {
        {0x2E, 0x0E, 0x21}, // same foreground on green: foreground 1
        {0x1F, 0x0E, 0x1E}, // background kept, hot-key foreground
        {0x3E, 0x0E, 0x32}, // same foreground elsewhere: foreground 2
    };
    ui::save_window(0);
    for (const row& r : rows) {
        ui::colours.attr_hotkey = r.hotkey;
        ui::put_hotkey_char(0, 1, 1, r.attr, 'K');
        EXPECT_EQ(window_char(0, 1, 1), 'K');
        EXPECT_EQ(window_attr(0, 1, 1), r.expected) << std::hex << int(r.attr);
    }
}

TEST_F(window_test, lines_frames_and_shadows) {
    ui::save_window(0);
    ui::clear_window_chars(0, ' ');
    ui::fill_window_attrs(0, 0x07);
    // The length 4 includes both end characters, which leaves two cells for the middle one.
    ui::draw_hline_attr(0, 10, 2, 0x1F, 4, 'a', 'b', 'c');
    EXPECT_EQ(window_chars(0, 10, 2, 5), "abbc ");
    EXPECT_EQ(window_attr(0, 13, 2), 0x1F);

    // The frame spans all 80 columns and takes its first and last row, both included.
    ui::draw_frame(0, 5, 8);
    EXPECT_EQ(window_char(0, 0, 5), 0xC9);
    EXPECT_EQ(window_char(0, 40, 5), 0xCD);
    EXPECT_EQ(window_char(0, 79, 5), 0xBB);
    EXPECT_EQ(window_char(0, 0, 6), 0xBA);
    EXPECT_EQ(window_char(0, 79, 7), 0xBA);
    EXPECT_EQ(window_char(0, 0, 8), 0xC8);
    EXPECT_EQ(window_char(0, 79, 8), 0xBC);

    ui::colours.attr_shadow = 0x01;
    // The shadow lies one cell right and down. Its bottom part is row 10 + 3 = 13, columns 21 to
    // 26, and its right part is column 20 + 6 = 26, rows 11 and 12. The corner cells (20, 13) and
    // (26, 10) stay unshaded.
    ui::draw_shadow(0, 20, 10, 6, 3); // box (20,10) 6 wide, 3 high
    EXPECT_EQ(window_attr(0, 20, 13), 0x07);
    EXPECT_EQ(window_attr(0, 21, 13), 0x01);
    EXPECT_EQ(window_attr(0, 26, 13), 0x01);
    EXPECT_EQ(window_attr(0, 27, 13), 0x07);
    EXPECT_EQ(window_attr(0, 26, 10), 0x07);
    EXPECT_EQ(window_attr(0, 26, 11), 0x01);
    EXPECT_EQ(window_attr(0, 26, 12), 0x01);

    // Removes the first shadow; otherwise its cells would satisfy the checks for the edge.
    ui::fill_window_attrs(0, 0x07);
    ui::draw_shadow_edge(0, 20, 10, 6, 3, false);
    EXPECT_EQ(window_attr(0, 26, 11), 0x01);
    EXPECT_EQ(window_attr(0, 26, 12), 0x01);
    EXPECT_EQ(window_attr(0, 26, 13), 0x07); // height - 1 rows only
    EXPECT_EQ(window_attr(0, 21, 13), 0x07);
    // With true, the row beneath the box is shaded as well as the right edge.
    ui::draw_shadow_edge(0, 20, 10, 6, 3, true);
    EXPECT_EQ(window_attr(0, 21, 13), 0x01);
}

TEST_F(window_test, scrolling_moves_rows_inside_the_columns_and_writes_the_new_one) {
    ui::save_window(0);
    ui::clear_window_chars(0, '.');
    ui::put_text(0, 0, 1, "r1r1r1");
    ui::put_text(0, 0, 2, "r2r2r2");
    ui::put_text(0, 0, 3, "r3r3r3");
    // The area is four columns from column 1, rows 1 to 3. Columns 0 and 5 stay put, so row 1
    // becomes r, then 2r2r from the row below, then its own 1. The three letters of the new text
    // leave one cell, which becomes zero.
    ui::scroll_up_put(0, 1, 1, 4, 3, "new");
    EXPECT_EQ(window_chars(0, 0, 1, 6), "r2r2r1");
    EXPECT_EQ(window_chars(0, 0, 2, 6), "r3r3r2");
    EXPECT_EQ(window_chars(0, 0, 3, 6), std::string("rnew") + '\0' + "3");
    // Works on the result of the upward scroll: rows 1 and 2 move down, and the row with the
    // earlier new text is overwritten.
    ui::scroll_down_put(0, 1, 1, 4, 3, "top");
    EXPECT_EQ(window_chars(0, 0, 1, 6), std::string("rtop") + '\0' + "1");
    EXPECT_EQ(window_chars(0, 0, 2, 6), "r2r2r2");
    EXPECT_EQ(window_chars(0, 0, 3, 6), "r3r3r3");
}

TEST_F(window_test, direct_screen_output) {
    // No window is saved here, since these calls write to the visible page at once.
    ui::screen_put_text(3, 2, "live");
    ui::screen_fill_chars(0, 3, '-', 4);
    EXPECT_EQ(live_cells(3, 2, 4), "live");
    EXPECT_EQ(live_cells(0, 3, 5), "---- ");
    ui::screen_put_text(78, 24, "overrun"); // stops at the end of the page
    EXPECT_EQ(live_cells(78, 24, 2), "ov");
}

TEST(centre_text, pads_on_the_left_only_or_stays_empty) {
    struct row {
        const char* text;
        int width;
        const char* expected;
    };
    // The left padding is half the spare width, rounded down: 7 - 2 = 5 gives two blanks. Text
    // wider than the field gives an empty string, not a cut one.
    const row rows[] = {
        {"abc", 8, "  abc"}, {"abc", 2, ""}, {"abc", 3, "abc"}, {"ab", 7, "  ab"}, {"", 4, "  "},
    };
    for (const row& r : rows) {
        char out[16];
        // The x filling exposes a missing terminator, also in the case where the result is empty.
        std::memset(out, 'x', sizeof out);
        ui::centre_text(r.text, out, r.width);
        EXPECT_STREQ(out, r.expected) << r.text << " in " << r.width;
    }
}

} // namespace
