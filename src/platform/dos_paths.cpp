// Drive letters, current directories and the resolution of DOS paths to host
// paths.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.hpp"
#include "platform/dos_support.hpp"

namespace platform {
namespace {

constexpr int drive_count = 26;
constexpr int drive_c = 2;
// Characters DOS does not accept in a file or directory name.
constexpr std::string_view invalid_name_characters = "\"*+,:;<=>?[]|";

// Each drive keeps its own current directory, so "D:FILE" starts from where D: was left, even
// while another drive is current.
struct drive_state {
    bool mapped = false;
    std::string root;                 // host directory, no trailing slash (except "/")
    std::vector<std::string> current; // host names below the root
};

struct dos_drive_state {
    std::array<drive_state, drive_count> drives{};
    int current_drive = drive_c;

    void reset() { *this = dos_drive_state{}; }
};
dos_drive_state drive_map;

int drive_index(char letter) {
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    return -1;
}

// The root "/" is dropped before joining so that no path starts with two slashes, and put back
// when there are no components. "/srv/a" with DATA and X gives "/srv/a/DATA/X".
std::string host_join(const std::string& root, const std::vector<std::string>& components) {
    std::string path = root == "/" ? "" : root;
    for (const std::string& c : components) path += "/" + c;
    return path.empty() ? "/" : path;
}

bool is_directory(const std::string& host) {
    struct stat info {};
    return ::stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// lstat looks at the link itself, so a link that leads nowhere still exists here, whereas
// is_directory follows it.
bool exists(const std::string& host) {
    struct stat info {};
    return ::lstat(host.c_str(), &info) == 0;
}

// DOS names never begin with a dot ("." and ".." are handled before), so
// "..." is no way up and host dot-files stay out of reach.
bool valid_dos_name(std::string_view name) {
    if (name.empty() || name[0] == '.') return false;
    for (char ch : name) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without the cast.
        if (static_cast<unsigned char>(ch) < 0x20) return false;
        if (invalid_name_characters.find(ch) != std::string_view::npos) return false;
    }
    return true;
}

// The host entry of directory dir whose name equals name without regard to
// case: the exact spelling when it exists, else the first in byte order.
std::optional<std::string> match_entry(const std::string& dir, const std::string& name) {
    // An exact spelling needs no listing of the folder, and it also resolves in a folder that may
    // be passed through but not listed.
    if (exists(dir + (dir == "/" ? "" : "/") + name)) return name;
    DIR* listing = ::opendir(dir.c_str());
    if (listing == nullptr) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        // Taking the smallest name makes the result independent of the order readdir delivers. For
        // "DATA" with "data" and "Data" present, "Data" is chosen.
        if (equal_ignoring_case(candidate, name) && (!best || candidate < *best))
            best = std::string(candidate);
    }
    ::closedir(listing);
    return best;
}

// Empty parts are kept: "\DATA" gives "" and "DATA", and an empty path gives one empty part. walk
// skips them, so doubled separators do no harm.
std::vector<std::string> split_components(std::string_view path) {
    std::vector<std::string> parts;
    std::string part;
    for (char ch : path) {
        if (ch == '\\' || ch == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    parts.push_back(part);
    return parts;
}

// A DOS path walked down from its drive's root.
struct walked_path {
    int drive = -1;
    std::vector<std::string> components;
    bool exists = false;
    int error = dos_error::none;
};

// Turns a DOS path into host spellings, one component at a time. It records no error itself:
// change_directory passes the code to fail_call, and resolve_path hands it to its caller. After an
// error the components may be incomplete and must not be used.
walked_path walk(std::string_view dos_path) {
    walked_path result;
    if (const auto nul = dos_path.find('\0'); nul != std::string_view::npos)
        dos_path = dos_path.substr(0, nul);
    // The length counts the drive letter and colon: 127 characters pass, 128 fail.
    if (dos_path.size() > max_dos_path) {
        result.error = dos_error::path_not_found;
        return result;
    }
    result.drive = drive_map.current_drive;
    if (dos_path.size() >= 2 && dos_path[1] == ':') {
        result.drive = drive_index(dos_path[0]);
        if (result.drive < 0) {
            result.error = dos_error::invalid_drive;
            return result;
        }
        // "C:" alone leaves an empty path, which means the current directory of that drive.
        dos_path.remove_prefix(2);
    }
    const drive_state& drive = drive_map.drives[static_cast<std::size_t>(result.drive)];
    // The root is checked on each walk, so a host directory that has vanished since it was mapped
    // shows up as not_ready at the next call.
    if (!drive.mapped || !is_directory(drive.root)) {
        result.error = dos_error::not_ready;
        return result;
    }
    const bool absolute = !dos_path.empty() && (dos_path[0] == '\\' || dos_path[0] == '/');
    // "DATA\" names the directory DATA: trailing separators say nothing more.
    while (dos_path.size() > 1 && (dos_path.back() == '\\' || dos_path.back() == '/'))
        dos_path.remove_suffix(1);
    // An absolute path starts with no components, which is the drive's root.
    if (!absolute) result.components = drive.current;

    const std::vector<std::string> parts = split_components(dos_path);
    result.exists = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool last = i + 1 == parts.size();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // At the root there is nothing to remove, and ".." stays where it is.
            if (!result.components.empty()) result.components.pop_back();
            continue;
        }
        if (!result.exists || !valid_dos_name(part)) {
            result.error = dos_error::path_not_found;
            return result;
        }
        // Each component is looked up in the folder found so far, by its host spelling.
        // "C:\HOME\USER" over a host directory "/home/User" collects "home" and "User".
        const std::string dir = host_join(drive.root, result.components);
        if (!is_directory(dir)) {
            result.error = dos_error::path_not_found;
            return result;
        }
        if (auto found = match_entry(dir, part)) {
            result.components.push_back(*found);
        } else if (last) {
            // A missing last component is a result, not an error: exists turns false while error
            // stays none. dos_create and dos_make_directory get the name of the new object this
            // way.
            result.components.push_back(part);
            result.exists = false;
        } else {
            result.error = dos_error::path_not_found;
            return result;
        }
    }
    // The DOS limit does not bound the host path, since the root and the current directory add to
    // it. PATH_MAX includes the terminating null, so a path of exactly that length is already too
    // long.
    if (host_join(drive.root, result.components).size() >= PATH_MAX)
        result.error = dos_error::path_not_found;
    return result;
}

std::string absolute_host_directory(const std::string& dir) {
    if (!dir.empty() && dir[0] == '/') return dir;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return dir;
    return std::string(cwd) + "/" + dir;
}

// Whether host path lies inside root; the components below it when so.
bool below_root(const std::string& root, const std::string& path, std::vector<std::string>& rest) {
    // The added slash keeps "/srv/ab" from counting as inside "/srv/a".
    const std::string prefix = root == "/" ? "/" : root + "/";
    if (path != root && path.compare(0, prefix.size(), prefix) != 0) return false;
    rest.clear();
    if (path == root) return true;
    for (std::string& part : split_components(std::string_view(path).substr(prefix.size())))
        if (!part.empty()) rest.push_back(std::move(part));
    return true;
}

// The current drive and directory follow the host's working directory.
void adopt_host_working_directory() {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return;
    std::size_t best_length = 0;
    int best = -1;
    for (int d = 0; d < drive_count; ++d) {
        drive_state& drive = drive_map.drives[static_cast<std::size_t>(d)];
        std::vector<std::string> rest;
        if (!drive.mapped || !below_root(drive.root, cwd, rest)) continue;
        // The longest root is the closest one. Only a strictly longer root replaces an earlier
        // find, so of two drives with the same root the lower letter wins.
        if (best < 0 || drive.root.size() > best_length) {
            best = d;
            best_length = drive.root.size();
            // A drive that is overtaken later in the loop keeps the directory set here. With C: at
            // "/" and D: at "/home/u", starting in "/home/u/x" makes D: current at X, while C:
            // stands at HOME\U\X.
            drive.current = rest;
        }
    }
    // When no drive holds the working directory, the reset state remains: C: at its root.
    if (best >= 0) drive_map.current_drive = best;
}

} // namespace

