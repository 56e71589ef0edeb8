/*
 * Checks which names count as plain DOS names, which base name is made from them, with VORTAN
 * standing in for names that are not plain, and how an extension is cut off.
 */
#include <gtest/gtest.h>

#include "files/file_names.hpp"

namespace {

struct name_case {
    const char* name;
    bool plain;
    const char* base; // what safe_base_name makes of it
};

class dos_names : public ::testing::TestWithParam<name_case> {};

TEST_P(dos_names, only_plain_names_keep_their_base) {
    const name_case& c = GetParam();
    EXPECT_EQ(files::is_plain_dos_name(c.name), c.plain) << c.name;
    char base[files::dos_name_size];
    files::safe_base_name(c.name, base);
    EXPECT_STREQ(base, c.base) << c.name;
}

// The name {ID}~@#$.%&! uses the full eight characters and three for the extension and is still
// plain. TOOLONGNAME has eleven and DATA four, so both fall back to VORTAN.
INSTANTIATE_TEST_SUITE_P(
    file_ops, dos_names,
    ::testing::Values(
        name_case{"VORTAN.DAT", true, "VORTAN"}, name_case{"A", true, "A"},
        name_case{"TEST_1.S", true, "TEST_1"}, name_case{"{ID}~@#$.%&!", true, "{ID}~@#$"},
        name_case{"TOOLONGNAME.DAT", false, "VORTAN"}, name_case{"NAME.DATA", false, "VORTAN"},
        name_case{"", false, "VORTAN"}, name_case{".DAT", false, "VORTAN"},
        name_case{"..\\EVIL.DAT", false, "VORTAN"}, name_case{"SUB\\X.DAT", false, "VORTAN"},
        name_case{"C:X.DAT", false, "VORTAN"}, name_case{"/etc/x", false, "VORTAN"},
        name_case{"A B.DAT", false, "VORTAN"}, name_case{"A.B.C", false, "VORTAN"},
        name_case{"X*.DAT", false, "VORTAN"}));

TEST(file_ops_names, remove_extension_cuts_at_the_first_dot) {
    // A writable array is needed, because the name is cut in place.
    char name[] = "TEST.DAT";
    files::remove_extension(name);
    EXPECT_STREQ(name, "TEST");
    char plain[] = "TEST";
    files::remove_extension(plain);
    EXPECT_STREQ(plain, "TEST");
}

} // namespace
