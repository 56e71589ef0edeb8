// The program started in a scratch home directory of its own (its per-user
// store below home/data), and the first steps most sessions begin with.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/pty_terminal.hpp"

namespace e2e {

inline launch_options program_in_home(const std::filesystem::path& home) {
    launch_options options;
    options.program = VORTAN_PROGRAM_PATH;
    options.working_directory = home.string();
    options.environment = {{"TERM", "xterm-256color"},
                           {"HOME", home.string()},
                           {"XDG_DATA_HOME", (home / "data").string()}};
    return options;
}

// The same in a kitty terminal (its keyboard protocol) or a plain xterm.
inline launch_options program_in_home(const std::filesystem::path& home, bool kitty) {
    launch_options options = program_in_home(home);
    options.kitty = kitty;
    options.environment[0].second = kitty ? "xterm-kitty" : "xterm";
    return options;
}

// A first start: past the title, one channel typed into the table.
inline void start_and_type_a_channel(pty_terminal& term, const std::filesystem::path& home) {
    ASSERT_TRUE(term.start(program_in_home(home)));
    ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE")) << term.screen_text();
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)")) << term.screen_text();
    term.type("146.52");
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("146.52000")) << term.screen_text();
}

} // namespace e2e
