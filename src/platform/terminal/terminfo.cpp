// Compiled terminfo entries: header of six little-endian 16-bit counts, the
// names, the booleans, the numbers (16 or 32 bits by the magic), the string
// offsets and the string table. Extended capabilities after them are ignored.
#include "platform/terminal/terminfo.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform::terminal {
namespace {

constexpr int legacy_magic = 0432;
constexpr int wide_numbers_magic = 01036;
constexpr int colours_number = 13;      // "colors" among the numbers
constexpr int repeat_char_string = 121; // "rep" among the strings
// Entries are at most 4096 bytes (legacy) or 32768 (32-bit numbers).
constexpr std::size_t largest_entry = 32768;

// Going through int16_t gives the value its sign: bytes FF FF read as -1 and 50 00 as 80. The
// callers rely on this to tell an absent value or a bad count by a simple test for negative.
int read_short(const std::uint8_t* p) {
    const auto value = static_cast<std::int16_t>(p[0] | (p[1] << 8));
    return value;
}

// The bytes are joined as unsigned numbers, so a top byte of 80h or more shifts without overflow;
// the sign appears only in the last cast.
std::int32_t read_int(const std::uint8_t* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

std::optional<std::vector<std::uint8_t>> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    char buffer[4096];
    // A short last read fails but still reports its bytes through gcount: 5000 bytes arrive as
    // 4096 and then 904, and the following round gets 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        // Checked after each block, so memory stays bounded whatever the path names. The caller
        // treats an oversized file like one that cannot be opened and tries the next place.
        if (bytes.size() > largest_entry) return std::nullopt;
    }
    return bytes;
}

// The directories to search, in ncurses' order.
std::vector<std::string> search_directories() {
    std::vector<std::string> dirs;
    if (const char* own = std::getenv("TERMINFO"); own != nullptr && *own != '\0')
        dirs.emplace_back(own);
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        dirs.push_back(std::string(home) + "/.terminfo");
    const std::array<const char*, 3> system = {"/etc/terminfo", "/lib/terminfo",
                                               "/usr/share/terminfo"};
    if (const char* list = std::getenv("TERMINFO_DIRS"); list != nullptr) {
        std::string rest = list;
        // An empty item stands for the system directories: "a::b" searches a, the three system
        // ones, then b. A variable that is set but empty is one empty item.
        for (;;) {
            const std::size_t colon = rest.find(':');
            const std::string dir = rest.substr(0, colon);
            if (dir.empty())
                dirs.insert(dirs.end(), system.begin(), system.end());
            else
                dirs.push_back(dir);
            if (colon == std::string::npos) break;
            rest.erase(0, colon + 1);
        }
    }
    dirs.insert(dirs.end(), system.begin(), system.end());
    return dirs;
}

} // namespace

std::optional<terminfo_facts> parse_terminfo(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t header_bytes = 12;
    if (data == nullptr || size < header_bytes) return std::nullopt;
    const int magic = read_short(data);
    if (magic != legacy_magic && magic != wide_numbers_magic) return std::nullopt;
    const int names = read_short(data + 2), booleans = read_short(data + 4),
              numbers = read_short(data + 6), strings = read_short(data + 8),
              table = read_short(data + 10);
    // Must come before the casts below, where a negative count would become a huge size. From here
    // on each count is at most 32767, so the sums cannot overflow.
    if (names < 0 || booleans < 0 || numbers < 0 || strings < 0 || table < 0) return std::nullopt;
    const std::size_t number_bytes = magic == wide_numbers_magic ? 4 : 2;
    std::size_t at =
        header_bytes + static_cast<std::size_t>(names) + static_cast<std::size_t>(booleans);
    // The numbers start at an even offset: 20 bytes of names and 37 booleans end at 69, so the
    // numbers begin at 70.
    if (at % 2 != 0) ++at;
    const std::size_t numbers_at = at;
    at += static_cast<std::size_t>(numbers) * number_bytes;
    const std::size_t offsets_at = at;
    at += static_cast<std::size_t>(strings) * 2;
    const std::size_t table_at = at;
    // The string table is the last section, so this one test also proves that the numbers and
    // offsets before it lie inside the data. The reads below depend on it.
    if (table_at + static_cast<std::size_t>(table) > size) return std::nullopt;

    terminfo_facts facts;
    if (numbers > colours_number) {
        const std::uint8_t* p = data + numbers_at + colours_number * number_bytes;
        const std::int32_t value = number_bytes == 4 ? read_int(p) : read_short(p);
        // A negative number means the capability is absent, and colours keeps its -1.
        if (value >= 0) facts.colours = static_cast<int>(value);
    }
    if (strings > repeat_char_string) {
        const int offset = read_short(data + offsets_at + repeat_char_string * 2);
        facts.repeat_char = offset >= 0 && offset < table;
    }
    return facts;
}

std::optional<terminfo_facts> read_terminfo(const std::string& terminal_name) {
    if (terminal_name.empty() || terminal_name[0] == '.' ||
        terminal_name.find('/') != std::string::npos)
        return std::nullopt;
    static constexpr char hex[] = "0123456789abcdef";
    // Unsigned, so that a byte above 7Fh still gives hex indices from 0 to 15. An entry may lie
    // under its first character or that character's hex code: x/xterm or 78/xterm.
    const auto first = static_cast<unsigned char>(terminal_name[0]);
    const std::array<std::string, 2> subdirectories = {
        std::string(1, terminal_name[0]), std::string{hex[first >> 4], hex[first & 15]}};
    for (const std::string& dir : search_directories()) {
        for (const std::string& sub : subdirectories) {
            const auto bytes = file_bytes(dir + '/' + sub + '/' + terminal_name);
            if (!bytes) continue;
            // The first file that can be read decides. If it is malformed the result is nullopt,
            // and later directories are not tried.
            return parse_terminfo(bytes->data(), bytes->size());
        }
    }
    return std::nullopt;
}

} // namespace platform::terminal
