/*
 * Builds compiled terminfo entries byte by byte and checks what the parser takes from them, the
 * colour count and whether the terminal can repeat a character. The same generated bytes serve
 * three purposes: parsed as they are, cut or altered to be refused, and written to a temporary
 * directory to be found by terminal name through TERMINFO.
 */
#include "platform/terminal/terminfo.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace platform::terminal {
namespace {

// A compiled entry with the colours number and, optionally, the rep string.
std::vector<std::uint8_t> entry(bool wide_numbers, int colours, bool with_rep) {
    std::vector<std::uint8_t> bytes;
    // Low byte first; -1 becomes FF FF, the mark of an absent capability.
    const auto put_short = [&](int v) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    const std::string names = "test|a test terminal";
    // Just long enough to hold what is tested: the colour count is number 13, and the repeat
    // string is string 121, the last of 122.
    const int numbers = 15, strings = 122;
    const std::string table = "\x1b[%p2%db";
    put_short(wide_numbers ? 01036 : 0432);
    put_short(static_cast<int>(names.size() + 1));
    put_short(1); // one boolean
    put_short(numbers);
    put_short(strings);
    put_short(static_cast<int>(table.size() + 1));
    bytes.insert(bytes.end(), names.begin(), names.end());
    bytes.push_back(0);
    bytes.push_back(1);                       // the boolean
    // The 12-byte header, 20 name characters, their NUL and the boolean make 34 bytes, so this
    // name needs no padding; one of odd length would.
    if (bytes.size() % 2) bytes.push_back(0); // numbers start on an even byte
    for (int n = 0; n < numbers; ++n) {
        const int value = n == 13 ? colours : -1;
        put_short(value);
        // The wide format stores 32-bit numbers, so this adds the upper half: 256 becomes 00 01 00
        // 00, and -1 needs FF in all four bytes.
        if (wide_numbers) put_short(value < 0 ? -1 : 0);
    }
    // The string table is written in either case; offset 0 or -1 here alone decides whether the
    // entry has the repeat string.
    for (int s = 0; s < strings; ++s) put_short(s == 121 && with_rep ? 0 : -1);
    bytes.insert(bytes.end(), table.begin(), table.end());
    bytes.push_back(0);
    return bytes;
}

TEST(terminfo, colours_and_rep_from_both_formats) {
    for (const bool wide : {false, true}) {
        const auto bytes = entry(wide, 256, true);
        const auto facts = parse_terminfo(bytes.data(), bytes.size());
        ASSERT_TRUE(facts) << wide;
        EXPECT_EQ(facts->colours, 256);
        EXPECT_TRUE(facts->repeat_char);
        const auto plain = entry(wide, 8, false);
        EXPECT_EQ(parse_terminfo(plain.data(), plain.size())->colours, 8);
        EXPECT_FALSE(parse_terminfo(plain.data(), plain.size())->repeat_char);
    }
}

TEST(terminfo, damaged_entries_are_refused) {
    auto bytes = entry(false, 256, true);
    // The cuts fall before and inside the header, right after it, inside the numbers, and before
    // the NUL that ends the string table.
    for (std::size_t cut : {0ul, 5ul, 12ul, 40ul, bytes.size() - 1})
        EXPECT_FALSE(parse_terminfo(bytes.data(), cut)) << cut;
    auto bad_magic = bytes;
    bad_magic[0] = 0x1B;
    EXPECT_FALSE(parse_terminfo(bad_magic.data(), bad_magic.size()));
    auto negative_count = bytes;
    negative_count[7] = 0xFF; // numbers count below zero
    EXPECT_FALSE(parse_terminfo(negative_count.data(), negative_count.size()));
    EXPECT_FALSE(parse_terminfo(nullptr, 0));
}

TEST(terminfo, entries_are_found_under_terminfo_and_names_stay_inside) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("vortan-terminfo-" + std::to_string(::getpid()));
    fs::create_directories(dir / "v");
    fs::create_directories(dir / "76"); // the hexadecimal form of the first letter
    const auto bytes = entry(true, 256, false);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "v" / "vt-test", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const auto hex = entry(false, 88, false);
    std::ofstream(dir / "76" / "vt-hex", std::ios::binary)
        .write(reinterpret_cast<const char*>(hex.data()), static_cast<std::streamsize>(hex.size()));
    ::setenv("TERMINFO", dir.c_str(), 1);
    EXPECT_EQ(read_terminfo("vt-test")->colours, 256);
    EXPECT_EQ(read_terminfo("vt-hex")->colours, 88);
    EXPECT_FALSE(read_terminfo("no-such-terminal-here"));
    EXPECT_FALSE(read_terminfo("../v/vt-test"));
    EXPECT_FALSE(read_terminfo("v/vt-test"));
    EXPECT_FALSE(read_terminfo(""));
    ::unsetenv("TERMINFO");
    fs::remove_all(dir);
}

} // namespace
} // namespace platform::terminal