std::string user_store_directory() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is ignored and HOME is tried instead.
    if (data_home != nullptr && data_home[0] == '/') return std::string(data_home) + "/vortan/A";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/vortan/A";
    return "";
}

// The order matters: defaults first, then the settings that replace them, and the working
// directory last, because the choice of the current drive needs the finished map.
void configure_drives_from_environment() {
    drive_map.reset();
    map_drive('C', "/");
    const std::string store = user_store_directory();
    // Tells whether A: still points to the default store. A setting for A:, even an empty one,
    // clears it, and nothing is then created or copied.
    bool store_is_a = false;
    if (!store.empty()) {
        map_drive('A', store);
        store_is_a = true;
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string name = std::string("VORTAN_DRIVE_") + letter;
        if (const char* setting = std::getenv(name.c_str())) {
            map_drive(letter, setting);
            if (letter == 'A') store_is_a = false;
        }
    }
    if (store_is_a) begin_user_store(store, shipped_data_directory());
    adopt_host_working_directory();
}

// Mapping again puts the drive's current directory back to its root. A character that is no letter
// is ignored. Whether the directory exists is not checked here; walk reports a missing one as
// not_ready.
void map_drive(char letter, std::string host_directory) {
    const int d = drive_index(letter);
    if (d < 0) return;
    drive_state& drive = drive_map.drives[static_cast<std::size_t>(d)];
    drive = drive_state{};
    if (host_directory.empty()) return;
    // The root is stored absolute, so a later change of the host's working directory cannot move
    // it. Trailing slashes go because host_join and below_root add their own.
    std::string root = absolute_host_directory(host_directory);
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    drive.mapped = true;
    drive.root = std::move(root);
}

