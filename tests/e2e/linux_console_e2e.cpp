// The program on a real Linux virtual console, where the machine has one and
// the test may open it (root): a console that is not on the screen, so that
// nothing the machine shows is disturbed. Its screen is read back through
// /dev/vcsaN, the kernel's own copy of what the console shows.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <linux/vt.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../support/scratch_directory.hpp"

namespace {

constexpr int console_number = 12; // far from the consoles a machine shows

struct scratch_directory : support::scratch_directory {
    scratch_directory() : support::scratch_directory("/tmp/vortan-console-XXXXXX") {}
};

// The console's screen as text rows, from the kernel's copy of its cells.
std::vector<std::string> console_rows() {
    std::ifstream in("/dev/vcsa" + std::to_string(console_number), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> rows;
    if (bytes.size() < 4) return rows;
    const int height = static_cast<unsigned char>(bytes[0]);
    const int width = static_cast<unsigned char>(bytes[1]);
    if (bytes.size() < 4 + static_cast<std::size_t>(width * height * 2)) return rows;
    for (int r = 0; r < height; ++r) {
        std::string row;
        for (int c = 0; c < width; ++c)
            row += bytes[4 + static_cast<std::size_t>(r * width + c) * 2];
        rows.push_back(row);
    }
    return rows;
}

bool console_shows(const std::string& text) {
    for (const std::string& row : console_rows())
        if (row.find(text) != std::string::npos) return true;
    return false;
}

bool wait_for_console_text(const std::string& text) {
    for (int i = 0; i < 500; ++i) {
        if (console_shows(text)) return true;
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

class linux_console : public testing::Test {
  protected:
    std::string device = "/dev/tty" + std::to_string(console_number);
    pid_t child = -1;

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "only root may open a virtual console";
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0) GTEST_SKIP() << "no virtual console " << device;
        vt_stat state{};
        const bool usable =
            ::ioctl(fd, VT_GETSTATE, &state) == 0 && state.v_active != console_number;
        ::close(fd);
        if (!usable) GTEST_SKIP() << device << " is not a console in the back";
    }
    void TearDown() override {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    void start(const scratch_directory& home) {
        child = ::fork();
        if (child == 0) {
            ::setsid();
            const int fd = ::open(device.c_str(), O_RDWR); // becomes the controlling terminal
            if (fd < 0 || ::chdir(home.path.c_str()) != 0) ::_exit(126);
            for (int target = 0; target < 3; ++target) ::dup2(fd, target);
            ::setenv("TERM", "linux", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::setenv("HOME", home.path.c_str(), 1);
            ::setenv("XDG_DATA_HOME", (home.path / "data").c_str(), 1);
            ::unsetenv("COLORTERM");
            ::execl(VORTAN_PROGRAM_PATH, VORTAN_PROGRAM_PATH, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    // Types bytes into the console as if from its keyboard.
    void type(const std::string& bytes) {
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        for (char c : bytes) ASSERT_EQ(::ioctl(fd, TIOCSTI, &c), 0);
        ::close(fd);
    }
};

// On the console the lone Alt is seen (its shift state), so the title says
// nothing of Ctrl+Space; a console in the back is asked a few times a second
// only, to notice when it comes to the front.
TEST_F(linux_console, title_and_main_screen_on_a_console_in_the_back) {
    scratch_directory home;
    start(home);
    ASSERT_TRUE(wait_for_console_text("VORTAN RADIO PROGRAMMING SOFTWARE"));
    EXPECT_FALSE(console_shows("Ctrl+Space"));

    const long before = voluntary_switches(child);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long after = voluntary_switches(child);
    EXPECT_LE(after - before, 12) << "wake-ups in 2 s";

    type("\r");
    EXPECT_TRUE(wait_for_console_text("Alt:Menu"));
}

} // namespace
