// Runs subcommands in the test's process, as the program's entry point does,
// in a scratch directory, with their standard output and error captured.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "cli/dispatch.hpp"

namespace cli_fixture {

// Gives a test its own scratch directory and runs command lines in-process, returning the exit
// status and both output streams as strings. SetUp creates the directory; run puts the program
// name in front of the words, hands two temporary files to the dispatcher and reads them back once
// it returns; TearDown deletes the directory. State the program keeps in globals therefore lives
// on from one run to the next.
struct run_result {
    int status;
    std::string out, err;
};

// Closes f as well as reading it, so a stream can be read back once; closing also deletes a
// tmpfile.
inline std::string read_stream(std::FILE* f) {
    std::string text;
    std::rewind(f);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
}

inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::uint8_t> golden_file(int row) {
    char name[32];
    std::snprintf(name, sizeof name, "default_row_%02d.dat", row);
    return read_bytes(std::filesystem::path(VORTAN_SOURCE_DIR) / "tests/files/golden" / name);
}

class cli_test : public ::testing::Test {
  protected:
    std::filesystem::path root;

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vortan-cli-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the writable buffer of pattern.
        root = mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string path(const std::string& name) const { return (root / name).string(); }

    run_result run(std::initializer_list<std::string> words) const {
        std::vector<std::string> argv_text{"vortan"};
        argv_text.insert(argv_text.end(), words);
        std::vector<const char*> argv;
        // The pointers are taken once argv_text has its final size, because growth could move the
        // strings.
        for (const std::string& w : argv_text) argv.push_back(w.c_str());
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int status =
            cli::run_subcommand_line(static_cast<int>(argv.size()), argv.data(), {out, err});
        return {status, read_stream(out), read_stream(err)};
    }
};

} // namespace cli_fixture
