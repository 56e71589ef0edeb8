// Message texts for tests: the shipped language file, or a generated one in
// which message n reads "M<n>" unless the test names its text.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/text/messages.hpp"

namespace support {

// Each message as NUL, text, line feed.
inline std::vector<std::uint8_t> generated_language_file(const std::map<int, std::string>& texts) {
    std::vector<std::uint8_t> file;
    for (int n = 0; n < core::message_count; ++n) {
        const auto named = texts.find(n);
        const std::string text = named != texts.end() ? named->second : "M" + std::to_string(n);
        file.push_back(0);
        file.insert(file.end(), text.begin(), text.end());
        file.push_back('\n');
    }
    return file;
}

// The message table is allocated once per executable and refilled by each load.
inline void load_language_file(const std::vector<std::uint8_t>& file) {
    if (!core::message_table.buffer) {
        ASSERT_EQ(core::allocate_messages(), 0);
    }
    ASSERT_EQ(core::load_messages_from_bytes(file.data(), file.size()), 0);
}

// Read from the source tree once; loaded again at every call, since other
// tests of the same executable load texts of their own.
inline void load_shipped_language() {
    static const std::vector<std::uint8_t> file = [] {
        std::ifstream in(std::string(VORTAN_SOURCE_DIR) + "/data/VORTAN.LNG", std::ios::binary);
        return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}};
    }();
    load_language_file(file);
}

} // namespace support
