// A fresh directory made from a mkdtemp pattern, removed with all it holds
// when the test is done.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace support {

struct scratch_directory {
    std::filesystem::path path;

    explicit scratch_directory(const std::filesystem::path& pattern) {
        std::string name = pattern.string();
        path = ::mkdtemp(name.data());
    }
    ~scratch_directory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    scratch_directory(const scratch_directory&) = delete;
    scratch_directory& operator=(const scratch_directory&) = delete;
};

} // namespace support
