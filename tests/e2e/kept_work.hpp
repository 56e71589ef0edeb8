// What the tests of kept work share: a scratch home for the program, its
// state file, and the check that a start there resumes the typed channel.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../support/scratch_directory.hpp"
#include "harness/pty_terminal.hpp"
#include "program_session.hpp"

namespace kept_work {

namespace fs = std::filesystem;
using bytes = std::vector<std::uint8_t>;

constexpr std::uintmax_t state_file_size = 35276;

struct scratch_home : support::scratch_directory {
    scratch_home() : support::scratch_directory("/tmp/vortan-kept-work-XXXXXX") {}
    fs::path state_file() const { return path / "VORTAN.TMP"; }
};

inline bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A start in the home resumes: no title screen, the typed channel on the main
// screen, the state file gone. The program is left with the exit question.
inline void expect_resumed_with_the_channel(const e2e::launch_options& options,
                                            const fs::path& state_file) {
    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(options));
    ASSERT_TRUE(term.wait_for_text("146.52000")) << term.screen_text();
    EXPECT_FALSE(term.screen_contains("VORTAN RADIO PROGRAMMING SOFTWARE"));
    EXPECT_FALSE(fs::exists(state_file)) << "the state file is deleted after the resume";
    term.send_key("F3");
    ASSERT_TRUE(term.wait_for_text("[ Yes ]")) << term.screen_text();
    term.type("Y");
    // A start folder that cannot take VORTAN.BK either ends with the
    // write-protected box, which waits for a key.
    if (!term.wait_for_exit(3000)) term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
    EXPECT_EQ(term.exit_status(), 0);
}

inline void expect_resumed_with_the_channel(const scratch_home& home) {
    expect_resumed_with_the_channel(e2e::program_in_home(home.path), home.state_file());
}

} // namespace kept_work
