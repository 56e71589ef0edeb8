// Unusable places and a terminal that changes size, with the real program:
// a directory where a data file is expected, a data directory that cannot be
// written, a drive that is not mapped, a disk with too little free space, and
// a resize to 60 x 20 and back while a dialog is open. Each gets its box, the
// image in memory stays as it was, and the program goes on working.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "bad_input_session.hpp"

namespace {

using namespace bad_input;

TEST(bad_input_places, a_directory_named_like_a_data_file_is_not_listed) {
    session s;
    fs::create_directories(s.data_directory() / "A.DAT");
    fs::create_directories(s.drive_a() / "EMPTY" / "X.DAT");
    ASSERT_NO_FATAL_FAILURE(s.start());

    ASSERT_NO_FATAL_FAILURE(s.open_directory());
    ASSERT_TRUE(s.term().wait_for_text("File List")) << s.term().screen_text();
    EXPECT_TRUE(s.row_has(5, "VORTAN.DAT")) << s.term().screen_text();
    EXPECT_FALSE(s.term().screen_contains("A.DAT ")) << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(s.back_to_main_screen());

    // Only a directory X.DAT there: no files, and back to the prompt.
    ASSERT_NO_FATAL_FAILURE(s.open_directory("A:\\EMPTY"));
    ASSERT_TRUE(s.term().wait_for_text("File not found.")) << s.term().screen_text();
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_until([&] {
        return !s.term().screen_contains("File not found.") &&
               s.term().row_text(5).find("Directory : A:\\EMPTY ") != std::string::npos;
    })) << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(s.back_to_main_screen());
    ASSERT_NO_FATAL_FAILURE(s.expect_image_unchanged(s.drive_a() / "EMPTY" / "VORTAN.DAT"));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

TEST(bad_input_places, a_read_only_data_directory_refuses_the_save_and_keeps_the_file) {
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    const bytes saved = read_bytes(s.saved_file());
    fs::permissions(s.data_directory(), fs::perms::owner_write | fs::perms::group_write,
                    fs::perm_options::remove);

    s.term().send_key("F4");
    ASSERT_TRUE(s.term().wait_for_text("This file already exists!")) << s.term().screen_text();
    s.term().type("Y");
    ASSERT_TRUE(s.term().wait_for_text("Disk is write-protected.")) << s.term().screen_text();
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_until([&] { return s.on_main_screen(); })) << s.term().screen_text();
    EXPECT_TRUE(read_bytes(s.saved_file()) == saved) << "the previous file is whole";
    EXPECT_EQ(std::distance(fs::directory_iterator(s.data_directory()), fs::directory_iterator()),
              1)
        << "no temporary file is left beside it";

    // Opening from a read-only directory still works.
    ASSERT_NO_FATAL_FAILURE(s.open_first_listed_file("VORTAN.DAT"));
    ASSERT_TRUE(s.term().wait_until([&] { return s.on_main_screen(); })) << s.term().screen_text();

    fs::permissions(s.data_directory(), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_NO_FATAL_FAILURE(s.expect_image_unchanged(s.saved_file()));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

TEST(bad_input_places, an_unmapped_drive_is_reported_and_the_prompt_stays) {
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start({{"VORTAN_DRIVE_D", ""}}));
    ASSERT_NO_FATAL_FAILURE(s.open_directory("D:\\DATA"));
    ASSERT_TRUE(s.term().wait_for_text("Disk not ready or faulty.")) << s.term().screen_text();
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_until([&] {
        return !s.term().screen_contains("Disk not ready") &&
               s.term().row_text(5).find("Directory : D:\\DATA ") != std::string::npos;
    })) << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(s.back_to_main_screen());
    ASSERT_NO_FATAL_FAILURE(s.expect_image_unchanged(s.saved_file()));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

TEST(bad_input_places, too_little_free_space_refuses_a_new_file) {
    session s;
    // An existing file is replaced without the free-space check; a new one
    // needs 16700 bytes.
    write_bytes(s.saved_file(), bytes(10, 0));
    ASSERT_NO_FATAL_FAILURE(s.start({{"VORTAN_FREE_BYTES", "16000"}}));

    ASSERT_NO_FATAL_FAILURE(s.file_menu_item("W"));
    ASSERT_TRUE(s.term().wait_for_text("Directory :")) << s.term().screen_text();
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_for_text("Save file :")) << s.term().screen_text();
    s.term().type("NEW");
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_for_text("Disk full or write-protected.")) << s.term().screen_text();
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_until([&] {
        return !s.term().screen_contains("Disk full") && s.term().screen_contains("Save file :");
    })) << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(s.back_to_main_screen());
    EXPECT_FALSE(fs::exists(s.data_directory() / "NEW.DAT"));
    ASSERT_NO_FATAL_FAILURE(s.expect_image_unchanged(s.saved_file()));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

// 60 x 20 is too small: the notice, then the dialog again as it was.
void shrink_and_restore(session& s, const char* dialog_text) {
    s.term().resize(60, 20);
    ASSERT_TRUE(s.term().wait_for_text("The terminal is too small")) << s.term().screen_text();
    s.term().send_key("Down"); // keys while it is too small must do no harm
    s.term().resize(80, 25);
    ASSERT_TRUE(s.term().wait_until([&] {
        return s.term().screen_contains(dialog_text) &&
               !s.term().screen_contains("The terminal is too small");
    })) << s.term().screen_text();
}

TEST(bad_input_places, a_resize_to_60_by_20_and_back_keeps_the_open_dialog) {
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start());

    ASSERT_NO_FATAL_FAILURE(s.open_directory());
    ASSERT_TRUE(s.term().wait_for_text("File List")) << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(shrink_and_restore(s, "File List"));
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_for_text("Open file : VORTAN.DAT")) << s.term().screen_text();
    s.term().type("N");
    ASSERT_NO_FATAL_FAILURE(s.back_to_main_screen());

    s.term().send_key("F3");
    ASSERT_TRUE(s.term().wait_for_text("[ Yes ]")) << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(shrink_and_restore(s, "[ Yes ]"));
    s.term().type("N");
    ASSERT_TRUE(s.term().wait_until([&] { return s.on_main_screen(); })) << s.term().screen_text();

    ASSERT_NO_FATAL_FAILURE(s.expect_image_unchanged(s.saved_file()));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

} // namespace
