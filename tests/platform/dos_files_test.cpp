/*
 * Checks DOS-style file calls that run on a host directory mapped as a drive. Tests act through
 * DOS paths and handles, then inspect the result either with the same calls or directly on the
 * host. A failing call returns -1 or false and leaves its reason in last_error; device-type
 * failures also reach the critical error handler, whose codes collect in critical_codes. Tests
 * with permission bits run their calls in a child process as an unprivileged user. The error
 * mapping itself is tested apart from the fixture, with a handler installed by hand.
 */
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "dos_fixture.hpp"
#include "support/unprivileged_user.hpp"

namespace platform {
namespace {

using testing::critical_codes;

class DosFiles : public testing::dos_fixture {};

TEST_F(DosFiles, CreateWriteSeekReadClose) {
    const int out = dos_create("A:\\File.Dat");
    // Handles 0 to 4 are the standard DOS devices, so the first file gets 5 or more.
    ASSERT_GE(out, 5);
    EXPECT_EQ(dos_write(out, "hello world", 11), 11);
    // The position set here is where the empty write cuts the file: 11 bytes shrink to "hello".
    EXPECT_EQ(dos_seek(out, 5, SEEK_SET), 5);
    EXPECT_EQ(dos_write(out, "", 0), 0); // truncates here
    EXPECT_TRUE(dos_commit(out));
    EXPECT_TRUE(dos_close(out));
    EXPECT_EQ(read_host("File.Dat"), "hello"); // the name as typed

    // Drive letter and name match regardless of case, although the host file is called File.Dat.
    const int in = dos_open("a:\\FILE.DAT", open_mode::read);
    ASSERT_GE(in, 5);
    char buffer[16] = {};
    EXPECT_EQ(dos_seek(in, 0, SEEK_END), 5);
    EXPECT_EQ(dos_seek(in, 1, SEEK_SET), 1);
    // Four bytes remain after position 1. A short read is no error, and the next one returns 0 for
    // end of file, not -1.
    EXPECT_EQ(dos_read(in, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "ello");
    EXPECT_EQ(dos_read(in, buffer, sizeof buffer), 0);
    EXPECT_EQ(dos_write(in, "x", 1), -1); // opened for reading
    EXPECT_EQ(last_error(), dos_error::access_denied);
    EXPECT_TRUE(dos_close(in));
    EXPECT_TRUE(critical_codes.empty());
}

TEST_F(DosFiles, BadHandlesAndMissingFiles) {
    char byte = 0;
    // Covers negative values, the standard handles, unopened slots at both ends of the table (5
    // and 19) and numbers beyond it. Handle 0 must fail even though the host has a descriptor 0.
    for (int handle : {-1, 0, 4, 5, 19, 20, 1000}) {
        EXPECT_EQ(dos_read(handle, &byte, 1), -1) << handle;
        EXPECT_EQ(last_error(), dos_error::invalid_handle);
        EXPECT_FALSE(dos_close(handle));
    }
    EXPECT_EQ(dos_open("A:\\MISSING.DAT", open_mode::read), -1);
    EXPECT_EQ(last_error(), dos_error::file_not_found);
    // A missing directory on the way gives a different error from a missing last name.
    EXPECT_EQ(dos_open("A:\\NODIR\\X.DAT", open_mode::read), -1);
    EXPECT_EQ(last_error(), dos_error::path_not_found);
    make_dir("sub");
    EXPECT_EQ(dos_open("A:\\SUB", open_mode::read), -1); // a directory is no file
    EXPECT_EQ(last_error(), dos_error::access_denied);
    EXPECT_EQ(dos_create("A:\\SUB"), -1);
    EXPECT_FALSE(dos_delete("A:\\SUB"));
    EXPECT_FALSE(dos_delete("A:\\MISSING.DAT"));
    EXPECT_EQ(last_error(), dos_error::file_not_found);
    // Ordinary mistakes such as a wrong name must not raise a critical error.
    EXPECT_TRUE(critical_codes.empty());
}

TEST_F(DosFiles, HandleTableRunsOutLikeDos) {
    make_file("x");
    std::vector<int> open;
    // Opening the same file again takes a new handle each time, so one file is enough to fill the
    // table.
    for (;;) {
        const int handle = dos_open("A:\\X", open_mode::read);
        if (handle < 0) break;
        open.push_back(handle);
        // Ends the loop if the table should never run out.
        ASSERT_LT(open.size(), 100u);
    }
    EXPECT_EQ(last_error(), dos_error::too_many_open_files);
    // Twenty slots less the five standard ones leave 15.
    EXPECT_EQ(open.size(), 15u);
    for (int handle : open) EXPECT_TRUE(dos_close(handle));
}

TEST_F(DosFiles, DeleteRenameAndDirectories) {
    make_file("old.dat", "x");
    make_file("taken.dat", "y");
    EXPECT_TRUE(dos_rename("A:\\OLD.DAT", "A:\\NEW.DAT"));
    EXPECT_EQ(read_host("NEW.DAT"), "x");
    EXPECT_FALSE(dos_rename("A:\\NEW.DAT", "A:\\TAKEN.DAT")); // never replaces
    EXPECT_EQ(last_error(), dos_error::access_denied);
    // Both letters now lead to the same directory, so a host rename would succeed; the refusal has
    // to come from comparing the drives.
    map_drive('D', root);
    EXPECT_FALSE(dos_rename("A:\\NEW.DAT", "D:\\OTHER.DAT"));
    EXPECT_EQ(last_error(), dos_error::not_same_device);
    // Also proves that the refused renames left NEW.DAT where it was.
    EXPECT_TRUE(dos_delete("a:\\new.dat"));
    EXPECT_FALSE(file_exists("A:\\NEW.DAT"));

    EXPECT_TRUE(dos_make_directory("A:\\DATA"));
    EXPECT_FALSE(dos_make_directory("A:\\data")); // exists already
    EXPECT_TRUE(directory_exists("A:\\Data\\"));
    // A directory is not a file here, and the reverse holds two lines below.
    EXPECT_FALSE(file_exists("A:\\DATA"));
    EXPECT_FALSE(directory_exists("A:\\TAKEN.DAT"));
    EXPECT_TRUE(file_exists("A:\\TAKEN.DAT"));
    EXPECT_TRUE(critical_codes.empty());
}

TEST_F(DosFiles, AtomicWriteReplacesOrKeepsTheOldFile) {
    make_file("image.dat", "previous");
    const std::string data(33215, '\xA5');
    EXPECT_TRUE(dos_write_file_atomic("A:\\IMAGE.DAT", data.data(), data.size()));
    EXPECT_EQ(read_host("image.dat"), data); // the existing spelling is replaced
    // On a host that tells case apart, a second file under the typed spelling would show up here.
    EXPECT_NE(::access(host("IMAGE.DAT").c_str(), F_OK), 0);

    // A failed write has to leave the drive as it was, which the directory count below checks.
    EXPECT_FALSE(dos_write_file_atomic("A:\\NODIR\\IMAGE.DAT", "x", 1));
    EXPECT_EQ(last_error(), dos_error::path_not_found);
    DIR* dir = ::opendir(root.c_str());
    int entries = 0;
    // Skips "." and ".." by their length but counts longer names that begin with a dot, so a
    // hidden temporary file would be noticed.
    while (const dirent* e = ::readdir(dir))
        if (e->d_name[0] != '.' || std::strlen(e->d_name) > 2) ++entries;
    ::closedir(dir);
    EXPECT_EQ(entries, 1); // no temporary left behind
}

TEST_F(DosFiles, UnmappedDriveIsNotReadyThroughTheHandler) {
    EXPECT_EQ(dos_create("Q:\\X.DAT"), -1);
    EXPECT_EQ(last_error(), dos_error::not_ready);
    EXPECT_EQ(dos_open("Q:\\X.DAT", open_mode::read), -1);
    EXPECT_FALSE(file_exists("Q:\\X.DAT"));
    EXPECT_FALSE(dos_delete("Q:\\X.DAT"));
    disk_space space;
    // Drives are numbered from A = 1, which makes Q number 17.
    EXPECT_FALSE(get_free_space(17, space));
    // One code for each of the five calls above: even the query file_exists goes through the
    // handler.
    EXPECT_EQ(critical_codes, std::vector<int>(5, critical_code::drive_not_ready));
}

// Uses no fixture, so it installs the recording handler itself and puts the previous one back at
// the end. The checks are EXPECT, because an ASSERT would return early and skip that.
TEST(DosHostErrors, MapToDosCodesAndCriticalErrors) {
    struct errno_case {
        int host;
        bool writing;
        int dos;
        int critical; // -1: the handler is not called
    };
    // EACCES depends on the direction: while writing it counts as a write-protected disk and calls
    // the handler, while reading it is a plain access_denied. A full disk is reported without the
    // handler.
    const errno_case cases[] = {
        {EROFS, false, dos_error::write_protected, critical_code::write_protected},
        {EROFS, true, dos_error::write_protected, critical_code::write_protected},
        {EACCES, true, dos_error::write_protected, critical_code::write_protected},
        {EPERM, true, dos_error::write_protected, critical_code::write_protected},
        {EACCES, false, dos_error::access_denied, -1},
        {EIO, false, dos_error::general_failure, critical_code::general_failure},
        {ENXIO, false, dos_error::not_ready, critical_code::drive_not_ready},
        {ENOENT, false, dos_error::file_not_found, -1},
        {ENOTDIR, false, dos_error::path_not_found, -1},
        {ENAMETOOLONG, false, dos_error::path_not_found, -1},
        {EMFILE, false, dos_error::too_many_open_files, -1},
        {ENOSPC, true, dos_error::disk_full, -1},
        {EINVAL, false, dos_error::access_denied, -1},
    };
    const auto previous = set_critical_error_handler(testing::record_critical);
    for (const errno_case& c : cases) {
        SCOPED_TRACE(std::strerror(c.host));
        // The codes accumulate, so each case needs an empty list.
        critical_codes.clear();
        EXPECT_EQ(report_host_error(c.host, c.writing), c.dos);
        EXPECT_EQ(last_error(), c.dos);
        if (c.critical < 0)
            EXPECT_TRUE(critical_codes.empty());
        else
            EXPECT_EQ(critical_codes, std::vector<int>{c.critical});
    }
    set_critical_error_handler(nullptr);
    critical_codes.clear();
    EXPECT_EQ(report_host_error(EIO), dos_error::general_failure); // no handler: just fails
    set_critical_error_handler(previous);
}

using support::as_unprivileged_user;

TEST_F(DosFiles, ReadOnlyDirectoryLatchesWriteProtect) {
    make_dir("locked");
    make_file("locked/kept.dat", "old");
    ASSERT_EQ(::chmod(host("locked/kept.dat").c_str(), 0644), 0);
    // Comes after the file has been made, since an ordinary user could no longer add one.
    ASSERT_EQ(::chmod(host("locked").c_str(), 0555), 0);
    // Lets the other user pass through the root directory, so that the failures below come from
    // the locked one.
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);

    // The child reports the first check that failed, 0 when all held.
    const int create_result = as_unprivileged_user([] {
        critical_codes.clear();
        if (dos_create("A:\\LOCKED\\NEW.DAT") != -1) return 1;
        if (last_error() != dos_error::write_protected) return 2;
        // Exactly one code is expected, so a retry or a second report would fail here too.
        if (critical_codes != std::vector<int>{critical_code::write_protected}) return 3;
        critical_codes.clear();
        if (dos_write_file_atomic("A:\\LOCKED\\KEPT.DAT", "new", 3)) return 4;
        if (critical_codes != std::vector<int>{critical_code::write_protected}) return 5;
        critical_codes.clear();
        // Deleting needs write permission on the directory, not on the file, so mode 0644 doesn't
        // help.
        if (dos_delete("A:\\LOCKED\\KEPT.DAT")) return 6;
        if (critical_codes != std::vector<int>{critical_code::write_protected}) return 7;
        critical_codes.clear();
        // Reading stays possible and raises nothing.
        const int in = dos_open("A:\\LOCKED\\KEPT.DAT", open_mode::read);
        if (in < 0 || !critical_codes.empty()) return 8;
        dos_close(in);
        return 0;
    });
    EXPECT_EQ(create_result, 0);
    // Checked from the parent: neither the refused replacement nor the refused delete touched the
    // contents.
    EXPECT_EQ(read_host("locked/kept.dat"), "old");
}

TEST_F(DosFiles, ReadOnlyFileInWritableDirectoryIsAccessDenied) {
    make_file("plain.dat", "old");
    ASSERT_EQ(::chmod(host("plain.dat").c_str(), 0444), 0);
    // With the directory writable, the mode of the file is the only obstacle left.
    ASSERT_EQ(::chmod(root.c_str(), 0777), 0);
    const int result = as_unprivileged_user([] {
        critical_codes.clear();
        if (dos_open("A:\\PLAIN.DAT", open_mode::write) != -1) return 1;
        // The same EACCES passed to report_host_error as a write would become write_protected, so
        // opening has to tell a read-only file from a locked directory.
        if (last_error() != dos_error::access_denied) return 2;
        return critical_codes.empty() ? 0 : 3;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(DosFiles, FreeSpaceFollowsTheCap) {
    disk_space space;
    // No cap is set yet, so these are the plain figures for drive A.
    ASSERT_TRUE(get_free_space(1, space));
    EXPECT_GT(space.available_clusters, 0);
    EXPECT_LE(space.available_clusters, space.total_clusters);

    struct cap_case {
        const char* cap;
        std::uint32_t free_bytes;
    };
    // Free space is counted in whole clusters, so a cap that doesn't fit is rounded down: 100001
    // yields 100000. The others must come out exactly, and 0 is a full disk, not a missing cap.
    const cap_case cases[] = {{"30000", 30000}, {"32868", 32868}, {"0", 0}, {"100001", 100000}};
    for (const cap_case& c : cases) {
        ::setenv("VORTAN_FREE_BYTES", c.cap, 1);
        // The cap is taken from the environment at each call, so a new value works without any
        // reset.
        ASSERT_TRUE(get_free_space(0, space));
        // The first factor is widened to 32 bits so that the whole product is computed unsigned
        // and in that width.
        const std::uint32_t bytes = std::uint32_t{space.available_clusters} *
                                    space.sectors_per_cluster * space.bytes_per_sector;
        EXPECT_EQ(bytes, c.free_bytes) << c.cap;
    }
    ::unsetenv("VORTAN_FREE_BYTES");
}

} // namespace
} // namespace platform
