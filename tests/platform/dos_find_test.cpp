/*
 * Runs the DOS-style directory search against real files in a scratch host directory. The
 * fixture's helper drives a whole search, one find_first and then find_next on the same find_data
 * until the result is nonzero, so the pattern tests can compare complete ordered lists. The other
 * tests step through a search by hand to look at sizes, dates, attributes and error codes.
 */
#include <gtest/gtest.h>

#include "dos_fixture.hpp"

namespace platform {
namespace {

class DosFind : public testing::dos_fixture {
  protected:
    std::vector<std::string> names(const std::string& pattern, std::uint8_t attributes = 0) {
        std::vector<std::string> found;
        find_data data;
        // Every nonzero result ends the loop, so a failed search gives the same empty list as one
        // without matches.
        for (int result = find_first(pattern, attributes, data); result == 0;
             result = find_next(data))
            found.push_back(data.name);
        return found;
    }
};

TEST_F(DosFind, WildcardsMatchEightThreeNames) {
    for (const char* name : {"b.dat", "A.SDT", "C.DAT", "longname123.dat", "x.data", "noext",
                             "two.dots.dat", "ok_1.dat", "sp ace.dat", ".hidden"})
        make_file(name);
    make_dir("Sub.Dat");
    using list = std::vector<std::string>;
    EXPECT_EQ(names("A:\\*.DAT"), (list{"B.DAT", "C.DAT", "OK_1.DAT"}));
    EXPECT_EQ(names("A:\\*.SDT"), (list{"A.SDT"}));
    // One question mark takes a one-letter name here, so OK_1.DAT and NOEXT drop out.
    EXPECT_EQ(names("A:\\?.*"), (list{"A.SDT", "B.DAT", "C.DAT"}));
    EXPECT_EQ(names("A:\\*.*"), (list{"A.SDT", "B.DAT", "C.DAT", "NOEXT", "OK_1.DAT"}));
    EXPECT_EQ(names("A:\\*"), (list{"NOEXT"})); // no extension only
    EXPECT_EQ(names("a:\\ok*.d?t"), (list{"OK_1.DAT"}));
    // The directory attribute adds directories to the plain files; it does not select them alone.
    EXPECT_EQ(names("A:\\*.DAT", file_attribute::directory),
              (list{"B.DAT", "C.DAT", "OK_1.DAT", "SUB.DAT"}));
    EXPECT_EQ(names("*.SDT"), (list{"A.SDT"})); // the current directory
}

TEST_F(DosFind, NamesDifferingOnlyInCaseAreListedOnce) {
    make_file("test.dat", "lower");
    make_file("TEST.DAT", "upper!");
    make_file("Test.Dat", "mixed");
    find_data data;
    ASSERT_EQ(find_first("A:\\*.DAT", 0, data), 0);
    EXPECT_EQ(data.name, "TEST.DAT");
    // Only "upper!" has six bytes, the other two contents have five, so the size shows which file
    // was taken.
    EXPECT_EQ(data.size, 6u); // the upper-case spelling, as opening it finds
    EXPECT_EQ(data.attributes & file_attribute::archive, file_attribute::archive);
    EXPECT_EQ(find_next(data), dos_error::no_more_files);
}

TEST_F(DosFind, ReportsSizeDateAndErrors) {
    make_dir("data");
    make_file("data/one.dat", std::string(1234, 'x'));
    find_data data;
    ASSERT_EQ(find_first("A:\\DATA\\ONE.DAT", 0, data), 0);
    EXPECT_EQ(data.size, 1234u);
    // A DOS date holds the years since 1980 from bit 9 up, so 2020 is stored as 40.
    EXPECT_GE(data.date >> 9, 2020 - 1980); // written just now
    EXPECT_EQ(find_first("A:\\DATA\\*.SDT", 0, data), dos_error::no_more_files);
    EXPECT_EQ(find_first("A:\\NONE\\*.DAT", 0, data), dos_error::path_not_found);
    EXPECT_EQ(find_first("Q:\\*.DAT", 0, data), dos_error::not_ready);
    // Exactly one code: the unmapped drive reached the handler, the missing directory before it
    // did not.
    EXPECT_EQ(testing::critical_codes, std::vector<int>{critical_code::drive_not_ready});
    EXPECT_EQ(find_next(data), dos_error::no_more_files); // after a failed search
}

} // namespace
} // namespace platform
