#include "platform/host_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// mkstemp replaces the six X with letters and digits.
constexpr std::string_view temporary_prefix = ".vortan-";
constexpr std::size_t temporary_suffix_length = 6;
// A temporary file younger than this may belong to a writer that has not
// taken its lock yet.
constexpr std::time_t stale_after_seconds = 60;

bool is_temporary_name(std::string_view name) {
    if (name.size() != temporary_prefix.size() + temporary_suffix_length ||
        name.substr(0, temporary_prefix.size()) != temporary_prefix)
        return false;
    for (char ch : name.substr(temporary_prefix.size()))
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')))
            return false;
    return true;
}

// Removes the temporary file when it is this user's, old enough and locked by
// no running writer. The lock is taken on the file that was looked at, so a
// file put in its place meanwhile is left alone.
void remove_if_stale(const std::string& path, std::time_t now) {
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid() ||
        now - seen.st_mtime < stale_after_seconds)
        return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(fd);
}

// A new temporary file in the folder, locked for as long as it is open.
struct temporary_file {
    std::string path;
    int fd = -1;
    bool renamed = false;

    ~temporary_file() {
        if (fd >= 0) ::close(fd);
        if (!renamed && !path.empty()) ::unlink(path.c_str());
    }
    // errno of the failure, 0 when the file is open and locked.
    int create(const std::string& host_directory) {
        path = (host_directory == "/" ? "" : host_directory) + "/" + std::string(temporary_prefix) +
               std::string(temporary_suffix_length, 'X');
        fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            path.clear();
            return error;
        }
        return ::flock(fd, LOCK_EX) == 0 ? 0 : errno;
    }
    // Writes the bytes, sets the mode and flushes them to the disk.
    int fill(const void* data, std::size_t size, mode_t mode) const {
        const auto* bytes = static_cast<const char*>(data);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd, bytes + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            done += static_cast<std::size_t>(n);
        }
        if (::fchmod(fd, mode) != 0) return errno;
        return ::fsync(fd) == 0 ? 0 : errno;
    }
    int rename_to(const std::string& target) {
        if (::rename(path.c_str(), target.c_str()) != 0) return errno;
        renamed = true;
        return 0;
    }
};

void fsync_directory(const std::string& host_directory) {
    const int fd = ::open(host_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The whole content of a host file; errno of a failure, else 0.
int read_whole(const std::string& host, std::vector<char>& out) {
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[8192];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return error;
}

// Keeps the current content of the real file under backup_host, replacing
// what that name held: a locked temporary copy beside it, flushed and
// renamed. errno of a failure, else 0.
int keep_previous(const std::string& real, mode_t mode, const std::string& backup_host) {
    std::vector<char> previous;
    if (const int error = read_whole(real, previous)) return error;
    temporary_file copy;
    const std::string folder = host_directory_of(backup_host);
    if (const int error = copy.create(folder)) return error;
    if (const int error = copy.fill(previous.data(), previous.size(), mode)) return error;
    if (const int error = copy.rename_to(backup_host)) return error;
    fsync_directory(folder);
    return 0;
}

} // namespace

std::string host_directory_of(const std::string& host_path) {
    const auto slash = host_path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : host_path.substr(0, slash);
}

int host_link_target(const std::string& host_path, std::string& target) {
    struct stat info {};
    if (::lstat(host_path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        target = host_path;
        return 0;
    }
    char real[PATH_MAX];
    if (::realpath(host_path.c_str(), real) == nullptr) return errno;
    target = real;
    return 0;
}

bool host_file_read_only(const std::string& host_path) {
    struct stat info {};
    if (::stat(host_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if ((info.st_mode & 0222) == 0) return true;
    return ::access(host_path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

void remove_stale_host_temporaries(const std::string& host_directory) {
    DIR* listing = ::opendir(host_directory.c_str());
    if (listing == nullptr) return;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(listing))
        if (is_temporary_name(entry->d_name)) candidates.emplace_back(entry->d_name);
    ::closedir(listing);
    const std::time_t now = std::time(nullptr);
    const std::string prefix = host_directory == "/" ? "/" : host_directory + "/";
    for (const std::string& name : candidates) remove_if_stale(prefix + name, now);
}

int write_host_file_atomic(const std::string& host_path, const void* data, std::size_t size,
                           const std::string& backup_path) {
    std::string real;
    if (const int error = host_link_target(host_path, real)) return error;
    struct stat existing {};
    const bool exists = ::stat(real.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return EISDIR;
    const std::string folder = host_directory_of(real);
    // A folder that cannot be written refuses the temporary file below.
    if (exists && ::access(folder.c_str(), W_OK) == 0 && host_file_read_only(real)) return EACCES;
    const bool keep_previous_version = exists && !backup_path.empty();
    if (keep_previous_version) {
        struct stat info {};
        if (::lstat(backup_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return EISDIR;
    }

    remove_stale_host_temporaries(folder);
    if (keep_previous_version && host_directory_of(backup_path) != folder)
        remove_stale_host_temporaries(host_directory_of(backup_path));
    temporary_file written;
    const mode_t mode = exists ? (existing.st_mode & 07777) : new_file_mode();
    if (const int error = written.create(folder)) return error;
    if (const int error = written.fill(data, size, mode)) return error;
    // The previous version is in place under its second name before the new
    // one replaces it: a write cut short leaves the old file and its copy.
    if (keep_previous_version)
        if (const int error = keep_previous(real, mode, backup_path)) return error;
    if (const int error = written.rename_to(real)) return error;
    fsync_directory(folder);
    return 0;
}

} // namespace platform
