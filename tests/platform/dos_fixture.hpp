// A scratch host directory mapped as drive A:, and a record of the codes the
// critical-error handler received.
#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos.hpp"

namespace platform::testing {

inline std::vector<int> critical_codes;
// A free function has no object to keep its codes in, so they go to the shared vector, which SetUp
// empties to keep one test's codes out of the next.
inline void record_critical(int code) {
    critical_codes.push_back(code);
}

inline void remove_tree(const std::string& path) {
    // With lstat a symbolic link counts as itself and is unlinked, so the removal never follows a
    // link out of the tree.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return;
    // Owner rights come first, because a directory without them could not be listed or emptied.
    if (S_ISDIR(info.st_mode)) {
        ::chmod(path.c_str(), 0700);
        if (DIR* dir = ::opendir(path.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") remove_tree(path + "/" + name);
            }
            ::closedir(dir);
        }
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

class dos_fixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char name[] = "/tmp/vortan-dos-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        // Old mappings go first, and A: must be mapped before drive 0 can become current.
        reset_dos();
        map_drive('A', root);
        ASSERT_TRUE(set_current_drive(0));
        critical_codes.clear();
        previous_handler = set_critical_error_handler(record_critical);
    }
    void TearDown() override {
        // The handler and the drives are reset before the directory they refer to disappears.
        set_critical_error_handler(previous_handler);
        reset_dos();
        remove_tree(root);
    }

    std::string host(const std::string& relative) const { return root + "/" + relative; }
    void make_dir(const std::string& relative) const {
        ASSERT_EQ(::mkdir(host(relative).c_str(), 0755), 0) << relative;
    }
    void make_file(const std::string& relative, const std::string& content = "") const {
        std::ofstream(host(relative), std::ios::binary) << content;
    }
    std::string read_host(const std::string& relative) const {
        // A missing file reads as an empty string, so a test may poll for a file that is not there
        // yet.
        std::ifstream in(host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string root;
    critical_error_handler previous_handler = nullptr;
};

} // namespace platform::testing
