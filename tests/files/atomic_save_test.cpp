// A save is all or nothing: a process saving different images one after the
// other is killed at random moments, many times, and the data file on disk is
// always one complete version, never short and never a mix of two; its .BAK
// is always the version before it (or the same one, when the kill fell
// between the two renames); what a killed save leaves behind is never a name
// the file list would show, and is removed once no running save holds it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sys/time.h>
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
[[noreturn]] void keep_saving(unsigned first_version = 0) {
    for (unsigned version = first_version;; ++version) {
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

// Makes every temporary file of a save in the folder two minutes old; their count.
int age_temporaries(const std::filesystem::path& folder) {
    int count = 0;
    const timeval old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(".vortan-", 0) != 0) continue;
        ::utimes(entry.path().c_str(), old);
        ++count;
    }
    return count;
}

// Microseconds one save takes in this build (a sanitizer build is slower).
int save_duration_us() {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) files::write_image_file("TIMING.DAT", 0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    files::delete_image_file("TIMING.DAT", false);
    files::delete_image_file("TIMING.BAK", false);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() /
                            3);
}

class atomic_save : public files_fixture::file_test {};

TEST_F(atomic_save, a_killed_save_leaves_the_old_or_the_new_file_whole) {
    std::mt19937 random(20261222);
    // Kills from the first save to a few saves in, whatever a save costs here.
    std::uniform_int_distribution<int> delay_us(0, 4000 + 5 * save_duration_us());
    std::set<int> versions_seen;
    int rounds_with_the_version_before = 0;
    unsigned next_version = 0; // each saver goes on from the file it finds
    for (int round = 0; round < kills; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) keep_saving(next_version);
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const auto file = root / "ATOMIC.DAT";
        if (!std::filesystem::exists(file)) continue; // killed before the first save
        const int version = version_of(read_all(file));
        ASSERT_GE(version, 0) << "torn or short file after kill " << round;
        versions_seen.insert(version);
        next_version = static_cast<unsigned>(version) + 1;

        const auto backup = root / "ATOMIC.BAK";
        if (!std::filesystem::exists(backup)) continue; // no second save yet
        const int previous = version_of(read_all(backup));
        ASSERT_GE(previous, 0) << "torn or short backup after kill " << round;
        EXPECT_TRUE(previous == version || (previous + 1) % 251 == version)
            << "backup " << previous << " beside " << version << " after kill " << round;
        if ((previous + 1) % 251 == version) ++rounds_with_the_version_before;
    }
    EXPECT_GT(versions_seen.size(), 1u) << "the kills should land between different saves";
    EXPECT_GT(rounds_with_the_version_before, 0);

    // Leftovers of killed saves are hidden names the directory search skips.
    platform::find_data found;
    std::vector<std::string> listed;
    for (int r = platform::find_first("A:\\*.*", 0, found); r == 0; r = platform::find_next(found))
        listed.push_back(found.name);
    EXPECT_EQ(listed, (std::vector<std::string>{"ATOMIC.BAK", "ATOMIC.DAT"}));

    // Once they are old, the next sweep removes them: nobody holds them.
    const int left = age_temporaries(root);
    EXPECT_GT(left, 0) << "some kill should have fallen inside a write";
    platform::remove_stale_temporary_files("A:\\");
    EXPECT_EQ(age_temporaries(root), 0);
}

// The temporary files of saves in the folder that hold bytes already: their
// writer locked them before it wrote.
std::set<std::filesystem::path> written_temporaries(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".vortan-", 0) == 0 && entry.file_size() > 0)
            found.insert(entry.path());
    return found;
}

// A save that is stopped in the middle holds its temporary file: however old
// it looks, the sweep leaves it; once the save is killed, the sweep removes it.
TEST_F(atomic_save, a_running_save_keeps_its_temporary_file) {
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    for (int attempt = 0; attempt < 400; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) keep_saving();
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGSTOP);
        int status = 0;
        ::waitpid(child, &status, WUNTRACED);
        age_temporaries(root);
        const auto held = written_temporaries(root);
        platform::remove_stale_temporary_files("A:\\");
        std::set<std::filesystem::path> kept;
        for (const auto& path : held)
            if (std::filesystem::exists(path)) kept.insert(path);
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        if (held.empty()) continue; // stopped between two saves: try again
        EXPECT_EQ(kept, held);
        platform::remove_stale_temporary_files("A:\\");
        EXPECT_EQ(age_temporaries(root), 0);
        return;
    }
    FAIL() << "no stop fell inside a save";
}

} // namespace