// The current drive goes back to C:, which is then unmapped as well, so paths fail with not_ready
// until a drive is mapped.
void unmap_all_drives() {
    drive_map.reset();
}

std::optional<std::string> drive_root(char letter) {
    const int d = drive_index(letter);
    if (d < 0 || !drive_map.drives[static_cast<std::size_t>(d)].mapped) return std::nullopt;
    return drive_map.drives[static_cast<std::size_t>(d)].root;
}

int current_drive() {
    return drive_map.current_drive;
}

// A refusal leaves the current drive as it was and does not touch last_error.
bool set_current_drive(int drive) {
    if (drive < 0 || drive >= drive_count ||
        !drive_map.drives[static_cast<std::size_t>(drive)].mapped)
        return false;
    drive_map.current_drive = drive;
    return true;
}

std::string current_directory() {
    const drive_state& drive = drive_map.drives[static_cast<std::size_t>(drive_map.current_drive)];
    std::string path(1, static_cast<char>('A' + drive_map.current_drive));
    path += ":\\";
    for (std::size_t i = 0; i < drive.current.size(); ++i) {
        // The separator goes only between components, since the root part already ends in one.
        if (i > 0) path += '\\';
        path += upper_ascii(drive.current[i]);
    }
    return path;
}

// Gives an empty string when the current drive is unmapped.
std::string current_host_directory() {
    const drive_state& drive = drive_map.drives[static_cast<std::size_t>(drive_map.current_drive)];
    return drive.mapped ? host_join(drive.root, drive.current) : std::string();
}

// Sets the directory of the drive named in the path without making that drive current: "D:\WORK"
// given on C: takes effect for D: only. The host's own working directory stays as it is.
bool change_directory(std::string_view dos_path) {
    walked_path walked = walk(dos_path);
    if (walked.error != dos_error::none) {
        fail_call(walked.error);
        return false;
    }
    drive_state& drive = drive_map.drives[static_cast<std::size_t>(walked.drive)];
    if (!walked.exists || !is_directory(host_join(drive.root, walked.components))) {
        fail_call(dos_error::path_not_found);
        return false;
    }
    // Reached only after the checks, so a failed call keeps the old directory.
    drive.current = std::move(walked.components);
    clear_call_error();
    return true;
}

// On failure host stays empty and the error is only returned, so a caller that wants it in
// last_error must pass it to fail_call. A result that is ok may still have exists false.
resolved_path resolve_path(std::string_view dos_path) {
    const walked_path walked = walk(dos_path);
    resolved_path result;
    result.error = walked.error;
    if (walked.error != dos_error::none) return result;
    result.host =
        host_join(drive_map.drives[static_cast<std::size_t>(walked.drive)].root, walked.components);
    result.exists = walked.exists;
    return result;
}

void reset_dos_drives() {
    drive_map.reset();
}

} // namespace platform
