// The safe whole-file write on the host: symbolic links followed, read-only
// files and folders refused, the previous version kept under a second name,
// and the sweep of temporary files that killed writes left behind.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "dos_fixture.hpp"
#include "support/unprivileged_user.hpp"

namespace platform {
namespace {

using support::as_unprivileged_user;
using testing::critical_codes;

class SafeWrite : public testing::dos_fixture {
  protected:
    std::set<std::string> entries(const std::string& relative = "") const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(host(relative)))
            names.insert(e.path().filename().string());
        return names;
    }
    std::string link_of(const std::string& relative) const {
        return std::filesystem::read_symlink(host(relative)).string();
    }
    void make_link(const std::string& relative, const std::string& to) const {
        ASSERT_EQ(::symlink(to.c_str(), host(relative).c_str()), 0);
    }
};

TEST_F(SafeWrite, ALinkStaysAndItsTargetGetsTheBytes) {
    make_dir("elsewhere");
    make_file("elsewhere/real.dat", "old");
    make_link("LINK.DAT", "elsewhere/real.dat");
    ASSERT_TRUE(dos_write_file_atomic("A:\\LINK.DAT", "new", 3));
    EXPECT_EQ(link_of("LINK.DAT"), "elsewhere/real.dat");
    EXPECT_EQ(read_host("elsewhere/real.dat"), "new");
    // The temporary file went beside the target and is gone.
    EXPECT_EQ(entries(), (std::set<std::string>{"LINK.DAT", "elsewhere"}));
    EXPECT_EQ(entries("elsewhere"), std::set<std::string>{"real.dat"});

    // A chain of links ends at the same file.
    make_link("CHAIN.DAT", "LINK.DAT");
    ASSERT_TRUE(dos_write_file_atomic("A:\\CHAIN.DAT", "newer", 5));
    EXPECT_EQ(read_host("elsewhere/real.dat"), "newer");
    EXPECT_EQ(link_of("CHAIN.DAT"), "LINK.DAT");
}

TEST_F(SafeWrite, PlacesThatCannotTakeTheFileAreRefusedAndNothingIsCreated) {
    struct refused_case {
        const char* what;
        const char* dos_path;
        int error;
    };
    make_dir("folder.dat");
    make_link("DANGLING.DAT", "missing/real.dat");
    make_link("LOOP.DAT", "LOOP.DAT");
    make_link("TODIR.DAT", "folder.dat");
    const refused_case cases[] = {
        {"a folder", "A:\\FOLDER.DAT", dos_error::access_denied},
        {"a link to a folder", "A:\\TODIR.DAT", dos_error::access_denied},
        {"a link that leads nowhere", "A:\\DANGLING.DAT", dos_error::file_not_found},
        {"a link to itself", "A:\\LOOP.DAT", dos_error::path_not_found},
    };
    const auto before = entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(dos_write_file_atomic(c.dos_path, "x", 1));
        EXPECT_EQ(last_error(), c.error);
        EXPECT_EQ(entries(), before);
        EXPECT_TRUE(critical_codes.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(host("missing")));
}

