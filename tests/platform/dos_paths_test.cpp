/*
 * Checks how DOS paths become host paths and how drives get their directories. The DosPaths tests
 * share a small mixed-case tree on the scratch drive A: and mostly ask resolve_path, which answers
 * with a host path, an existence flag and an error code; some first move the current drive or
 * directory, from which relative paths start. The DosDrives tests work without the fixture: each
 * makes its own temporary directory, fills a user store or maps drives from the environment, and
 * must undo its own changes.
 */
#include <gtest/gtest.h>

#include "dos_fixture.hpp"

namespace platform {
namespace {

using testing::critical_codes;

class DosPaths : public testing::dos_fixture {
  protected:
    void SetUp() override {
        // The base class must run first, since it creates the root that the following calls build
        // in.
        dos_fixture::SetUp();
        make_dir("vortan");
        make_dir("vortan/Data");
        make_file("vortan/Data/test.dat");
        make_file("vortan/README");
    }
};

TEST_F(DosPaths, ResolvesComponentsWithoutRegardToCase) {
    struct path_case {
        const char* dos;
        const char* host; // relative to the drive root
        bool exists;
    };
    // Parts that exist take the host's spelling. A last part that does not exist is no error: it
    // keeps the typed spelling and only clears the exists flag.
    const path_case cases[] = {
        {"A:\\VORTAN\\DATA\\TEST.DAT", "vortan/Data/test.dat", true},
        {"a:/vortan/data/Test.Dat", "vortan/Data/test.dat", true},
        {"A:\\VORTAN\\DATA\\NEW.DAT", "vortan/Data/NEW.DAT", false}, // kept as typed
        {"A:\\VORTAN\\DATA\\new.dat", "vortan/Data/new.dat", false},
        {"A:\\VORTAN\\.\\DATA\\..\\README", "vortan/README", true},
        {"A:\\..\\..\\VORTAN", "vortan", true}, // .. stops at the root
        {"A:\\VORTAN\\..\\..\\..\\VORTAN\\README", "vortan/README", true},
        {"A:\\VORTAN\\DATA\\", "vortan/Data", true},
        {"A:VORTAN", "vortan", true},          // relative to A:'s directory
        {"VORTAN\\DATA", "vortan/Data", true}, // current drive
    };
    for (const path_case& c : cases) {
        const resolved_path path = resolve_path(c.dos);
        SCOPED_TRACE(c.dos);
        ASSERT_TRUE(path.ok()) << path.error;
        EXPECT_EQ(path.host, host(c.host));
        EXPECT_EQ(path.exists, c.exists);
    }
    // The root comes back without a closing slash, so it is compared with root itself; host("")
    // would end in one.
    EXPECT_EQ(resolve_path("A:\\").host, root);
    EXPECT_EQ(resolve_path("A:\\..").host, root);
}

TEST_F(DosPaths, ExactSpellingWinsOverOtherCases) {
    // SetUp already made test.dat, so two spellings now lie side by side. For Test.dat the
    // upper-case one is taken, as T (0x54) sorts before t (0x74).
    make_file("vortan/Data/TEST.DAT");
    EXPECT_EQ(resolve_path("A:\\VORTAN\\DATA\\TEST.DAT").host, host("vortan/Data/TEST.DAT"));
    EXPECT_EQ(resolve_path("A:\\VORTAN\\DATA\\test.dat").host, host("vortan/Data/test.dat"));
    // Neither spelling typed: the first in byte order, every time.
    EXPECT_EQ(resolve_path("A:\\VORTAN\\DATA\\Test.dat").host, host("vortan/Data/TEST.DAT"));
}

TEST_F(DosPaths, FailuresAreDosErrors) {
    struct error_case {
        // A std::string rather than a char pointer, so that one case can carry a NUL in its
        // middle.
        std::string dos;
        int error;
    };
    // A missing directory on the way is an error, a missing last part is not. The explicit length
    // 11 keeps the text behind the NUL in the string; without it the constructor would stop after
    // the X and the dots would never reach resolve_path.
    const error_case cases[] = {
        {"A:\\NOWHERE\\X.DAT", dos_error::path_not_found},
        {"A:\\VORTAN\\README\\X", dos_error::path_not_found}, // a file on the way
        {"A:\\VORTAN\\DA*A\\X", dos_error::path_not_found},
        {"A:\\VORTAN\\A|B", dos_error::path_not_found},
        {"A:\\...\\VORTAN", dos_error::path_not_found},
        {"A:\\.profile", dos_error::path_not_found},
        {"Q:\\VORTAN", dos_error::not_ready}, // unmapped
        {"1:\\X", dos_error::invalid_drive},
        {"A:\\" + std::string(200, 'X'), dos_error::path_not_found}, // over-long
        {"A:\\" + std::string(124, 'X'), dos_error::none},           // 127 in all
        {"", dos_error::none},                                       // the current directory
        {"A:", dos_error::none},
        {":", dos_error::path_not_found},
        {std::string("A:\\X\0\\..\\..", 11), dos_error::none}, // ends at the NUL
        {"A:\\\x01", dos_error::path_not_found},
        {"A:\\\xFF\xFE", dos_error::none},
        {"\\\\\\", dos_error::none},
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.dos);
        EXPECT_EQ(resolve_path(c.dos).error, c.error);
    }
    EXPECT_TRUE(critical_codes.empty()); // resolving alone raises nothing
}

TEST_F(DosPaths, NoPathLeavesTheDriveRoot) {
    const char* pieces[] = {"..",     ".",     "\\", "/", "A:",  "a:",     "VORTAN", "data",
                            "README", "x.dat", ":",  "*", "...", "\\..\\", "Q:"};
    // The fixed seed gives the same 3000 paths on every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    // The product wraps at 32 bits, which is well defined for unsigned values. The upper half is
    // used because the low bits of such a generator repeat in short cycles.
    const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
    // Starting two levels down gives relative paths room to climb before they meet the root.
    ASSERT_TRUE(change_directory("A:\\VORTAN\\DATA"));
    for (int round = 0; round < 3000; ++round) {
        std::string path;
        const int count = 1 + static_cast<int>(next() % 9);
        for (int i = 0; i < count; ++i) path += pieces[next() % std::size(pieces)];
        const resolved_path resolved = resolve_path(path);
        // Pieces such as the star and the unmapped Q: make many paths fail; only those that
        // resolve have a host path to check.
        if (!resolved.ok()) continue;
        SCOPED_TRACE(path);
        // The slash after root matters: without it a neighbour such as /tmp/ab would pass for a
        // path below /tmp/a.
        EXPECT_TRUE(resolved.host == root || resolved.host.rfind(root + "/", 0) == 0);
        // The added slash lets the search also find a ".." at the very end of the path.
        EXPECT_EQ((resolved.host + "/").find("/../"), std::string::npos);
    }
}

TEST_F(DosPaths, DriveWhoseDirectoryVanishedIsNotReady) {
    // Nothing named "gone" was created. Mapping it is accepted, and the failure shows only when
    // the drive is used.
    map_drive('B', host("gone"));
    EXPECT_EQ(resolve_path("B:\\X").error, dos_error::not_ready);
    EXPECT_FALSE(directory_exists("B:\\"));
    EXPECT_EQ(last_error(), dos_error::not_ready);
    // One code for two failed calls: directory_exists reports to the handler, while resolve_path
    // only returns its error.
    EXPECT_EQ(critical_codes, std::vector<int>{critical_code::drive_not_ready});
}

TEST_F(DosPaths, CurrentDirectoryIsShownInUpperCase) {
    EXPECT_EQ(current_directory(), "A:\\");
    EXPECT_TRUE(change_directory("vortan\\data"));
    EXPECT_EQ(current_directory(), "A:\\VORTAN\\DATA");
    EXPECT_EQ(current_host_directory(), host("vortan/Data")); // as the host spells it
    EXPECT_EQ(resolve_path("TEST.DAT").host, host("vortan/Data/test.dat"));
    EXPECT_EQ(resolve_path("..\\README").host, host("vortan/README"));
    EXPECT_EQ(resolve_path("\\VORTAN").host, host("vortan"));

    EXPECT_FALSE(change_directory("A:\\VORTAN\\README")); // a file
    EXPECT_FALSE(change_directory("A:\\MISSING"));
    EXPECT_EQ(last_error(), dos_error::path_not_found);
    // Neither failed change moved the current directory.
    EXPECT_EQ(current_directory(), "A:\\VORTAN\\DATA");
    EXPECT_TRUE(change_directory("..\\.."));
    EXPECT_EQ(current_directory(), "A:\\");
}

TEST_F(DosPaths, EachDriveKeepsItsOwnDirectory) {
    make_dir("other");
    map_drive('D', host("other"));
    EXPECT_TRUE(change_directory("A:\\VORTAN"));
    // Drives are numbered from 0 for A:, so 3 is D: and 16 is Q:.
    EXPECT_TRUE(set_current_drive(3));
    EXPECT_EQ(current_directory(), "D:\\");
    // A drive letter without a backslash starts from that drive's own directory, here VORTAN, even
    // while D: is current.
    EXPECT_EQ(resolve_path("A:README").host, host("vortan/README"));
    EXPECT_FALSE(set_current_drive(16)); // Q: is not mapped
    EXPECT_EQ(current_drive(), 3);
}

// At start the store gets its folders and the language file before the
// title; the help files come when the session is prepared.
TEST(DosDrives, AStartFillsTheLanguageFileFirstAndTheHelpFilesAfter) {
    char name[] = "/tmp/vortan-env-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    // The functions are given base/store and put everything into a VORTAN folder below it.
    const std::string base = name, shipped = base + "/shipped", store = base + "/store/VORTAN";
    ASSERT_EQ(::mkdir(shipped.c_str(), 0755), 0);
    std::ofstream(shipped + "/VORTAN.LNG") << "messages";
    std::ofstream(shipped + "/VORTAN_3.HLP") << "help";

    // Not even base/store exists yet, so this call has to make the parent folders too.
    EXPECT_TRUE(platform::begin_user_store(base + "/store", shipped));
    EXPECT_EQ(::access((store + "/VORTAN.LNG").c_str(), F_OK), 0);
    EXPECT_EQ(::access((store + "/DATA").c_str(), F_OK), 0);
    EXPECT_NE(::access((store + "/VORTAN_3.HLP").c_str(), F_OK), 0);
    platform::complete_user_store();
    EXPECT_EQ(::access((store + "/VORTAN_3.HLP").c_str(), F_OK), 0);
    ::unlink((store + "/VORTAN_3.HLP").c_str());
    // The help file was just deleted, so it would reappear if a second call copied again.
    platform::complete_user_store(); // once only
    EXPECT_NE(::access((store + "/VORTAN_3.HLP").c_str(), F_OK), 0);
    testing::remove_tree(base);
}

TEST(DosDrives, EnvironmentMapsDrivesAndFillsTheUserStore) {
    char name[] = "/tmp/vortan-env-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string base = name;
    const std::string shipped = base + "/shipped";
    ASSERT_EQ(::mkdir(shipped.c_str(), 0755), 0);
    std::ofstream(shipped + "/VORTAN.LNG") << "messages";
    std::ofstream(shipped + "/VORTAN_3.HLP") << "help";
    // Lies beside the shipped files to show that the fill does not copy whatever it finds there.
    std::ofstream(shipped + "/OTHER.TXT") << "not shipped";

    EXPECT_TRUE(platform::fill_user_store(base + "/store", shipped));
    // Changed text shows whether the second fill overwrites a file that is already in the store;
    // it must not.
    std::ofstream(base + "/store/VORTAN/VORTAN.LNG") << "edited by the user";
    EXPECT_TRUE(platform::fill_user_store(base + "/store", shipped)); // second start
    std::ifstream kept(base + "/store/VORTAN/VORTAN.LNG");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "edited by the user");
    EXPECT_EQ(::access((base + "/store/VORTAN/VORTAN_3.HLP").c_str(), F_OK), 0);
    EXPECT_NE(::access((base + "/store/VORTAN/OTHER.TXT").c_str(), F_OK), 0);
    struct stat info {};
    // The shipped directory has no DATA, so the fill creates this folder itself.
    EXPECT_EQ(::stat((base + "/store/VORTAN/DATA").c_str(), &info), 0);

