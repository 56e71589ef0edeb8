// A save is all or nothing: a process saving different images one after the
// other is killed at random moments, many times, and the data file on disk is
// always one complete version, never short and never a mix of two; what a
// killed save leaves behind is never a name the file list would show.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "file_fixture.hpp"
#include "model/image_layout.hpp"

namespace {

constexpr std::size_t data_file_size = 33215;
constexpr std::size_t image_offset = 50;
constexpr int kills = 150;

// Saves forever, each time an image filled with the next version byte.
[[noreturn]] void keep_saving() {
    for (unsigned version = 0;; ++version) {
        model::radio.image.fill(static_cast<std::uint8_t>(version % 251));
        files::write_image_file("ATOMIC.DAT", 0);
    }
}

// The version byte of a complete file, or -1 when the file is torn.
int version_of(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() != data_file_size) return -1;
    const std::uint8_t version = bytes[image_offset];
    for (std::size_t i = 0; i < model::image_size; ++i) {
        const bool in_identification =
            i >= model::identification_field &&
            i < model::identification_field + model::identification_field_size;
        if (!in_identification && bytes[image_offset + i] != version) return -1;
    }
    return version;
}

std::vector<std::uint8_t> read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class atomic_save : public files_fixture::file_test {};

TEST_F(atomic_save, a_killed_save_leaves_the_old_or_the_new_file_whole) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delay_us(0, 4000);
    std::set<int> versions_seen;
    for (int round = 0; round < kills; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) keep_saving();
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const auto file = root / "ATOMIC.DAT";
        if (!std::filesystem::exists(file)) continue; // killed before the first save
        const int version = version_of(read_all(file));
        ASSERT_GE(version, 0) << "torn or short file after kill " << round;
        versions_seen.insert(version);
    }
    EXPECT_GT(versions_seen.size(), 1u) << "the kills should land between different saves";

    // Leftovers of killed saves are hidden names the directory search skips.
    platform::find_data found;
    std::vector<std::string> listed;
    for (int r = platform::find_first("A:\\*.*", 0, found); r == 0; r = platform::find_next(found))
        listed.push_back(found.name);
    EXPECT_EQ(listed, std::vector<std::string>{"ATOMIC.DAT"});
}

} // namespace
