// The per-user store behind drive A: and the shipped files that fill it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos.hpp"

namespace platform {
namespace {

bool is_directory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool make_directories(const std::string& path) {
    if (is_directory(path)) return true; // every start but the first
    // Starting at 1 skips the leading slash of an absolute path, which would give an empty prefix.
    // "/a/b" makes "/a", then "/a/b".
    std::size_t pos = 1;
    while (pos <= path.size()) {
        pos = path.find('/', pos);
        if (pos == std::string::npos) pos = path.size();
        const std::string prefix = path.substr(0, pos);
        // EEXIST is also reported for a plain file of that name, so the check after the loop
        // decides whether the path really is a directory.
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
        ++pos;
    }
    return is_directory(path);
}

bool is_shipped_file(const std::string& name) {
    if (name == "VORTAN.LNG") return true;
    // The prefix and the suffix take 11 characters together; asking for more keeps them from
    // meeting with nothing between, as in "VORTAN_.HLP".
    return name.size() > 11 && name.compare(0, 7, "VORTAN_") == 0 &&
           name.compare(name.size() - 4, 4, ".HLP") == 0;
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies into a temporary name and renames, so an interrupted first start
// never leaves a truncated help file that later starts would keep.
bool copy_file(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const std::string partial = to + ".part";
    const int out = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = out >= 0;
    char buffer[8192];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of the file and leaves ok true; a negative count is a read error, and
        // the partial file is then removed below.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = write_all(out, buffer, static_cast<std::size_t>(n));
    }
    ::close(in);
    // Closing can report a write error that came late, so its result is taken before the rename
    // gives the file its final name.
    if (out >= 0 && ::close(out) != 0) ok = false;
    if (ok) ok = ::rename(partial.c_str(), to.c_str()) == 0;
    if (!ok) ::unlink(partial.c_str());
    return ok;
}

} // namespace

std::string shipped_data_directory() {
    std::string dir = own_executable_path();
    // Each round cuts the last component and looks beside what is left: /opt/v/bin/x tries
    // /opt/v/bin/share/vortan, then /opt/v/share/vortan, and so on up to /share/vortan. The
    // nearest match wins.
    for (auto slash = dir.rfind('/'); slash != std::string::npos; slash = dir.rfind('/')) {
        dir.erase(slash);
        if (const std::string shipped = dir + "/share/vortan"; is_directory(shipped))
            return shipped;
    }
    return "";
}

namespace {

// A store whose help files are still to be looked at (begin_user_store).
struct waiting_store {
    std::string program_dir, shipped_dir;
    bool waiting = false;
};
waiting_store waiting;

void copy_if_missing(const std::string& shipped_dir, const std::string& program_dir,
                     const std::string& name) {
    const std::string target = program_dir + "/" + name;
    struct stat info {};
    // lstat does not follow links, so even a link that leads nowhere counts as the user's copy and
    // is left alone.
    if (::lstat(target.c_str(), &info) == 0) return; // the user's copy stays
    copy_file(shipped_dir + "/" + name, target);
}

} // namespace

// Makes the directories and copies the language file at once, but only notes the two paths for the
// help files, which complete_user_store copies later. False means the directories could not be
// made; a failed copy is not reported.
bool begin_user_store(const std::string& root, const std::string& shipped_dir) {
    const std::string program_dir = root + "/VORTAN";
    // Drops a note left by an earlier call, so that after an early return complete_user_store does
    // not work on the old paths.
    waiting.waiting = false;
    if (!make_directories(program_dir + "/DATA")) return false;
    if (shipped_dir.empty()) return true;
    copy_if_missing(shipped_dir, program_dir, "VORTAN.LNG");
    waiting = {program_dir, shipped_dir, true};
    return true;
}

void complete_user_store() {
    if (!waiting.waiting) return;
    // Cleared before the work, so a second call does nothing, even when the listing could not be
    // opened.
    waiting.waiting = false;
    DIR* listing = ::opendir(waiting.shipped_dir.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing))
        if (is_shipped_file(entry->d_name))
            copy_if_missing(waiting.shipped_dir, waiting.program_dir, entry->d_name);
    ::closedir(listing);
}

bool fill_user_store(const std::string& root, const std::string& shipped_dir) {
    if (!begin_user_store(root, shipped_dir)) return false;
    complete_user_store();
    return true;
}

} // namespace platform
