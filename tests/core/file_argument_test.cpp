// A data file named on the command line: which arguments name one, what is
// said about the others, and the data folder lent to the run only.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "../support/scratch_directory.hpp"
#include "core/file_argument.hpp"
#include "core/settings_file.hpp"
#include "state/program_state.hpp"

namespace {

// Reads from the start to the end and then closes the stream, so it can be used once for each
// stream.
std::string said(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
    std::fclose(f);
    return text;
}

// STEP and memmap pass silently as switches, whatever their case. FLEET.DAT is the first usable
// file and is returned; the other three arguments are reported in the order they were given. The
// long name exists but has 13 characters before the dot.
TEST(file_argument, TheFirstExistingFileIsOpenedAndTheOtherArgumentsAreNamed) {
    support::scratch_directory dir("/tmp/vortan-file-argument-XXXXXX");
    const std::string file = (dir.path / "FLEET.DAT").string();
    const std::string long_name = (dir.path / "fleet-of-2026.dat").string();
    std::ofstream(file) << "x";
    std::ofstream(long_name) << "x";
    const std::string missing = (dir.path / "NONE.DAT").string();
    const char* argv[] = {"vortan",          "STEP",          file.c_str(), "typo",
                          long_name.c_str(), missing.c_str(), "memmap"};
    std::FILE* problems = std::tmpfile();
    EXPECT_EQ(core::find_file_argument(7, argv, problems), file);
    EXPECT_EQ(said(problems),
              "vortan: ignoring 'typo': neither a switch, a subcommand nor an existing file\n"
              "vortan: not opening '" +
                  long_name +
                  "': data file names have up to eight characters, a dot and three more\n"
                  "vortan: ignoring '" +
                  missing + "': neither a switch, a subcommand nor an existing file\n");
    // Nothing here needs reporting, so the call gets by without a stream.
    const char* only_switches[] = {"vortan", "scr", "Step"};
    EXPECT_EQ(core::find_file_argument(3, only_switches, nullptr), "");
}

TEST(file_argument, TheSettingsKeepTheirDataFolderUnlessTheUserChoosesAnother) {
    core::program.reset();
    std::strcpy(core::program.data_dir.data(), "A:\\VORTAN\\DATA");
    core::lend_data_dir("D:\\");
    EXPECT_STREQ(core::program.data_dir.data(), "D:\\");
    const auto kept = core::build_settings_record();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data() + 12)), "A:\\VORTAN\\DATA");

    std::strcpy(core::program.data_dir.data(), "C:\\RADIOS");
    const auto chosen = core::build_settings_record();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(chosen.data() + 12)), "C:\\RADIOS");
    // The loan is held outside this test, so it is ended here before other tests build a record.
    core::lend_data_dir(nullptr);
}

} // namespace
