/*
 * Works out where the state of a start folder goes when the folder itself cannot hold it, and
 * writes, reads, looks for and removes that file. recovery_file_of joins the recovery directory, a
 * readable name part and a hash of the resolved folder, so the path depends only on the
 * environment and the folder, and a later run finds it again. An empty path stands for "no
 * recovery place": writing then gives ENOENT, reading gives -1, the existence check is false and
 * removal does nothing.
 */
#include "platform/recovery_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/dos.hpp"
#include "platform/host_files.hpp"

namespace platform {
namespace {

constexpr std::size_t name_part_length = 32;
constexpr const char* recovery_extension = ".TMP";

// FNV-1a, 64 bits: a stable name for a path (file names cannot hold one whole).
std::uint64_t path_hash(const std::string& path) {
    // File names depend on these constants and on xor before multiply; a change would leave files
    // written earlier unfound.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char ch : path) {
        // Through unsigned char, so that a byte above 7Fh is not sign-extended where char is
        // signed.
        hash ^= static_cast<unsigned char>(ch);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The folder's last component in characters any file system takes.
std::string readable_part(const std::string& folder) {
    const std::size_t slash = folder.find_last_of('/');
    const std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
    std::string part;
    for (const char ch : last) {
        if (part.size() == name_part_length) break;
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                           (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.';
        // Each byte of a UTF-8 character becomes its own '_', so different folders can share this
        // part; the hash tells them apart.
        part += plain ? ch : '_';
    }
    // "/" has nothing after its slash and arrives here empty.
    if (part.empty()) part = "root";
    if (part[0] == '.') part[0] = '_'; // no hidden files
    return part;
}

std::string canonical(const std::string& folder) {
    char real[PATH_MAX];
    // A folder that cannot be resolved keeps the spelling it was given, and that spelling is what
    // gets hashed.
    return ::realpath(folder.c_str(), real) != nullptr ? std::string(real) : folder;
}

int make_private_directories(const std::string& path) {
    // Creates the parents first: "/a/b" makes "/a", then "/a/b". Starting at 1 skips the leading
    // slash.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        at = path.find('/', at);
        if (at == std::string::npos) at = path.size();
        // A directory that is already there is accepted and keeps its rights; 0700 applies to new
        // ones.
        if (::mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

} // namespace

std::string recovery_directory() {
    const char* state_home = std::getenv("XDG_STATE_HOME");
    if (state_home != nullptr && state_home[0] == '/') return std::string(state_home) + "/vortan";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return std::string(home) + "/.local/state/vortan";
}

std::string recovery_file_of(const std::string& host_folder) {
    const std::string directory = recovery_directory();
    if (directory.empty()) return {};
    const std::string folder = canonical(host_folder);
    // 16 hex digits and the closing NUL.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(path_hash(folder)));
    return directory + "/" + readable_part(folder) + "-" + hash + recovery_extension;
}

std::string recovery_file_of_current_directory() {
    const std::string folder = current_host_directory();
    return folder.empty() ? std::string() : recovery_file_of(folder);
}

int write_recovery_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (path.empty()) return ENOENT;
    if (const int error = make_private_directories(host_directory_of(path))) return error;
    return write_host_file_atomic(path, data, size);
}

long read_recovery_file(const std::string& path, std::uint8_t* out, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::size_t got = 0;
    while (got < size) {
        // One read may return less than asked for, so the loop goes on until the buffer is full or
        // the file ends.
        const ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return static_cast<long>(got);
}

bool recovery_file_exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void remove_recovery_file(const std::string& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

} // namespace platform
