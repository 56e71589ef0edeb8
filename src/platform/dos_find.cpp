// Directory search (DOS 4Eh/4Fh): DOS wildcards over 8.3 names.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <map>

#include "platform/dos.hpp"
#include "platform/dos_support.hpp"

namespace platform {
namespace {

// Characters a DOS 8.3 name may hold besides letters and digits.
constexpr std::string_view name_punctuation = "!#$%&'()-@^_`{}~";

// Lower-case letters are refused, so names must go through upper_ascii first. Dot and space are
// refused too, and bytes from 0x80 up are taken as they are.
bool valid_name_character(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || byte >= 0x80 ||
           name_punctuation.find(ch) != std::string_view::npos;
}

// The 11-character directory-entry form ("NAME    EXT") of an upper-case
// 8.3 name; nothing when the name does not fit 8.3.
std::optional<std::string> directory_entry_form(std::string_view name) {
    // The first dot splits the name, so "README.TXT" becomes "README  TXT". A second dot lands in
    // the extension and is refused there as an invalid character. Names that begin with a dot, "."
    // and ".." among them, have an empty base and drop out.
    const auto dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return std::nullopt;
    // "NAME." would get the same form as "NAME", so it is left out.
    if (dot != std::string_view::npos && ext.empty()) return std::nullopt;
    for (char ch : base)
        if (!valid_name_character(ch)) return std::nullopt;
    for (char ch : ext)
        if (!valid_name_character(ch)) return std::nullopt;
    std::string form(base);
    form.resize(8, ' ');
    form += ext;
    form.resize(11, ' ');
    return form;
}

// The pattern in the same form: '*' fills the rest of its field with '?'.
std::string pattern_form(std::string_view pattern) {
    const auto dot = pattern.find('.');
    const std::string_view base = pattern.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? "" : pattern.substr(dot + 1);
    const auto field = [](std::string_view part, std::size_t width) {
        std::string out;
        for (char ch : part) {
            // Characters beyond the field are dropped, so a base of "LONGNAME12" searches for
            // "LONGNAME".
            if (out.size() == width) break;
            if (ch == '*') {
                out.resize(width, '?');
                break;
            }
            out += ch;
        }
        out.resize(width, ' ');
        return out;
    };
    return field(base, 8) + field(ext, 3);
}

bool matches(const std::string& pattern, const std::string& entry) {
    for (std::size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != entry[i]) return false;
    return true;
}

// The year takes 7 bits counted from 1980, so years outside 1980 to 2107 are moved to the nearest
// end. 15 March 2024 gives 44 << 9, 3 << 5 and 15, together 0x586F.
std::uint16_t packed_date(const std::tm& t) {
    const int year = std::clamp(t.tm_year + 1900, 1980, 2107) - 1980;
    return static_cast<std::uint16_t>(year << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
}

// Seconds are stored in steps of two to fit 5 bits: 13:45:30 gives 13 << 11, 45 << 5 and 15,
// together 0x6DAF, and 13:45:31 gives the same.
std::uint16_t packed_time(const std::tm& t) {
    return static_cast<std::uint16_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
}

// Fills data with the next pending entry that still exists; false when none is left.
bool take_next(find_data& data) {
    while (!data.pending.empty()) {
        const std::string host_name = data.pending.front();
        // The entry leaves the list before it is examined, so each skip below moves on and the
        // loop must end.
        data.pending.erase(data.pending.begin());
        struct stat info {};
        const std::string host = data.host_directory + "/" + host_name;
        // The state is read when the entry is reported, not when the search began. stat follows
        // links, so a link shows up as what it leads to, and one that leads nowhere is passed
        // over.
        if (::stat(host.c_str(), &info) != 0) continue;
        const bool directory = S_ISDIR(info.st_mode);
        if (!directory && !S_ISREG(info.st_mode)) continue;
        if (directory && !(data.wanted_attributes & file_attribute::directory)) continue;
        data.name = upper_ascii(host_name);
        data.attributes = directory ? file_attribute::directory : file_attribute::archive;
        // Only the owner's write permission is looked at, not whether this user could write.
        if (!(info.st_mode & S_IWUSR)) data.attributes |= file_attribute::read_only;
        // The DOS field has 32 bits; a larger file shows as 0xFFFFFFFF rather than as the low part
        // of its size.
        data.size = directory ? 0
                              : static_cast<std::uint32_t>(std::min<std::uint64_t>(
                                    static_cast<std::uint64_t>(info.st_size), 0xFFFFFFFFu));
        std::tm local{};
        const std::time_t modified = info.st_mtime;
        localtime_r(&modified, &local);
        data.date = packed_date(local);
        data.time = packed_time(local);
        return true;
    }
    return false;
}

} // namespace

int find_first(std::string_view pattern, std::uint8_t attributes, find_data& data) {
    data = find_data{};
    // A pattern may come from a fixed-size buffer, so it ends at the first null character.
    if (const auto nul = pattern.find('\0'); nul != std::string_view::npos)
        pattern = pattern.substr(0, nul);
    const auto separator = pattern.find_last_of("\\/:");
    // The separator stays with the directory part, since "C:\" is the root while "C:" is that
    // drive's current directory. "C:\DATA\*.HLP" splits into "C:\DATA\" and "*.HLP".
    const std::string_view directory =
        separator == std::string_view::npos ? "" : pattern.substr(0, separator + 1);
    std::string_view name =
        separator == std::string_view::npos ? pattern : pattern.substr(separator + 1);
    if (name.empty()) name = "*.*";

    const resolved_path dir = resolve_path(directory.empty() ? "." : directory);
    if (!dir.ok()) return fail_call(dir.error);
    struct stat info {};
    if (!dir.exists || ::stat(dir.host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return fail_call(dos_error::path_not_found);
    DIR* listing = ::opendir(dir.host.c_str());
    if (listing == nullptr) return report_host_error(errno);

    // One host name per DOS name: the upper-case spelling when present, else
    // the first in byte order, as path resolution picks it.
    const std::string wanted = pattern_form(upper_ascii(name));
    // The map is sorted by DOS name, and that order becomes the order of pending.
    std::map<std::string, std::string> by_dos_name;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string host_name = entry->d_name;
        const std::string dos_name = upper_ascii(host_name);
        const auto form = directory_entry_form(dos_name);
        if (!form || !matches(wanted, *form)) continue;
        // With "readme.txt", "Readme.txt" and "README.TXT" on the host, the last is kept; without
        // it, "Readme.txt" would be, as 'R' sorts before 'r'. readdir gives no fixed order, so the
        // comparison has to settle it. Choosing as path resolution does means that opening the
        // reported name reaches the file whose size and date were shown.
        auto [slot, inserted] = by_dos_name.emplace(dos_name, host_name);
        if (!inserted && host_name != slot->second &&
            (host_name == dos_name || (slot->second != dos_name && host_name < slot->second)))
            slot->second = host_name;
    }
    ::closedir(listing);

    data.pattern = std::string(pattern);
    // take_next puts a slash before the host name, so the root is stored as an empty string.
    data.host_directory = dir.host == "/" ? "" : dir.host;
    data.wanted_attributes = attributes;
    for (const auto& [dos_name, host_name] : by_dos_name) data.pending.push_back(host_name);
    // A search without a match ends with no_more_files, also when the pattern names a single file.
    if (!take_next(data)) return fail_call(dos_error::no_more_files);
    clear_call_error();
    return dos_error::none;
}

// The whole search lives in data, so several can run side by side, each with its own object from
// find_first. At the end data keeps the last entry, and further calls go on returning
// no_more_files.
int find_next(find_data& data) {
    if (!take_next(data)) return fail_call(dos_error::no_more_files);
    clear_call_error();
    return dos_error::none;
}

} // namespace platform
