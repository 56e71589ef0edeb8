/*
 * Drives the file list dialog with scripted keys on a temporary drive A: and checks the rows, the
 * bar, the scroll marks and the results. The tests put files in root and queue keys with
 * screen.type before the call, because the dialog reads the script while it runs. Where the script
 * ends while the list still wants a key, run_until_waiting catches the exception, and the checks
 * read the screen as the user would see it. Where the keys close the list, the dialog is called
 * directly and its list_result is compared.
 */
#include "file_list_fixture.hpp"

namespace {

using file_screen::file_screen_test;

// The files are made out of order, so the order on the screen cannot come from their creation.
// A.SDT stands before B.DAT, which shows that the extension does not group the names, and the
// empty row 3 shows that D.TXT was left out.
TEST_F(file_screen_test, names_of_both_extensions_are_listed_in_byte_order) {
    make_data_file("B.DAT");
    make_data_file("A.SDT");
    make_data_file("C.DAT");
    std::ofstream(root / "D.TXT") << "not listed";
    run_until_waiting([] { files::file_list_dialog(files::list_kind::open); });
    EXPECT_EQ(list_name(0), "A.SDT");
    EXPECT_EQ(list_name(1), "B.DAT");
    EXPECT_EQ(list_name(2), "C.DAT");
    EXPECT_EQ(list_name(3), "");
    EXPECT_TRUE(list_row_selected(0));
    EXPECT_TRUE(screen.screen_contains("File List"));
}

// Every name offered saves back to the file it stands for: host names that
// are no name Save would write (a UTF-8 letter, a character the name field
// does not take) stay out, and so do the .BAK copies of previous versions.
TEST_F(file_screen_test, only_names_that_save_back_to_their_file_are_listed) {
    make_data_file("\xC3\xBC.dat"); // ü in UTF-8
    make_data_file("a`b.dat");
    make_data_file("B.DAT");
    make_data_file("B.BAK");
    make_data_file("c.sdt");
    ASSERT_TRUE(files::build_file_list());
    // Five files were made and two may remain. The assertion stops the test here on another count,
    // so the names below are read only from filled entries. The host name c.sdt comes back in
    // upper case.
    ASSERT_EQ(files::file_dialogs.count, 2);
    EXPECT_STREQ(files::file_dialogs.names[0].data(), "B.DAT");
    EXPECT_STREQ(files::file_dialogs.names[1].data(), "C.SDT");
}

TEST_F(file_screen_test, preview_shows_the_two_line_text_of_the_selected_file) {
    // The text is one run of two 32-character lines: FIRST LINE has 10 characters and 22 blanks
    // fill the line, so SECOND starts the second one.
    make_data_file("A.DAT", std::string("FIRST LINE") + std::string(22, ' ') + "SECOND");
    make_data_file("B.DAT");
    run_until_waiting([] { files::file_list_dialog(files::list_kind::open); });
    EXPECT_EQ(trimmed(cells(38, 20, 32)), "FIRST LINE");
    EXPECT_EQ(trimmed(cells(38, 21, 32)), "SECOND");
    for (const int row : {20, 21}) // the brackets as the two-line text editor draws them
        EXPECT_EQ(cells(37, row, 35), "[" + cells(38, row, 32) + "] ") << row;
    // The first dialog was left by an exception while it waited, so its windows are still up and
    // are released before the list opens again.
    ui::release_all_windows();
    screen.type("Down");
    run_until_waiting([] { files::file_list_dialog(files::list_kind::open); });
    // B.DAT was made without a text, so its text field holds 0xFF bytes, and the preview must show
    // them as blanks.
    EXPECT_EQ(trimmed(cells(38, 20, 32)), "");
    EXPECT_TRUE(list_row_selected(1));
}

// A key script with the page it must end on. The row counts within the ten visible names, so row
// and name together also fix how far the list has scrolled.
struct page_case {
    int files;
    const char* keys;
    int row;          // selected row on the screen
    const char* name; // selected name
    bool more_above, more_below;
};

class page_moves : public file_screen_test, public ::testing::WithParamInterface<page_case> {};

TEST_P(page_moves, select_the_name_and_row) {
    const page_case& c = GetParam();
    make_numbered_files(c.files);
    screen.type(c.keys);
    run_until_waiting([] { files::file_list_dialog(files::list_kind::open); });
    EXPECT_TRUE(list_row_selected(c.row));
    EXPECT_EQ(list_name(c.row), c.name);
    // The marks stand in column 73 beside the first and the last list row, which are screen rows 5
    // and 14.
    EXPECT_EQ(screen.character(73, 5), c.more_above ? 0x1E : ' ');
    EXPECT_EQ(screen.character(73, 14), c.more_below ? 0x1F : ' ');
}

// With 25 files, Down*12 puts the bar on F012 at row 9, so the page starts at F003; nine Up keys
// then walk the bar to row 0 without scrolling. End PgUp goes from F015-F024 to F005-F014 with the
// bar still at the bottom. A PgDn with less than a full page left stops on the last name, as F003
// of 4 files.
INSTANTIATE_TEST_SUITE_P(file_list, page_moves,
                         ::testing::Values(page_case{10, "PgDn", 9, "F009.DAT", false, false},
                                           page_case{25, "PgDn", 0, "F010.DAT", true, true},
                                           page_case{25, "PgDn PgDn", 9, "F024.DAT", true, false},
                                           page_case{25, "End PgUp", 9, "F014.DAT", true, true},
                                           page_case{25, "PgDn PgUp", 0, "F000.DAT", false, true},
                                           page_case{4, "PgDn", 3, "F003.DAT", false, false},
                                           page_case{25, "Down*12", 9, "F012.DAT", true, true},
                                           page_case{25, "Down*12 Up*9", 0, "F003.DAT", true, true},
                                           page_case{12, "End Home", 0, "F000.DAT", false, true},
                                           page_case{3, "Up Down*5", 2, "F002.DAT", false, false}));

TEST_F(file_screen_test, more_than_400_files_list_the_first_400) {
    make_numbered_files(405);
    // The five surplus files are no failure: the build still returns true with a full list.
    ASSERT_TRUE(files::build_file_list());
    EXPECT_EQ(files::file_dialogs.count, files::max_listed_files);
}

TEST_F(file_screen_test, an_empty_directory_shows_the_box_and_returns_no_files) {
    // This key answers the box. Without it the direct call would end in script_exhausted instead
    // of returning.
    screen.type("Enter");
    EXPECT_EQ(files::file_list_dialog(files::list_kind::open), files::list_result::no_files);
    EXPECT_EQ(beeps(), 2);
}

TEST_F(file_screen_test, esc_and_alt_leave_the_list) {
    make_data_file("A.DAT");
    screen.type("Esc");
    EXPECT_EQ(files::file_list_dialog(files::list_kind::open), files::list_result::escaped);
    // The first call has used up Esc, so Alt is queued for a second, fresh list of the same file.
    screen.type("Alt");
    EXPECT_EQ(files::file_list_dialog(files::list_kind::open), files::list_result::menu_left);
}

TEST_F(file_screen_test, deleting_the_last_but_one_file_closes_the_list) {
    make_data_file("A.DAT");
    make_data_file("B.DAT");
    // The bar starts on A.DAT, so Enter Y deletes it. One name is left and the call has to return
    // by itself: no key remains for a list that stayed open.
    screen.type("Enter Y");
    EXPECT_EQ(files::file_list_dialog(files::list_kind::remove), files::list_result::done);
    EXPECT_FALSE(exists("A.DAT"));
    EXPECT_TRUE(exists("B.DAT"));
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
}

TEST_F(file_screen_test, deleting_from_a_longer_list_shows_it_again_from_the_top) {
    make_data_file("A.DAT");
    make_data_file("B.DAT");
    make_data_file("C.DAT");
    // Down moves the bar to B.DAT on row 1. Two names are left after the deletion, so the list
    // waits again, with the bar back on row 0.
    screen.type("Down Enter Y");
    run_until_waiting([] { files::file_list_dialog(files::list_kind::remove); });
    EXPECT_FALSE(exists("B.DAT"));
    EXPECT_EQ(list_name(0), "A.DAT");
    EXPECT_EQ(list_name(1), "C.DAT");
    EXPECT_TRUE(list_row_selected(0));
}

TEST_F(file_screen_test, answering_no_keeps_the_file_and_the_list) {
    make_data_file("A.DAT");
    make_data_file("B.DAT");
    screen.type("Enter N");
    run_until_waiting([] { files::file_list_dialog(files::list_kind::remove); });
    EXPECT_TRUE(exists("A.DAT"));
    EXPECT_EQ(list_name(1), "B.DAT");
}

TEST_F(file_screen_test, open_loads_the_chosen_file_and_closes) {
    // make_data_file saves the image as it stands, so 0x42 has to be set before it. The 0x24
    // written afterwards makes sure that only a real load can bring 0x42 back.
    model::radio.image[model::frequency_table] = 0x42;
    make_data_file("A.DAT");
    model::radio.image[model::frequency_table] = 0x24;
    screen.type("Enter Y");
    EXPECT_EQ(files::file_list_dialog(files::list_kind::open), files::list_result::done);
    EXPECT_EQ(model::radio.image[model::frequency_table], 0x42);
    EXPECT_STREQ(core::program.data_file_name.data(), "A.DAT");
}

TEST_F(file_screen_test, picking_a_name_returns_it_without_a_question) {
    make_data_file("A.SDT");
    // A single Enter is queued, so a question after the choice would find no key and fail the
    // test.
    screen.type("Enter");
    EXPECT_EQ(files::file_list_dialog(files::list_kind::pick_name), files::list_result::done);
    EXPECT_STREQ(files::file_dialogs.selected_name.data(), "A.SDT");
}

} // namespace
