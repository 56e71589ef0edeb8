// Handle-based file I/O (DOS 3Ch-42h, 68h), delete, rename and directories.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dos.hpp"
#include "platform/dos_support.hpp"
#include "platform/host_files.hpp"

namespace platform {
namespace {

// Handles 0-4 are DOS's standard devices; files get the next ones. DOS's
// default FILES=20 leaves 15 for a program.
constexpr int first_file_handle = 5;
constexpr int max_open_files = 15;

// A negative fd marks the slot as free. The two flags let dos_read and dos_write refuse a handle
// opened for the other direction before the host is asked.
struct open_file {
    int fd = -1;
    bool reading = false;
    bool writing = false;
};

struct handle_table {
    std::array<open_file, max_open_files> files{};

    void reset() {
        for (open_file& f : files)
            if (f.fd >= 0) ::close(f.fd);
        *this = handle_table{};
    }
};
handle_table handles;

// Small forms of "record the failure and return the failed result".
int failed_handle(int dos_code) {
    fail_call(dos_code);
    return -1;
}
bool failed(int dos_code) {
    fail_call(dos_code);
    return false;
}
int host_failed_handle(int host_errno, bool writing = false) {
    report_host_error(host_errno, writing);
    return -1;
}
bool host_failed(int host_errno, bool writing = false) {
    report_host_error(host_errno, writing);
    return false;
}

// Handle 5 is slot 0 and handle 19 is slot 14. Numbers outside that range and closed slots both
// give nullptr, which the callers report as invalid_handle.
open_file* file_of(int handle) {
    const int index = handle - first_file_handle;
    if (index < 0 || index >= max_open_files) return nullptr;
    open_file& f = handles.files[static_cast<std::size_t>(index)];
    return f.fd >= 0 ? &f : nullptr;
}

// The lowest free slot is taken, so a handle number comes back into use after dos_close.
int free_slot() {
    for (int i = 0; i < max_open_files; ++i)
        if (handles.files[static_cast<std::size_t>(i)].fd < 0) return i;
    return -1;
}

// stat follows links, so a link to a directory counts as one; a path that cannot be examined
// counts as none.
bool is_directory(const std::string& host) {
    struct stat info {};
    return ::stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool is_regular_file(const std::string& host) {
    struct stat info {};
    return ::stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Resolves a path for a call; a failure is already recorded.
std::optional<resolved_path> resolve_for_call(std::string_view dos_path) {
    resolved_path path = resolve_path(dos_path);
    if (!path.ok()) {
        fail_call(path.error);
        return std::nullopt;
    }
    return path;
}

int open_handle(const std::string& host, int flags, bool reading, bool writing) {
    // The slot is found before the host file is opened: with a full table, dos_create must fail
    // without having created or emptied a file.
    const int slot = free_slot();
    if (slot < 0) return failed_handle(dos_error::too_many_open_files);
    int fd;
    // O_CLOEXEC keeps the descriptor from passing to a program started by exec. The mode 0666
    // matters only with O_CREAT and is reduced by the umask. An open interrupted by a signal is
    // tried again.
    do fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A read-only file in a writable directory is refused, not a
        // write-protected medium.
        if (writing && errno == EACCES && directory_writable(host))
            return failed_handle(dos_error::access_denied);
        return host_failed_handle(errno, writing);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd); // DOS opens files only, never directories or devices
        return failed_handle(dos_error::access_denied);
    }
    handles.files[static_cast<std::size_t>(slot)] = {fd, reading, writing};
    clear_call_error();
    return first_file_handle + slot;
}

} // namespace

// Tests the folder that holds the file, not the file itself. That separates a read-only file in a
// writable folder, which is access_denied, from a folder that counts as a write-protected medium.
bool directory_writable(const std::string& host) {
    return ::access(host_directory_of(host).c_str(), W_OK) == 0;
}

void close_all_dos_handles() {
    handles.reset();
}

// The installed critical-error handler stays in place; only handles, drives and the recorded error
// are reset.
void reset_dos() {
    close_all_dos_handles();
    reset_dos_drives();
    clear_call_error();
}

// An existing file is emptied, also when its host spelling differs in case, because the path has
// already been resolved to that spelling. The handle can both read and write.
int dos_create(std::string_view path) {
    const auto target = resolve_for_call(path);
    if (!target) return -1;
    if (is_directory(target->host)) return failed_handle(dos_error::access_denied);
    return open_handle(target->host, O_RDWR | O_CREAT | O_TRUNC, true, true);
}

int dos_open(std::string_view path, open_mode mode) {
    const auto target = resolve_for_call(path);
    if (!target) return -1;
    // A missing last component is no error for resolve_path, so the check for a missing file has
    // to be made here.
    if (!target->exists) return failed_handle(dos_error::file_not_found);
    switch (mode) {
        case open_mode::read:
            return open_handle(target->host, O_RDONLY, true, false);
        case open_mode::write:
            return open_handle(target->host, O_WRONLY, false, true);
        case open_mode::read_write:
            return open_handle(target->host, O_RDWR, true, true);
    }
    // Reached only when mode holds a value outside the enumeration.
    return failed_handle(dos_error::invalid_function);
}

long dos_read(int handle, void* buffer, std::size_t count) {
    open_file* f = file_of(handle);
    if (f == nullptr) return failed_handle(dos_error::invalid_handle);
    if (!f->reading) return failed_handle(dos_error::access_denied);
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    // The host may deliver less than asked, so reading goes on until count is reached or the file
    // ends. With 100 bytes left and a count of 512, one read gives 100, the next gives 0, and the
    // result is 100. A result below count therefore means end of file.
    while (done < count) {
        const ssize_t n = ::read(f->fd, out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return host_failed_handle(errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    clear_call_error();
    return static_cast<long>(done);
}

long dos_write(int handle, const void* buffer, std::size_t count) {
    open_file* f = file_of(handle);
    if (f == nullptr) return failed_handle(dos_error::invalid_handle);
    if (!f->writing) return failed_handle(dos_error::access_denied);
    // After a seek to 10 in a file of 100 bytes, a write of 0 bytes leaves a file of 10 bytes. The
    // buffer is not touched.
    if (count == 0) {
        // Writing nothing truncates the file at the current position.
        const off_t here = ::lseek(f->fd, 0, SEEK_CUR);
        if (here < 0 || ::ftruncate(f->fd, here) != 0) return host_failed_handle(errno, true);
        clear_call_error();
        return 0;
    }
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(f->fd, in + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // The bytes that did fit are returned and the call counts as a success, with last_error at
        // none. A caller notices the full disk only by comparing the result with count.
        if (n < 0 && (errno == ENOSPC || errno == EDQUOT)) break; // DOS: a short count
        if (n < 0) return host_failed_handle(errno, true);
        done += static_cast<std::size_t>(n);
    }
    clear_call_error();
    return static_cast<long>(done);
}

long dos_seek(int handle, long offset, int whence) {
    open_file* f = file_of(handle);
    if (f == nullptr) return failed_handle(dos_error::invalid_handle);
    // The host may know further whence values; DOS has these three, so others are refused before
    // lseek sees them.
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        return failed_handle(dos_error::invalid_function);
    // A position past the end is accepted and the file does not grow until something is written
    // there. A position before the start makes lseek fail.
    const off_t position = ::lseek(f->fd, static_cast<off_t>(offset), whence);
    if (position < 0) return host_failed_handle(errno);
    clear_call_error();
    return static_cast<long>(position);
}

bool dos_commit(int handle) {
    open_file* f = file_of(handle);
    if (f == nullptr) return failed(dos_error::invalid_handle);
    // fsync gives EINVAL for objects that cannot be synchronised; that counts as done.
    if (::fsync(f->fd) != 0 && errno != EINVAL) return host_failed(errno, true);
    clear_call_error();
    return true;
}

bool dos_close(int handle) {
    open_file* f = file_of(handle);
    if (f == nullptr) return failed(dos_error::invalid_handle);
    // Both values are copied because the slot is emptied before the close. The handle is thus gone
    // even when the host reports an error, such as a delayed write failure.
    const int fd = f->fd;
    const bool writing = f->writing;
    *f = open_file{};
    // An interrupted close is not repeated: the descriptor may already be released, and its number
    // could belong to another file by then.
    if (::close(fd) != 0 && errno != EINTR) return host_failed(errno, writing);
    clear_call_error();
    return true;
}

bool dos_delete(std::string_view path) {
    const auto target = resolve_for_call(path);
    if (!target) return false;
    if (!target->exists) return failed(dos_error::file_not_found);
    if (is_directory(target->host)) return failed(dos_error::access_denied);
    // DOS deletes no read-only file; the host would, as the folder allows it.
    if (directory_writable(target->host) && host_file_read_only(target->host))
        return failed(dos_error::access_denied);
    // In a folder the user may not write to, the read-only check above does not apply, and the
    // failure here is reported as a write-protected medium.
    if (::unlink(target->host.c_str()) != 0) return host_failed(errno, true);
    clear_call_error();
    return true;
}

bool dos_rename(std::string_view from, std::string_view to) {
    const auto source = resolve_for_call(from);
    if (!source) return false;
    const auto target = resolve_for_call(to);
    if (!target) return false;
    // Setting bit 0x20 turns the letter to lower case, so "C:" gives 'c', the same value as
    // current drive 2 without a letter. Both paths have been resolved by now, so a letter before
    // the colon is known to be valid.
    const auto drive_of = [](std::string_view p) {
        return p.size() >= 2 && p[1] == ':' ? (p[0] | 0x20) : ('a' + current_drive());
    };
    // Letters are compared, not host file systems: two drives mapped into one file system still
    // count as different devices. Within one drive, a host EXDEV leads to the same code.
    if (drive_of(from) != drive_of(to)) return failed(dos_error::not_same_device);
    if (!source->exists) return failed(dos_error::file_not_found);
    // A new name that differs from the old one only in case can resolve to the same host path.
    // That is no conflict, and the host rename of a path to itself succeeds without changing
    // anything.
    if (target->exists && target->host != source->host)
        return failed(dos_error::access_denied); // DOS never replaces a file
    if (::rename(source->host.c_str(), target->host.c_str()) != 0) return host_failed(errno, true);
    clear_call_error();
    return true;
}

bool dos_make_directory(std::string_view path) {
    const auto target = resolve_for_call(path);
    if (!target) return false;
    if (target->exists) return failed(dos_error::access_denied);
    // Only the last component can be new: a missing directory further up has already failed in
    // resolve_for_call with path_not_found. The mode is reduced by the umask.
    if (::mkdir(target->host.c_str(), 0777) != 0) return host_failed(errno, true);
    clear_call_error();
    return true;
}

// A false answer also leaves an error in last_error: the resolver's code, such as not_ready, or
// path_not_found when the path is missing or names a file.
bool directory_exists(std::string_view dos_path) {
    const auto target = resolve_for_call(dos_path);
    if (!target) return false;
    if (target->exists && is_directory(target->host)) {
        clear_call_error();
        return true;
    }
    fail_call(dos_error::path_not_found);
    return false;
}

bool file_exists(std::string_view dos_path) {
    const auto target = resolve_for_call(dos_path);
    if (!target) return false;
    // Directories and devices do not count as files, while a link to a regular file does.
    if (target->exists && is_regular_file(target->host)) {
        clear_call_error();
        return true;
    }
    fail_call(dos_error::file_not_found);
    return false;
}

} // namespace platform
