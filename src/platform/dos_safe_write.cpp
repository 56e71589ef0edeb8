// The safe whole-file write and the temporary files it leaves when it is
// killed. A write goes to a hidden temporary file beside the real file, locked
// while it is written, flushed and renamed over the real file; a symbolic link
// is followed, so the link stays and its target gets the new bytes. Before an
// existing file is replaced, its content can be kept under a second name.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dos.hpp"
#include "platform/dos_support.hpp"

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

void remove_stale_in(const std::string& host_directory) {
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

// The file a write replaces: the host path itself, or the end of its chain of
// symbolic links. Fails for a link that leads nowhere (nothing is created).
std::optional<std::string> real_target(const std::string& host) {
    struct stat info {};
    if (::lstat(host.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return host;
    char real[PATH_MAX];
    if (::realpath(host.c_str(), real) == nullptr) {
        report_host_error(errno);
        return std::nullopt;
    }
    return std::string(real);
}

// Keeps the current content of the real file under backup (a DOS path),
// replacing what that name held: a locked temporary copy beside it, flushed
// and renamed. errno of a failure, else 0.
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

bool refused(int dos_code) {
    fail_call(dos_code);
    return false;
}

bool host_refused(int host_errno) {
    report_host_error(host_errno, true);
    return false;
}

} // namespace

void remove_stale_temporary_files(std::string_view dos_directory) {
    const resolved_path directory = resolve_path(dos_directory);
    if (directory.ok() && directory.exists) remove_stale_in(directory.host);
}

bool dos_write_file_atomic(std::string_view path, const void* data, std::size_t size,
                           std::string_view backup_path) {
    const resolved_path target = resolve_path(path);
    if (!target.ok()) return refused(target.error);
    const auto real = real_target(target.host);
    if (!real) return false;
    struct stat existing {};
    const bool exists = ::stat(real->c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return refused(dos_error::access_denied);
    // A read-only file is refused as DOS refuses it; in a folder that cannot
    // be written at all the medium counts as write-protected (below).
    if (exists && directory_writable(*real) && read_only_file(*real))
        return refused(dos_error::access_denied);

    std::optional<std::string> backup_host;
    if (exists && !backup_path.empty()) {
        const resolved_path backup = resolve_path(backup_path);
        if (!backup.ok()) return refused(backup.error);
        struct stat info {};
        if (::lstat(backup.host.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return refused(dos_error::access_denied);
        backup_host = backup.host;
    }

    const std::string folder = host_directory_of(*real);
    remove_stale_in(folder);
    if (backup_host && host_directory_of(*backup_host) != folder)
        remove_stale_in(host_directory_of(*backup_host));
    temporary_file written;
    const mode_t mode = exists ? (existing.st_mode & 07777) : new_file_mode();
    if (const int error = written.create(folder)) return host_refused(error);
    if (const int error = written.fill(data, size, mode)) return host_refused(error);
    // The previous version is in place under its second name before the new
    // one replaces it: a save cut short leaves the old file and its copy.
    if (backup_host)
        if (const int error = keep_previous(*real, mode, *backup_host)) return host_refused(error);
    if (const int error = written.rename_to(*real)) return host_refused(error);
    fsync_directory(folder);
    clear_call_error();
    return true;
}

} // namespace platform
