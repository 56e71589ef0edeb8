/*
 * Checks the directory, file and free-space tests of the ui against temporary directories mapped
 * as DOS drives. Each call returns a code, and failures that need the user's attention also open a
 * box that waits for a key, so the key must be queued in the script before the call. The latching
 * critical error handler is installed for the length of each test, which lets a missing drive come
 * back as a code and a message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "box_screen_fixture.hpp"
#include "platform/dos.hpp"
#include "support/critical_error_latch.hpp"
#include "ui/disk_checks.hpp"

namespace {

namespace fs = std::filesystem;

using support::latch_critical_error;

// Drive A is a temporary directory holding VORTAN.DAT in its root and in
// VORTAN\; B is unmapped unless a test maps it.
class disk_test : public ui_test::screen_test {
  protected:
    // The process id and the test name go into the directory name, so tests running side by side
    // do not share files. The names below "vortan" are in lower case on disk while most checks ask
    // in upper case, so the lookup has to match without regard to case.
    void SetUp() override {
        screen_test::SetUp();
        root = fs::temp_directory_path() /
               ("vortan_disk_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "A" / "vortan");
        fs::create_directories(root / "B");
        std::ofstream(root / "A" / "VORTAN.DAT") << "x";
        std::ofstream(root / "A" / "vortan" / "vortan.dat") << "x";
        platform::unmap_all_drives();
        platform::map_drive('A', (root / "A").string());
        previous_handler = platform::set_critical_error_handler(latch_critical_error);
    }
    // Undoes the process-wide settings (handler, drive map and environment variable) so that they
    // do not reach the next test, then deletes the tree.
    void TearDown() override {
        platform::set_critical_error_handler(previous_handler);
        platform::unmap_all_drives();
        unsetenv("VORTAN_FREE_BYTES");
        fs::remove_all(root);
        screen_test::TearDown();
    }
    // The default Enter closes the error box. Tests that expect no box pass an empty script, so no
    // key is queued for a box.
    int check(const char* directory, const char* file, const std::string& keys = "Enter") {
        screen.type(keys);
        return ui::check_directory_file(directory, file);
    }
    bool path_error_shown() const {
        return live_cells(21, 11, 46).find("Wrong directory") != std::string::npos;
    }

    fs::path root;
    platform::critical_error_handler previous_handler = nullptr;
};

TEST_F(disk_test, file_in_the_root_or_a_directory_of_drive_a) {
    EXPECT_EQ(check("A:", "VORTAN.DAT", ""), 0);
    EXPECT_EQ(check("a:\\", "vortan.dat", ""), 0);
    EXPECT_EQ(check("A:\\VORTAN\\", "VORTAN.DAT", ""), 0);
    EXPECT_EQ(check("A:\\VORTAN", "VORTAN.DAT", ""), 0);
    // The directory text ends at the first space.
    EXPECT_EQ(check("A:\\VORTAN some words after a space", "VORTAN.DAT", ""), 0);
    // A null file name checks the directory alone.
    EXPECT_EQ(check("A:\\VORTAN", nullptr, ""), 0);
    // A missing file gives 1 and no box, unlike an unusable directory, which gives a negative
    // code.
    EXPECT_EQ(check("A:\\VORTAN", "MISSING.DAT", ""), 1);
    EXPECT_TRUE(screen.beeps().empty());
}

TEST_F(disk_test, unusable_directory_texts_show_the_path_error) {
    struct bad_case {
        const char* directory;
        int code;
    };
    // -1 means the text does not start with a letter and a colon, -2 that drive B is unmapped, and
    // -3 that the directory does not exist.
    const bad_case cases[] = {
        {"X", -1}, {"", -1}, {"AB\\DATA", -1}, {"B:\\DATA", -2}, {"A:\\NOWHERE", -3},
    };
    for (const bad_case& c : cases) {
        EXPECT_EQ(check(c.directory, "VORTAN.DAT"), c.code) << c.directory;
        EXPECT_TRUE(path_error_shown()) << c.directory;
        EXPECT_EQ(screen.pending_events(), 0u) << "the box waits for a key";
        // Blanks the message row, or the next case would find the text of this one.
        put_on_screen(21, 11, std::string(46, ' '));
    }
}

TEST_F(disk_test, drive_b_is_usable_with_two_diskette_drives) {
    EXPECT_FALSE(ui::has_two_diskette_drives());
    platform::map_drive('B', (root / "B").string());
    EXPECT_TRUE(ui::has_two_diskette_drives());
    // The mapped drive B is empty, so the result is now "file missing" rather than -2.
    EXPECT_EQ(check("B:", "VORTAN.DAT", ""), 1);
}

TEST_F(disk_test, a_drive_that_is_not_there_reports_its_critical_error) {
    // The code is the same as for a missing directory; the message and the critical error value
    // tell the two apart.
    EXPECT_EQ(check("Q:\\DATA", "VORTAN.DAT"), -3);
    EXPECT_NE(live_cells(21, 12, 44).find("Drive not ready"), std::string::npos);
    EXPECT_EQ(core::program.critical_error, 2);
}

TEST_F(disk_test, free_space_is_compared_with_the_request) {
    setenv("VORTAN_FREE_BYTES", "30000", 1);
    // A request equal to the free space still fits.
    EXPECT_EQ(ui::check_free_space('A', 30000), 0);
    screen.type("Enter");
    EXPECT_EQ(ui::check_free_space('a', 32868), -1);
    EXPECT_NE(live_cells(21, 12, 44).find("Not enough space"), std::string::npos);
    EXPECT_EQ(screen.pending_events(), 0u);
}

TEST_F(disk_test, free_space_of_a_missing_drive_is_a_critical_error) {
    screen.type("Enter");
    EXPECT_EQ(ui::check_free_space('B', 1), -2);
    EXPECT_NE(live_cells(21, 12, 44).find("Drive not ready"), std::string::npos);
    // Unlike the directory check on drive Q, this check leaves no critical error set behind it.
    EXPECT_EQ(core::program.critical_error, 0);
}

} // namespace
