/*
 * Runs a program on a virtual console and reads back the cells the kernel holds for it.
 * real_console_cells drives the whole path: start clears the console and forks the program onto
 * it, settle polls until the screen has changed and come to rest, type feeds in each key's bytes,
 * and cells decodes the result. The console_program object owns the device descriptor and the
 * child, and its destructor gives up both.
 */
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
// The literal is split because c is a hex digit and would otherwise be read as part of the escape
// before it.
constexpr char clear_console[] = "\x1b"
                                 "c"; // whatever an earlier program left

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

void write_text(int fd, const char* text) {
    (void)::write(fd, text, std::char_traits<char>::length(text));
}

} // namespace

console_program::~console_program() {
    // The test keeps -1, the value before a start and after a failed fork, away from kill, where
    // it would mean every process that may be signalled. The child is reaped before the console is
    // cleared, so it cannot draw on it afterwards.
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    if (fd_ >= 0) {
        write_text(fd_, clear_console);
        ::close(fd_);
    }
}

bool console_program::start(int number, const std::vector<std::string>& argv,
                            const std::vector<std::pair<std::string, std::string>>& environment,
                            const std::string& folder, std::string& error) {
    const std::string device = "/dev/tty" + std::to_string(number);
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY);
    if (fd_ < 0) {
        error = "no virtual console " + device + " to open";
        return false;
    }
    vt_stat state{};
    if (::ioctl(fd_, VT_GETSTATE, &state) != 0 || state.v_active == number) {
        error = device + " is not a console in the back";
        return false;
    }
    number_ = number;
    write_text(fd_, clear_console);
    // Taken before the fork, so that it holds nothing the program drew; screen() needs number_ set
    // by now.
    cleared_ = screen();
    child_ = ::fork();
    // The parent leaves here. The child goes on below and ends in execv or _exit, so it does not
    // return into the caller's code or run its destructors.
    if (child_ != 0) return child_ > 0;
    ::setsid();
    const int fd = ::open(device.c_str(), O_RDWR); // the controlling terminal from now on
    if (fd < 0 || (!folder.empty() && ::chdir(folder.c_str()) != 0)) ::_exit(126);
    for (int target = 0; target < 3; ++target) ::dup2(fd, target);
    ::setenv("TERM", "linux", 1);
    ::unsetenv("COLORTERM");
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    // The pointers borrow argv's strings. execv searches no PATH, so the first argument must be a
    // path to the program.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
}

// The bytes begin with the screen's size and the cursor position, so to settle a moved cursor
// alone counts as a change.
std::string console_program::screen() const {
    return read_whole("/dev/vcsa" + std::to_string(number_));
}

bool console_program::settle(const std::string& from) const {
    std::string before = screen();
    for (int round = 0; round < settle_rounds; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
        std::string now = screen();
        // If the screen changes after 1.2 s, the reads at 0.5 and 1.0 s still equal `from`, the
        // one at 1.5 s is new and the one at 2.0 s confirms it. A key that changes nothing
        // therefore ends in false.
        if (now == before && now != from) return true;
        before = std::move(now);
    }
    return false;
}

bool console_program::type(const std::string& bytes) {
    for (char byte : bytes)
        if (::ioctl(fd_, TIOCSTI, &byte) != 0) return false;
    return true;
}

std::vector<console_cell> console_program::cells() const {
    const std::string characters = read_whole("/dev/vcsu" + std::to_string(number_));
    const std::string attributes = screen();
    const std::size_t count = static_cast<std::size_t>(columns * rows);
    // For 2000 cells the attributes take 4 + 2 x 2000 = 4004 bytes, starting with rows and
    // columns; the characters take 8000 and have no header.
    if (attributes.size() < 4 + 2 * count || static_cast<unsigned char>(attributes[0]) != rows ||
        static_cast<unsigned char>(attributes[1]) != columns || characters.size() < 4 * count)
        return {};
    std::vector<console_cell> cells(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = 0;
        // The lowest byte comes first: 00 25 00 00 becomes 0x2500.
        for (int b = 3; b >= 0; --b)
            c = (c << 8) |
                static_cast<unsigned char>(characters[4 * i + static_cast<std::size_t>(b)]);
        // After the 4-byte header each cell has two bytes, the attribute second; 0x1E gives
        // foreground 14 on background 1.
        const auto attribute = static_cast<unsigned char>(attributes[4 + 2 * i + 1]);
        cells[i].character = c;
        cells[i].foreground = attribute & 0x0F;
        cells[i].background = attribute >> 4; // blink shows as the bright background
    }
    return cells;
}

std::string console_program::text() const {
    std::string text;
    const std::vector<console_cell> all = cells();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char32_t c = all[i].character;
        text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
        if ((i + 1) % columns == 0) text += '\n';
    }
    return text;
}

std::optional<std::vector<console_cell>> real_console_cells(int number, const std::string& keys,
                                                            const std::vector<std::string>& argv,
                                                            std::string& error) {
    console_program program;
    if (!program.start(number, argv, {}, "", error)) return std::nullopt;
    // The program takes the console in raw mode and drops what was typed
    // before, so its first screen must be there before a key.
    if (!program.settle(program.cleared())) {
        error = "the program did not settle";
        return std::nullopt;
    }
    std::istringstream words(keys);
    for (std::string word; words >> word;) {
        const e2e::key_word split = e2e::split_key_word(word);
        const auto key = e2e::find_key(split.name);
        if (!key) {
            error = "no key is named " + split.name;
            return std::nullopt;
        }
        // Saved before typing: taken afterwards, it might already show the reaction, and settle
        // would wait for another change.
        const std::string from = program.screen();
        if (!program.type(e2e::legacy_sequence(*key, split.modifiers))) {
            error = "the console does not take typed keys (TIOCSTI)";
            return std::nullopt;
        }
        if (!program.settle(from)) {
            error = "the program did not settle after " + word;
            return std::nullopt;
        }
    }
    // Copied out while `program` exists; leaving the function destroys it, which kills the child
    // and clears the console.
    std::vector<console_cell> cells = program.cells();
    if (cells.empty()) {
        error = "the console is not 80 x 25";
        return std::nullopt;
    }
    return cells;
}

} // namespace console
