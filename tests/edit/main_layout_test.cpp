// The picture of the main screen: frame, title rows, group line, headers and
// table lines.
#include "main_screen_fixture.hpp"

namespace main_screen_test {
namespace {

// Draws the main screen for several models and options and compares characters and attributes at
// fixed positions. Each test changes the image or the cursor position first, then sends Alt
// through run() and reads the resulting picture. Table line n is on screen row 7 + n, and
// displayed channel and group numbers are one higher than their indexes. Tests that never call
// place() rely on the positions reset by the fixture.
TEST_F(main_screen, frame_title_box_and_file_name) {
    run("Alt");
    EXPECT_EQ(screen.character(0, 1), 0xC9);
    EXPECT_EQ(screen.character(79, 1), 0xBB);
    EXPECT_EQ(screen.character(0, 3), 0xCC);
    EXPECT_EQ(screen.character(79, 3), 0xB9);
    EXPECT_EQ(screen.character(0, 23), 0xC8);
    EXPECT_EQ(screen.character(79, 12), 0xBA);
    // The title box ends at column 61 with its junctions above and below.
    EXPECT_EQ(cells(56, 2, 6), "\xBA File");
    EXPECT_EQ(screen.character(56, 1), 0xCB);
    EXPECT_EQ(screen.character(56, 3), 0xCA);
    EXPECT_EQ(trimmed(cells(62, 2, 17)), " : VORTAN.DAT");
    EXPECT_EQ(trimmed(cells(3, 2, 30)), "RM-500E");
}

TEST_F(main_screen, group_line_and_free_memory) {
    model::radio.image[0x2A] |= 0x01;
    add_channel(4, 0);
    place(4, 0, 0);
    run("Alt");
    EXPECT_EQ(cells(2, 4, 10), "GR : 5    ");
    EXPECT_EQ(cells(12, 4, 18), "   Name:[        ]");
    // A new channel leaves its group's flag bit erased (1).
    EXPECT_EQ(cells(32, 4, 16), "Group scan:[No ]");
    char memory[64];
    // The format gives 10 + 3 + 13 = 26 characters, which fill the 26 cells compared from column
    // 52.
    std::snprintf(memory, sizeof memory, "%10s : %-13s", core::message_text(384), "6096 bytes");
    EXPECT_EQ(cells(52, 4, 26), memory);
}

TEST_F(main_screen, group_line_of_a_wide_group_and_of_eight_channel_models) {
    use_multi_group(1);
    place(0, 0, 0);
    run("Alt");
    EXPECT_EQ(cells(2, 4, 23), "GR : 1    Wide group   ");
    // In a wide group the name field moves to column 32, where other groups show the scan flag.
    EXPECT_EQ(cells(32, 4, 9), "   Name:[");

    use_model(eight_channel_mobile);
    run("Alt");
    EXPECT_EQ(trimmed(cells(2, 4, 50)), "");
}

TEST_F(main_screen, column_headers_follow_the_model) {
    run("Alt");
    EXPECT_EQ(trimmed(cells(2, 5, 77)),
              "     CH      FREQ (MHz)          LV/MLV    CH                      ID");
    EXPECT_EQ(trimmed(cells(2, 6, 77)),
              "P H  No. Receive     Transmit  RX    TX    NAME       BW   PWR SCN TYPE");

    use_model(eight_channel_mobile);
    // This must follow use_model, which switches the ID layout on. The headers of absent columns
    // become blanks, so BW and PWR keep their places.
    set_id_layout(false);
    run("Alt");
    EXPECT_EQ(trimmed(cells(2, 5, 77)), "     CH      FREQ (MHz)          LV/MLV");
    EXPECT_EQ(trimmed(cells(2, 6, 77)),
              "P H  No. Receive     Transmit  RX    TX               BW   PWR");
}

TEST_F(main_screen, table_line_of_a_channel_with_its_marks) {
    add_channel(0, 2, "146.52000");
    // The header mark is in force while image 0x0020 holds 0x30.
    model::radio.image[model::header_mark_switch] = 0x30;
    model::radio.image[model::header_mark_group] = 0;
    model::radio.image[model::header_mark_channel] = 2;
    run("Alt");
    EXPECT_EQ(cells(2, 9, 4), "*   ");
    EXPECT_EQ(cells(7, 9, 3), "  3");
    EXPECT_EQ(cells(11, 9, 9), "146.52000");
    // add_channel enters only a frequency, so this name is supplied by the program from the
    // channel number: index 2 gives 3.
    EXPECT_EQ(cells(45, 9, 8), " CH   3 ");
    // Channel 1 does not exist, so its line is blank from the frequency column on.
    EXPECT_EQ(trimmed(cells(11, 8, 68)), "");
    // The cursor line's row number is highlighted.
    EXPECT_EQ(screen.attribute(7, 7), ui::colours.attr_select);
    EXPECT_EQ(screen.attribute(7, 9), ui::colours.attr_screen);
}

TEST_F(main_screen, eight_channel_table_numbers_only_eight_lines) {
    use_model(eight_channel_mobile);
    run("Alt");
    EXPECT_EQ(cells(7, 14, 3), "  8");
    // Eight channels end on row 14. Row 15 is the first line without a number and row 22 the last
    // line of the table.
    EXPECT_EQ(cells(7, 15, 3), "   ");
    EXPECT_EQ(cells(7, 22, 3), "   ");
}

TEST_F(main_screen, wide_group_numbers_stop_at_sixteen) {
    use_multi_group(1);
    place(0, 10, 2);
    run("Alt");
    EXPECT_EQ(cells(7, 7, 3), "  9");
    EXPECT_EQ(cells(7, 14, 3), " 16");
    EXPECT_EQ(cells(7, 15, 3), "   ");
}

} // namespace
} // namespace main_screen_test
