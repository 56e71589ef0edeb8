// The full-image view: layout, cursor moves at the ends of the image,
// scrolling and paging, the scroll markers, and leaving.
#include <string>

#include "memory_map_fixture.hpp"

namespace memmap_test {
namespace {

// With no keys the view draws once and waits. A row label is the address without its last digit,
// so 16 rows run from 000_ on row 21 up to 00F_ on row 6.
TEST_F(memory_map, opens_on_address_zero_with_the_lowest_row_at_the_bottom) {
    run_full("");
    EXPECT_EQ(cells(11, bottom_dump_row, 54),
              "000_ \xB3 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
    EXPECT_EQ(cells(11, top_dump_row, 9), "00F_ \xB3 F0");
    EXPECT_EQ(cursor_address(), "[0000]");
    EXPECT_EQ(value_attr(0, bottom_dump_row), input_colour);
    EXPECT_EQ(value_attr(1, bottom_dump_row), dialog_colour);
    EXPECT_NE(screen.row_text(2).find("Memory map"), std::string::npos);
    // Skipping 9 cells from column 9 gives column 18, where byte column 0 starts; 16 headings of
    // two characters with 15 gaps make 47.
    EXPECT_EQ(cells(9, 4, 60).substr(9, 47), "_0 _1 _2 _3 _4 _5 _6 _7 _8 _9 _A _B _C _D _E _F");
    // The key line of the pair (13, 0).
    EXPECT_EQ(screen.row_text(24).substr(0, 11), "Cursor:Move");
    EXPECT_NE(screen.row_text(24).find("Esc:Back"), std::string::npos);
}

// Sixty columns from 9 end at 68, and the frame runs from row 1 to row 22. The shadow therefore
// lies in column 69 and on row 23.
TEST_F(memory_map, frame_spans_sixty_columns_from_column_nine_with_a_shadow) {
    run_full("");
    EXPECT_EQ(screen.character(9, 1), 0xC9);
    EXPECT_EQ(screen.character(68, 1), 0xBB);
    EXPECT_EQ(screen.character(16, 5), 0xC2); // the divider starts under the header
    EXPECT_EQ(screen.character(16, 12), 0xB3);
    EXPECT_EQ(screen.character(16, 22), 0xCF);
    EXPECT_EQ(screen.character(9, 22), 0xC8);
    EXPECT_EQ(screen.attribute(9, 22), dialog_colour);
    EXPECT_EQ(screen.attribute(69, 10), ui::colours.attr_shadow);
    EXPECT_EQ(screen.attribute(30, 23), ui::colours.attr_shadow);
}

struct cursor_case {
    const char* name;
    const char* script;
    const char* address;
};

class cursor_moves : public memory_map, public ::testing::WithParamInterface<cursor_case> {};

TEST_P(cursor_moves, stay_inside_the_image) {
    run_full(GetParam().script);
    EXPECT_EQ(cursor_address(), GetParam().address);
}

// Paging goes to the start of a 256-byte page and drops the column: from 0005 PgUp gives 0100, and
// from 0307 PgDn gives 0200. Moves that would pass an end do nothing: Up from 7FFC would need
// 800C, and PgDn from 0009 does not even go to 0000.
INSTANTIATE_TEST_SUITE_P(
    memmap, cursor_moves,
    ::testing::Values(
        cursor_case{"up_from_zero", "Up", "[0010]"},
        cursor_case{"down_below_sixteen_stays", "Right*5 Down", "[0005]"},
        cursor_case{"left_at_zero_stays", "Left", "[0000]"},
        cursor_case{"enter_moves_right", "Enter Enter", "[0002]"},
        cursor_case{"right_at_the_end_stays", "End Right", "[7FFF]"},
        cursor_case{"enter_at_the_end_stays", "End Enter", "[7FFF]"},
        cursor_case{"up_on_the_top_row_stays", "End Left*3 Up", "[7FFC]"},
        cursor_case{"page_up_on_the_last_page_does_nothing", "End Left PgUp", "[7FFE]"},
        cursor_case{"page_up_goes_to_the_next_page_start", "Right*5 PgUp", "[0100]"},
        cursor_case{"page_down_goes_to_the_previous_page_start", "PgUp*3 Right*7 PgDn", "[0200]"},
        cursor_case{"page_down_on_the_first_page_stays", "Right*9 PgDn", "[0009]"},
        cursor_case{"home", "PgUp*4 Home", "[0000]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fifteen moves reach the top row, 00F_; the sixteenth scrolls, so the rows shown become 001_ to
// 010_.
TEST_F(memory_map, moving_up_past_the_top_row_scrolls_one_row_in_at_the_top) {
    run_full("Up*16");
    EXPECT_EQ(cursor_address(), "[0100]");
    EXPECT_EQ(cells(11, top_dump_row, 9), "010_ \xB3 00");
    EXPECT_EQ(cells(11, bottom_dump_row, 9), "001_ \xB3 10");
    EXPECT_EQ(value_attr(0, top_dump_row), input_colour);
}

// After Up*17 the rows shown are 002_ to 011_. Fifteen moves down reach the bottom row and the
// last two scroll 001_ and 000_ back in.
TEST_F(memory_map, moving_down_past_the_bottom_row_scrolls_one_row_in_at_the_bottom) {
    run_full("Up*17 Down*17");
    EXPECT_EQ(cursor_address(), "[0000]");
    EXPECT_EQ(cells(11, bottom_dump_row, 9), "000_ \xB3 00");
    EXPECT_EQ(cells(11, top_dump_row, 9), "00F_ \xB3 F0");
    // The row scrolled in again is whole, not a copy of its neighbour.
    EXPECT_EQ(cells(11, bottom_dump_row, 54),
              "000_ \xB3 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
}

// The new page start 0100 lies on the top row, above the 15 rows before it. Column 5 of the bottom
// row, where the cursor stood, must have lost its input colour.
TEST_F(memory_map, page_up_redraws_with_the_cursor_row_at_the_top) {
    run_full("Right*5 PgUp");
    EXPECT_EQ(cells(11, top_dump_row, 9), "010_ \xB3 00");
    EXPECT_EQ(cells(11, bottom_dump_row, 9), "001_ \xB3 10");
    EXPECT_EQ(value_attr(0, top_dump_row), input_colour);
    EXPECT_EQ(value_attr(5, bottom_dump_row), dialog_colour);
}

TEST_F(memory_map, end_shows_the_last_256_bytes) {
    run_full("End");
    EXPECT_EQ(cells(11, top_dump_row, 9), "7FF_ \xB3 F0");
    EXPECT_EQ(cells(11, bottom_dump_row, 9), "7F0_ \xB3 00");
    EXPECT_EQ(value_at(15, top_dump_row), "FF");
    EXPECT_EQ(value_attr(15, top_dump_row), input_colour);
}

// The two windows, 7F0_ to 7FF_ and 000_ to 00F_, share no row, so a row left undrawn would show
// an old label.
TEST_F(memory_map, a_jump_from_the_end_to_the_start_redraws_every_row) {
    run_full("End Home");
    for (int row = 0; row < 16; ++row) {
        char label[8];
        std::snprintf(label, sizeof label, "%03X_", row);
        EXPECT_EQ(cells(11, bottom_dump_row - row, 4), label);
    }
}

// The expected characters in column 67, just inside the right frame: 1E is the up arrowhead, 1F
// the down arrowhead, and a space means nothing more lies that way.
struct marker_case {
    const char* name;
    const char* script;
    std::uint8_t top;
    std::uint8_t bottom;
};

class scroll_markers : public memory_map, public ::testing::WithParamInterface<marker_case> {};

TEST_P(scroll_markers, show_where_more_of_the_image_lies) {
    run_full(GetParam().script);
    EXPECT_EQ(screen.character(67, top_dump_row), GetParam().top);
    EXPECT_EQ(screen.character(67, bottom_dump_row), GetParam().bottom);
}

// The markers follow the rows shown, not the cursor. After End, fifteen moves down only reach the
// bottom row, 7F0_, and the top marker stays blank; the sixteenth scrolls 7FF_ out of view and
// brings it back.
INSTANTIATE_TEST_SUITE_P(
    memmap, scroll_markers,
    ::testing::Values(marker_case{"at_the_start", "", 0x1E, ' '},
                      marker_case{"first_row_after_scrolling_back", "Up*16 Down*16", 0x1E, ' '},
                      marker_case{"in_the_middle", "PgUp*3", 0x1E, 0x1F},
                      marker_case{"on_the_last_page", "End", ' ', 0x1F},
                      marker_case{"last_page_cursor_low", "End Down*15", ' ', 0x1F},
                      marker_case{"below_the_last_page", "End Down*16", 0x1E, 0x1F}),
    [](const auto& info) { return std::string(info.param.name); });

// Video memory is read directly, because a closing view does not wait again and the backend would
// still hold the open view.
TEST_F(memory_map, esc_and_alt_leave_with_their_command_and_restore_the_screen) {
    screen.clear_script();
    EXPECT_EQ(run_full("Up Esc"), ui::command::escape);
    EXPECT_EQ(video_char(11, bottom_dump_row), 0);
    EXPECT_EQ(run_full("Alt"), ui::command::alt_alone);
    EXPECT_EQ(video_char(9, 1), 0);
    for (int w = 0; w < ui::window_count; ++w) EXPECT_FALSE(ui::window_holds_snapshot(w)) << w;
}

// The static pointer lets the lambda count calls without a capture, so it still converts to a
// plain function pointer. SetUp clears the hook before the next test.
TEST_F(memory_map, a_global_function_keeps_the_view_and_its_cursor) {
    int help_calls = 0;
    static int* calls = nullptr;
    calls = &help_calls;
    ui::global_hooks.help_viewer = [] { ++*calls; };
    run_full("Up Right F1");
    EXPECT_EQ(help_calls, 1);
    EXPECT_EQ(cursor_address(), "[0011]");
    EXPECT_EQ(value_attr(1, bottom_dump_row - 1), input_colour);
}

} // namespace
} // namespace memmap_test
