// Where a save goes, with the real program: the previous version kept as
// .BAK, a data file that is a symbolic link (and one that leads nowhere), a
// read-only data file, a folder under the file's name, a host name the file
// list cannot offer, and the temporary files that killed saves left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "bad_input_session.hpp"

namespace {

using namespace bad_input;

// The tests wait for these two texts on the screen, so a change to the program's wording has to be
// repeated here.
constexpr const char* read_only_text = "The file is read-only (access denied).";
constexpr const char* not_created_text = "The file cannot be created.";

// Sets the access and modification times 120 seconds back, past the one-minute age that the
// clean-up test depends on. A failed ASSERT leaves only this function, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void make_old(const fs::path& path) {
    const std::time_t when = std::time(nullptr) - 120;
    const timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

// An error box that a key closes, then the main screen titled `title`.
void expect_box_then_main_screen(session& s, const char* text, const char* title = "VORTAN.DAT") {
    // Enter is sent only once the box is up; sent earlier, the key could go to the screen before
    // it.
    ASSERT_TRUE(s.term().wait_for_text(text)) << s.term().screen_text();
    s.term().send_key("Enter");
    // The title is part of the check, so a failed save that also changed the current file name
    // would be caught.
    ASSERT_TRUE(s.term().wait_until([&] { return s.on_main_screen(title); }))
        << s.term().screen_text();
}

TEST(save_paths, an_overwrite_keeps_the_previous_version_as_bak_and_the_list_hides_it) {
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    const fs::path backup = s.data_directory() / "VORTAN.BAK";
    EXPECT_FALSE(fs::exists(backup)) << "the first save has no previous version";
    // Read before the second save: that save replaces the file, and afterwards these bytes can be
    // found only in the backup.
    const bytes first = read_bytes(s.saved_file());

    ASSERT_NO_FATAL_FAILURE(s.save_with_save_key(s.saved_file()));
    // The backup must be the old file byte for byte, save time included, while the new file has
    // its own save time and is compared without it. EXPECT_TRUE on == keeps a failure from
    // printing both whole files.
    EXPECT_TRUE(read_bytes(backup) == first);
    EXPECT_TRUE(without_save_time(read_bytes(s.saved_file())) == s.reference());

    ASSERT_NO_FATAL_FAILURE(s.open_directory());
    ASSERT_TRUE(s.term().wait_for_text("File List")) << s.term().screen_text();
    // The data file's row is checked first, because the absence of VORTAN.BAK means something only
    // when the list has its entries on the screen.
    EXPECT_TRUE(s.row_has(5, "VORTAN.DAT")) << s.term().screen_text();
    EXPECT_FALSE(s.term().screen_contains("VORTAN.BAK")) << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(s.back_to_main_screen());
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

TEST(save_paths, saving_through_a_link_keeps_the_link_and_writes_its_target) {
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    const fs::path elsewhere = s.drive_a() / "ELSEWHERE";
    fs::create_directories(elsewhere);
    s.give_to_nobody(elsewhere);
    const fs::path target = elsewhere / "TARGET.DAT";
    // A pattern no real save would produce, so finding it later in VORTAN.BAK proves that the old
    // contents of the target were backed up.
    write_bytes(target, bytes(100, 0x55));
    s.give_to_nobody(target);
    // create_symlink fails when the name exists, so the regular file has to go first.
    fs::remove(s.saved_file());
    // A relative link is resolved from the folder that holds it, so two steps up from the data
    // folder must arrive at drive_a().
    fs::create_symlink("../../ELSEWHERE/TARGET.DAT", s.saved_file());

    ASSERT_NO_FATAL_FAILURE(s.save_with_save_key(s.saved_file()));
    // is_symlink does not follow the link. A save that renamed its new file over this name would
    // leave a regular file here and fail.
    EXPECT_TRUE(fs::is_symlink(s.saved_file()));
    EXPECT_EQ(fs::read_symlink(s.saved_file()), "../../ELSEWHERE/TARGET.DAT");
    EXPECT_TRUE(without_save_time(read_bytes(target)) == s.reference());
    // The backup belongs beside the link, under the link's name, although the old bytes came from
    // the target's folder.
    EXPECT_TRUE(read_bytes(s.data_directory() / "VORTAN.BAK") == bytes(100, 0x55));
    // The one entry is TARGET.DAT; a leftover temporary file or a backup written here would make
    // it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1)
        << "no temporary file is left beside the target";

    // A link that leads nowhere: the box, and nothing is created.
    fs::remove(s.saved_file());
    // The remove() before this takes away the link itself, not TARGET.DAT.
    fs::create_symlink("../../ELSEWHERE/MISSING.DAT", s.saved_file());
    s.term().send_key("F4");
    ASSERT_TRUE(s.term().wait_for_text("Save file")) << s.term().screen_text();
    s.term().type("Y");
    ASSERT_NO_FATAL_FAILURE(expect_box_then_main_screen(s, not_created_text));
    EXPECT_FALSE(fs::exists(elsewhere / "MISSING.DAT"));
    // is_symlink is true even for a link without a target, where exists() would follow it and
    // report false.
    EXPECT_TRUE(fs::is_symlink(s.saved_file()));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

TEST(save_paths, a_read_only_data_file_is_neither_saved_over_nor_deleted) {
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    const bytes saved = read_bytes(s.saved_file());
    // Only the file loses its write permission. Renaming over it or unlinking it depends on the
    // folder's permissions, so the refusals below have to come from the program and not from the
    // system.
    ASSERT_EQ(::chmod(s.saved_file().c_str(), 0444), 0);

    s.term().send_key("F4");
    ASSERT_TRUE(s.term().wait_for_text("This file already exists!")) << s.term().screen_text();
    s.term().type("Y");
    ASSERT_NO_FATAL_FAILURE(expect_box_then_main_screen(s, read_only_text));

    // The second way to lose the file: delete it through the menu, accept the directory, pick the
    // entry in the list and confirm with Y.
    ASSERT_NO_FATAL_FAILURE(s.file_menu_item("D"));
    ASSERT_TRUE(s.term().wait_for_text("Directory :")) << s.term().screen_text();
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_for_text("File List")) << s.term().screen_text();
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_for_text("VORTAN.DAT")) << s.term().screen_text();
    s.term().type("Y");
    ASSERT_TRUE(s.term().wait_for_text(read_only_text)) << s.term().screen_text();
    s.term().send_key("Enter");
    // Both conditions are needed, since the list's title could still be visible around the open
    // box.
    ASSERT_TRUE(s.term().wait_until([&] {
        return s.term().screen_contains("File List") && !s.term().screen_contains(read_only_text);
    })) << "the list stays\n"
        << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(s.back_to_main_screen());

    EXPECT_TRUE(read_bytes(s.saved_file()) == saved);
    // A refused save must stop before it sets the previous version aside, so there is no backup
    // either.
    EXPECT_FALSE(fs::exists(s.data_directory() / "VORTAN.BAK"));
    ASSERT_EQ(::chmod(s.saved_file().c_str(), 0644), 0);
    ASSERT_NO_FATAL_FAILURE(s.expect_image_unchanged(s.saved_file()));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

TEST(save_paths, a_folder_under_the_name_is_a_file_that_cannot_be_created) {
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    const fs::path taken = s.data_directory() / "DIR.DAT";
    fs::create_directories(taken);
    s.give_to_nobody(taken);

    // Save as DIR: the box, then the name prompt for another name.
    ASSERT_NO_FATAL_FAILURE(s.file_menu_item("W"));
    ASSERT_TRUE(s.term().wait_for_text("Directory :")) << s.term().screen_text();
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_for_text("Save file :")) << s.term().screen_text();
    s.term().type("DIR");
    s.term().send_key("Enter");
    // The program adds .DAT to the typed name, which makes it match the folder. Waiting for the
    // full name also shows that Enter was handled; a Y typed too early could end up in the name.
    ASSERT_TRUE(s.term().wait_for_text("Save file : DIR.DAT")) << s.term().screen_text();
    s.term().type("Y");
    ASSERT_TRUE(s.term().wait_for_text(not_created_text)) << s.term().screen_text();
    s.term().send_key("Enter");
    // The prompt's text was there before the box too, so the box must also be gone.
    ASSERT_TRUE(s.term().wait_until([&] {
        return !s.term().screen_contains(not_created_text) &&
               s.term().screen_contains("Save file :");
    })) << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(s.back_to_main_screen());

    // F4 under a name that became a folder since it was saved.
    fs::remove_all(taken);
    // With the folder removed the same name can be saved, which makes DIR.DAT the current file
    // that F4 writes to.
    ASSERT_NO_FATAL_FAILURE(s.file_menu_item("W"));
    ASSERT_TRUE(s.term().wait_for_text("Directory :")) << s.term().screen_text();
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_for_text("Save file :")) << s.term().screen_text();
    s.term().type("DIR");
    s.term().send_key("Enter");
    ASSERT_TRUE(s.term().wait_for_text("Save file : DIR.DAT")) << s.term().screen_text();
    s.term().type("Y");
    ASSERT_TRUE(s.term().wait_until([&] { return s.on_main_screen("DIR.DAT"); }))
        << s.term().screen_text();
    // By now the name is a regular file, and create_directories does not replace one, so it is
    // removed first.
    fs::remove(taken);
    fs::create_directories(taken);
    s.give_to_nobody(taken);
    s.term().send_key("F4");
    ASSERT_TRUE(s.term().wait_for_text("Save file : DIR.DAT")) << s.term().screen_text();
    s.term().type("Y");
    // The title is still DIR.DAT: the failed save does not make the program forget its current
    // file.
    ASSERT_NO_FATAL_FAILURE(expect_box_then_main_screen(s, not_created_text, "DIR.DAT"));
    EXPECT_TRUE(fs::is_directory(taken));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

TEST(save_paths, a_host_name_that_saves_elsewhere_is_not_listed) {
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    const fs::path foreign = s.data_directory() / "\xC3\xBC.dat"; // ü
    // A copy of a real save, so that only the name can keep it off the list.
    write_bytes(foreign, read_bytes(s.saved_file()));
    s.give_to_nobody(foreign);

    ASSERT_NO_FATAL_FAILURE(s.open_directory());
    ASSERT_TRUE(s.term().wait_for_text("File List")) << s.term().screen_text();
    EXPECT_TRUE(s.row_has(5, "VORTAN.DAT")) << s.term().screen_text();
    // Row 6 follows the row of VORTAN.DAT, so a second listed data file would show there.
    EXPECT_FALSE(s.row_has(6, ".DAT")) << s.term().screen_text();
    // The two UTF-8 bytes of the name, C3 and BC, are these box characters in code page 437; they
    // would appear if the raw bytes were listed.
    EXPECT_FALSE(s.term().screen_contains("\u251C\u255D")) << s.term().screen_text(); // ├╝
    ASSERT_NO_FATAL_FAILURE(s.back_to_main_screen());
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

// Temporary files of killed saves, in the start folder and the data folder:
// the program removes those of its user that are over a minute old and that
// no running save holds, at its start and before each save; nothing else.
TEST(save_paths, temporary_files_of_killed_saves_are_removed_and_nothing_else) {
    session s;
    const fs::path data = s.data_directory();
    const fs::path left_in_start_folder = s.home() / ".vortan-Kill01";
    const fs::path left_in_data_folder = data / ".vortan-Kill02";
    const fs::path held = data / ".vortan-Held01";
    const fs::path fresh = data / ".vortan-Young1";
    // Old and not locked, like the files to be removed, so only its name protects it: nine
    // characters follow the dash, where the others have six.
    const fs::path other = data / ".vortan-notes.txt";
    for (const fs::path& path : {left_in_start_folder, left_in_data_folder, held, fresh, other})
        write_bytes(path, bytes(35276, 0));
    // Done after the writing, which sets the time to now. The fresh file is left out and must
    // still be under a minute old at both clean-ups, so the test has to reach its save within that
    // time.
    for (const fs::path& path : {left_in_start_folder, left_in_data_folder, held, other})
        ASSERT_NO_FATAL_FAILURE(make_old(path));
    // A running instance holds the temporary file it writes.
    const int lock = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    // flock accepts a read-only descriptor. The lock belongs to this open file, so it conflicts
    // with one the program requests through its own descriptor, and lasts until the close below.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    ASSERT_NO_FATAL_FAILURE(s.start());
    EXPECT_FALSE(fs::exists(left_in_start_folder));
    EXPECT_FALSE(fs::exists(left_in_data_folder));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other));

    // Before a save: one left since the start, and the held one once released.
    const fs::path left_later = data / ".vortan-Kill03";
    // The size differs from that of the earlier files, so removal cannot depend on it.
    write_bytes(left_later, bytes(100, 0));
    s.give_to_nobody(left_later);
    ASSERT_NO_FATAL_FAILURE(make_old(left_later));
    ::close(lock);
    // The close has dropped the lock, so the held file now meets every condition for removal. The
    // clean-up at the start is long over, which leaves this save as the one that removes both
    // files.
    ASSERT_NO_FATAL_FAILURE(s.save_with_save_key(s.saved_file()));
    EXPECT_FALSE(fs::exists(left_later));
    EXPECT_FALSE(fs::exists(held));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

} // namespace
