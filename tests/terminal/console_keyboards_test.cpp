#include "platform/terminal/console_keyboards.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::terminal {
namespace {

namespace fs = std::filesystem;

struct console_keyboards_test : ::testing::Test {
    fs::path folder;
    console_keyboards keyboards;

    void SetUp() override {
        char pattern[] = "/tmp/vortan-input-XXXXXX";
        folder = ::mkdtemp(pattern);
    }
    void TearDown() override {
        close_console_keyboards(keyboards);
        fs::remove_all(folder);
    }

    // Polls the keyboards once without waiting and serves what came.
    bool serve_once() {
        std::vector<pollfd> fds;
        add_keyboard_polls(keyboards, fds);
        ::poll(fds.data(), fds.size(), 0);
        return serve_keyboard_polls(keyboards, fds.data(), fds.size());
    }
};

// Only character devices that report modifier keys are taken; a folder full
// of other things (or none at all) leaves the wait on its timer.
TEST_F(console_keyboards_test, things_that_are_not_keyboards_are_not_watched) {
    std::ofstream(folder / "event0") << "not a device";
    ASSERT_EQ(::mkfifo((folder / "event1").c_str(), 0600), 0);
    fs::create_directory(folder / "event2");
    std::ofstream(folder / "mice") << "";
    open_console_keyboards(keyboards, folder.string());
    EXPECT_FALSE(watching_keyboards(keyboards));

    open_console_keyboards(keyboards, (folder / "missing").string());
    EXPECT_FALSE(watching_keyboards(keyboards));
    EXPECT_FALSE(serve_once());
}

// A node that appears later is looked at, and refused when it is no keyboard.
TEST_F(console_keyboards_test, a_node_that_appears_later_is_looked_at) {
    open_console_keyboards(keyboards, folder.string());
    std::ofstream(folder / "event7") << "not a device";
    EXPECT_FALSE(serve_once());
    EXPECT_FALSE(watching_keyboards(keyboards));
}

TEST_F(console_keyboards_test, a_report_wakes_and_is_drained_and_a_gone_keyboard_is_dropped) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0); // as the devices are opened
    watch_keyboard(keyboards, ends[0]);
    EXPECT_TRUE(watching_keyboards(keyboards));
    EXPECT_FALSE(serve_once()); // nothing yet

    const std::string events(3 * 24, 'x'); // a press: scan code, key, report end
    ASSERT_EQ(::write(ends[1], events.data(), events.size()), static_cast<ssize_t>(events.size()));
    EXPECT_TRUE(serve_once());
    EXPECT_FALSE(serve_once()); // drained

    ::close(ends[1]); // unplugged
    EXPECT_FALSE(serve_once());
    EXPECT_FALSE(watching_keyboards(keyboards));
}

TEST(console_in_front, a_descriptor_that_is_no_virtual_console_counts_as_in_front) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_EQ(virtual_console_number(ends[0]), 0);
    EXPECT_EQ(virtual_console_number(-1), 0);
    EXPECT_TRUE(console_in_front(ends[0], 0));
    ::close(ends[0]);
    ::close(ends[1]);
}

} // namespace
} // namespace platform::terminal
