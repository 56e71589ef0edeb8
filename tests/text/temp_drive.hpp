// A temporary directory mapped as drive A:, with A:\PROG as the program
// directory and A:\WORK as the current directory.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos.hpp"
#include "support/scratch_directory.hpp"

namespace fixture {

struct temp_drive {
    support::scratch_directory scratch{std::filesystem::temp_directory_path() /
                                       "vortan-test-XXXXXX"};
    std::filesystem::path root = scratch.path;

    temp_drive() {
        std::filesystem::create_directories(root / "PROG");
        std::filesystem::create_directories(root / "WORK");
        platform::unmap_all_drives();
        platform::map_drive('A', root.string());
        platform::set_current_drive(0);
        platform::change_directory("A:\\WORK");
    }
    // The directory itself goes with scratch, after the drive is unmapped.
    ~temp_drive() { platform::unmap_all_drives(); }
    temp_drive(const temp_drive&) = delete;
    temp_drive& operator=(const temp_drive&) = delete;

    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(root / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> read(const std::string& relative) const {
        std::ifstream in(root / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& relative) const {
        return std::filesystem::exists(root / relative);
    }
};

} // namespace fixture