// Under DOS a read-only file is neither replaced nor deleted; here that is a
// file the user may not write (or that nobody may), in a folder the user may
// write.
TEST_F(SafeWrite, AReadOnlyFileIsNeitherReplacedNorDeleted) {
    make_file("kept.dat", "old");
    ASSERT_EQ(::chmod(host("kept.dat").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(root.c_str(), 0777), 0);
    const int result = as_unprivileged_user([] {
        critical_codes.clear();
        if (!file_read_only("A:\\KEPT.DAT")) return 6;
        if (dos_write_file_atomic("A:\\KEPT.DAT", "new", 3, "A:\\KEPT.BAK")) return 1;
        if (last_error() != dos_error::access_denied) return 2;
        if (dos_delete("A:\\KEPT.DAT")) return 3;
        if (last_error() != dos_error::access_denied) return 4;
        return critical_codes.empty() ? 0 : 5;
    });
    EXPECT_EQ(result, 0);
    // The same file without a write bit is read-only for every user.
    EXPECT_TRUE(file_read_only("A:\\KEPT.DAT"));
    EXPECT_FALSE(dos_write_file_atomic("A:\\KEPT.DAT", "new", 3));
    EXPECT_FALSE(dos_delete("A:\\KEPT.DAT"));
    EXPECT_EQ(read_host("kept.dat"), "old");
    EXPECT_EQ(entries(), std::set<std::string>{"kept.dat"});
    make_file("free.dat", "x");
    EXPECT_FALSE(file_read_only("A:\\FREE.DAT"));
    EXPECT_FALSE(file_read_only("A:\\MISSING.DAT"));
}

TEST_F(SafeWrite, TheBackupNameKeepsThePreviousVersion) {
    // The first write has nothing to keep.
    ASSERT_TRUE(dos_write_file_atomic("A:\\IMAGE.DAT", "one", 3, "A:\\IMAGE.BAK"));
    EXPECT_EQ(entries(), std::set<std::string>{"IMAGE.DAT"});
    ASSERT_EQ(::chmod(host("IMAGE.DAT").c_str(), 0640), 0);
    ASSERT_TRUE(dos_write_file_atomic("A:\\IMAGE.DAT", "two", 3, "A:\\IMAGE.BAK"));
    EXPECT_EQ(read_host("IMAGE.DAT"), "two");
    EXPECT_EQ(read_host("IMAGE.BAK"), "one");
    struct stat info {};
    ASSERT_EQ(::stat(host("IMAGE.BAK").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u); // as private as the file it copies
    // The next write replaces the backup; an existing spelling is kept.
    ASSERT_EQ(::rename(host("IMAGE.BAK").c_str(), host("image.bak").c_str()), 0);
    ASSERT_TRUE(dos_write_file_atomic("A:\\IMAGE.DAT", "three", 5, "A:\\IMAGE.BAK"));
    EXPECT_EQ(read_host("IMAGE.DAT"), "three");
    EXPECT_EQ(read_host("image.bak"), "two");
    EXPECT_EQ(entries(), (std::set<std::string>{"IMAGE.DAT", "image.bak"}));

    // Through a link: the target's old bytes go to the backup name given.
    make_dir("elsewhere");
    make_file("elsewhere/real.dat", "linked");
    make_link("LINK.DAT", "elsewhere/real.dat");
    ASSERT_TRUE(dos_write_file_atomic("A:\\LINK.DAT", "relinked", 8, "A:\\LINK.BAK"));
    EXPECT_EQ(read_host("LINK.BAK"), "linked");
    EXPECT_EQ(read_host("elsewhere/real.dat"), "relinked");

    // A folder under the backup name: the write fails and the file stays.
    make_dir("IMAGE.BAK");
    EXPECT_FALSE(dos_write_file_atomic("A:\\IMAGE.DAT", "four", 4, "A:\\IMAGE.BAK"));
    EXPECT_EQ(read_host("IMAGE.DAT"), "three");
}

// What the sweep finds in a folder: name, age in seconds, whether a running
// writer holds it, and whether it goes.
struct sweep_case {
    const char* name;
    int age_seconds;
    bool locked;
    bool removed;
};

TEST_F(SafeWrite, TheSweepRemovesOnlyOldUnheldTemporaryFilesOfOurs) {
    const sweep_case cases[] = {
        {".vortan-a1B2c3", 120, false, true},  // left by a killed write
        {".vortan-Zz9900", 61, false, true},   //
        {".vortan-d4E5f6", 10, false, false},  // may be a write that has not locked yet
        {".vortan-g7H8i9", 3600, true, false}, // a running write holds it
        {".vortan-abc", 120, false, false},    // not a name a write makes
        {".vortan-abcdefg", 120, false, false}, {".vortan-ab.def", 120, false, false},
        {"vortan-abcdef", 120, false, false},   {"IMAGE.DAT", 120, false, false},
    };
    std::vector<int> locks;
    for (const auto& c : cases) {
        make_file(c.name, "x");
        const std::time_t when = std::time(nullptr) - c.age_seconds;
        const timeval times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimes(host(c.name).c_str(), times), 0);
        if (!c.locked) continue;
        const int fd = ::open(host(c.name).c_str(), O_RDONLY);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        locks.push_back(fd);
    }
    // A link and a folder under a temporary name are no files of ours.
    make_link(".vortan-LINK00", "IMAGE.DAT");
    make_dir(".vortan-DIR000");
    const timeval old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    ::lutimes(host(".vortan-LINK00").c_str(), old);
    ::utimes(host(".vortan-DIR000").c_str(), old);

    remove_stale_temporary_files("A:\\");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(host(c.name)), !c.removed);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(host(".vortan-LINK00")));
    EXPECT_TRUE(std::filesystem::is_directory(host(".vortan-DIR000")));
    EXPECT_EQ(read_host("IMAGE.DAT"), "x");

    // A write sweeps the folder it writes to; once released, the held one goes.
    for (int fd : locks) ::close(fd);
    ASSERT_TRUE(dos_write_file_atomic("A:\\OTHER.DAT", "y", 1));
    EXPECT_FALSE(std::filesystem::exists(host(".vortan-g7H8i9")));
    EXPECT_TRUE(std::filesystem::exists(host(".vortan-d4E5f6")));
}

TEST_F(SafeWrite, TheSweepLeavesTemporaryFilesOfOtherUsers) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    make_file(".vortan-OTHER1", "x");
    ASSERT_EQ(::chown(host(".vortan-OTHER1").c_str(), 65534, 65534), 0);
    const timeval old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    ASSERT_EQ(::utimes(host(".vortan-OTHER1").c_str(), old), 0);
    remove_stale_temporary_files("A:\\");
    EXPECT_TRUE(std::filesystem::exists(host(".vortan-OTHER1")));
}

} // namespace
} // namespace platform