    ::setenv("XDG_DATA_HOME", (base + "/xdg").c_str(), 1);
    ::setenv("VORTAN_DRIVE_B", (base + "/store").c_str(), 1);
    ::setenv("VORTAN_DRIVE_C", "", 1);
    // A: gets vortan/A below XDG_DATA_HOME, and the store is filled there in the same call. B:
    // follows its own variable, and the empty value for C: leaves that drive unmapped.
    configure_drives_from_environment();
    EXPECT_EQ(drive_root('A'), base + "/xdg/vortan/A");
    EXPECT_TRUE(directory_exists("A:\\VORTAN\\DATA"));
    EXPECT_EQ(drive_root('B'), base + "/store");
    EXPECT_FALSE(drive_root('C'));
    EXPECT_TRUE(file_exists("B:\\VORTAN\\VORTAN_3.HLP"));
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("VORTAN_DRIVE_B");
    ::unsetenv("VORTAN_DRIVE_C");
    // No fixture cleans up here, so the mappings would otherwise stay for later tests and point
    // into a removed tree.
    reset_dos();
    testing::remove_tree(base);
}

TEST(DosDrives, WorkingDirectoryBecomesTheCurrentDosDirectory) {
    char name[] = "/tmp/vortan-cwd-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string base = name;
    ASSERT_EQ(::mkdir((base + "/Work").c_str(), 0755), 0);
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the tree is removed.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir((base + "/Work").c_str()), 0);
    ::setenv("VORTAN_DRIVE_D", base.c_str(), 1);
    configure_drives_from_environment();
    // D: is mapped to base, so the host folder Work below it becomes D:\WORK, and D: becomes the
    // current drive as well.
    EXPECT_EQ(current_directory(), "D:\\WORK"); // the closest root wins over C:
    ::unsetenv("VORTAN_DRIVE_D");
    ASSERT_EQ(::chdir(previous), 0);
    reset_dos();
    testing::remove_tree(base);
}

} // namespace
} // namespace platform
