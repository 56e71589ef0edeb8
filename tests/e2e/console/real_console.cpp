#include "console/real_console.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <linux/vt.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "harness/key_encoding.hpp"

namespace console {
namespace {

constexpr int columns = 80, rows = 25;
constexpr int settle_ms = 500, settle_rounds = 40;

// The whole device; read in pieces of a multiple of four bytes, which the
// Unicode screen device wants.
std::string read_whole(const std::string& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buffer[16384];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

std::string screen_of(int number) {
    return read_whole("/dev/vcsa" + std::to_string(number));
}

// Waits until the console's screen has changed from `from` and then stays the
// same for settle_ms (the program takes the console in raw mode and drops
// what was typed before, so its first screen must be there before a key).
bool settle(int number, const std::string& from) {
    std::string before = screen_of(number);
    for (int round = 0; round < settle_rounds; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
        std::string now = screen_of(number);
        if (now == before && now != from) return true;
        before = std::move(now);
    }
    return false;
}

bool type_keys(int fd, int number, const std::string& keys, std::string& error) {
    std::istringstream words(keys);
    for (std::string word; words >> word;) {
        const e2e::key_word split = e2e::split_key_word(word);
        const auto key = e2e::find_key(split.name);
        if (!key) {
            error = "no key is named " + split.name;
            return false;
        }
        const std::string from = screen_of(number);
        for (char byte : e2e::legacy_sequence(*key, split.modifiers))
            if (::ioctl(fd, TIOCSTI, &byte) != 0) {
                error = "the console does not take typed keys (TIOCSTI)";
                return false;
            }
        if (!settle(number, from)) {
            error = "the program did not settle after " + word;
            return false;
        }
    }
    return true;
}

pid_t start_on_console(const std::string& device, const std::vector<std::string>& argv) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::setsid();
    const int fd = ::open(device.c_str(), O_RDWR); // the controlling terminal from now on
    if (fd < 0) ::_exit(126);
    for (int target = 0; target < 3; ++target) ::dup2(fd, target);
    ::setenv("TERM", "linux", 1);
    ::unsetenv("COLORTERM");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
}

std::vector<console_cell> read_cells(int number, std::string& error) {
    const std::string characters = read_whole("/dev/vcsu" + std::to_string(number));
    const std::string attributes = read_whole("/dev/vcsa" + std::to_string(number));
    const std::size_t count = static_cast<std::size_t>(columns * rows);
    if (attributes.size() < 4 || static_cast<unsigned char>(attributes[0]) != rows ||
        static_cast<unsigned char>(attributes[1]) != columns || attributes.size() < 4 + 2 * count ||
        characters.size() < 4 * count) {
        error = "the console is not 80 x 25";
        return {};
    }
    std::vector<console_cell> cells(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = 0;
        for (int b = 3; b >= 0; --b)
            c = (c << 8) |
                static_cast<unsigned char>(characters[4 * i + static_cast<std::size_t>(b)]);
        const auto attribute = static_cast<unsigned char>(attributes[4 + 2 * i + 1]);
        cells[i].character = c;
        cells[i].foreground = attribute & 0x0F;
        cells[i].background = attribute >> 4; // blink shows as the bright background
    }
    return cells;
}

} // namespace

std::optional<std::vector<console_cell>> real_console_cells(int number, const std::string& keys,
                                                            const std::vector<std::string>& argv,
                                                            std::string& error) {
    const std::string device = "/dev/tty" + std::to_string(number);
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) {
        error = "no virtual console " + device + " to open";
        return std::nullopt;
    }
    vt_stat state{};
    if (::ioctl(fd, VT_GETSTATE, &state) != 0 || state.v_active == number) {
        ::close(fd);
        error = device + " is not a console in the back";
        return std::nullopt;
    }
    const std::string clear = "\x1b"
                              "c"; // whatever an earlier program left
    (void)::write(fd, clear.data(), clear.size());
    const std::string cleared = screen_of(number);
    const pid_t child = start_on_console(device, argv);
    std::optional<std::vector<console_cell>> cells;
    if (!settle(number, cleared)) {
        error = "the program did not settle";
    } else if (type_keys(fd, number, keys, error)) {
        std::vector<console_cell> read = read_cells(number, error);
        if (!read.empty()) cells = std::move(read);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    (void)::write(fd, clear.data(), clear.size());
    ::close(fd);
    return cells;
}

} // namespace console
