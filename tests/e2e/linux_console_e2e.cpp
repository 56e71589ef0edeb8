// The program on a real Linux virtual console, where the machine has one and
// the test may open it (root): a console that is not on the screen, so that
// nothing the machine shows is disturbed. Its screen is read back from the
// kernel's own copy of what the console shows.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "../support/scratch_directory.hpp"
#include "console/real_console.hpp"

namespace {

constexpr int console_number = 12; // far from the consoles a machine shows

bool wait_for_console_text(const console::console_program& program, const std::string& text) {
    for (int i = 0; i < 500; ++i) {
        if (program.text().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

long voluntary_switches(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

// On the console the lone Alt is seen (its shift state), so the title says
// nothing of Ctrl+Space; a console in the back is asked a few times a second
// only, to notice when it comes to the front.
TEST(linux_console, title_and_main_screen_on_a_console_in_the_back) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may open a virtual console";
    support::scratch_directory home("/tmp/vortan-console-XXXXXX");
    console::console_program program;
    std::string error;
    if (!program.start(console_number, {VORTAN_PROGRAM_PATH},
                       {{"LANG", "C.UTF-8"},
                        {"HOME", home.path.string()},
                        {"XDG_DATA_HOME", (home.path / "data").string()}},
                       home.path.string(), error))
        GTEST_SKIP() << error;
    ASSERT_TRUE(wait_for_console_text(program, "VORTAN RADIO PROGRAMMING SOFTWARE"))
        << program.text();
    EXPECT_EQ(program.text().find("Ctrl+Space"), std::string::npos);

    const long before = voluntary_switches(program.pid());
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long after = voluntary_switches(program.pid());
    EXPECT_LE(after - before, 12) << "wake-ups in 2 s";

    ASSERT_TRUE(program.type("\r"));
    EXPECT_TRUE(wait_for_console_text(program, "Alt:Menu")) << program.text();
}

} // namespace
