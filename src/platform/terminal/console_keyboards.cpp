/*
 * Watches the Linux input devices that have modifier keys, so that a wait in poll wakes when one
 * of them reports something. The events themselves are read and thrown away; the caller learns
 * only that there were some. open_console_keyboards fills the list, add_keyboard_polls adds its
 * descriptors to a poll set, and serve_keyboard_polls takes the results, opening new devices and
 * dropping lost ones. The last two functions tell which virtual console a descriptor is and
 * whether it is the active one. On other systems no device is opened and the console counts as
 * being in front.
 */
#include "platform/terminal/console_keyboards.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/input.h>
#include <linux/vt.h>
#include <sys/inotify.h>
#include <sys/sysmacros.h>
#endif

namespace platform::terminal {
namespace {

constexpr std::size_t most_keyboards = 32;

#if defined(__linux__)
// The device has the modifier keys the program watches.
bool reports_modifier_keys(int fd) {
    // One bit for each key code: KEY_LEFTALT is 56, so it is bit 0 of byte 7. Devices with none of
    // the three keys, such as a plain mouse, are turned away.
    unsigned char bits[KEY_MAX / 8 + 1] = {};
    if (::ioctl(fd, EVIOCGBIT(EV_KEY, sizeof bits), bits) < 0) return false;
    const auto has = [&bits](int key) { return (bits[key / 8] >> (key % 8)) & 1; };
    return has(KEY_LEFTALT) || has(KEY_LEFTSHIFT) || has(KEY_LEFTCTRL);
}

// Compares device numbers, not names, because each rescan of the folder comes across the devices
// that are already open.
bool already_watched(const console_keyboards& keyboards, dev_t device) {
    return std::any_of(keyboards.devices.begin(), keyboards.devices.end(), [device](int fd) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 && st.st_rdev == device;
    });
}

void open_keyboard(console_keyboards& keyboards, const std::string& path) {
    // Rescans stop adding devices at this limit; watch_keyboard itself does not check it.
    if (keyboards.devices.size() >= most_keyboards) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return; // not ours to read: the wait asks the console on a timer
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || already_watched(keyboards, st.st_rdev) ||
        !reports_modifier_keys(fd)) {
        ::close(fd);
        return;
    }
    watch_keyboard(keyboards, fd);
}

// Goes through the whole folder again each time, which works because open_keyboard closes what is
// already watched. A folder that cannot be opened adds nothing.
void open_new_keyboards(console_keyboards& keyboards) {
    DIR* dir = ::opendir(keyboards.folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, "event", 5) == 0)
            open_keyboard(keyboards, keyboards.folder + "/" + entry->d_name);
    ::closedir(dir);
}

void watch_folder(console_keyboards& keyboards) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return;
    // A new node comes with root's rights; the system's device manager gives
    // it its group afterwards, which is the moment it may become readable.
    if (::inotify_add_watch(fd, keyboards.folder.c_str(), IN_CREATE | IN_ATTRIB) < 0) {
        ::close(fd);
        return;
    }
    keyboards.folder_watch = fd;
}
#endif

// Reads until nothing is left; false when the device is gone.
bool drain(int fd, bool& reported) {
    // Has room for many input events, and for an inotify event with the longest file name, since a
    // read into too small a buffer fails.
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            reported = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN is the normal end, so the descriptor must be non-blocking; a blocking one would
        // hang here once it was empty. End of file or any other error counts as gone.
        return n < 0 && errno == EAGAIN;
    }
}

} // namespace

void open_console_keyboards(console_keyboards& keyboards, const std::string& folder) {
    // Makes a second call start afresh instead of leaking the descriptors of the first.
    close_console_keyboards(keyboards);
    keyboards.folder = folder;
#if defined(__linux__)
    open_new_keyboards(keyboards);
    watch_folder(keyboards);
#endif
}

void close_console_keyboards(console_keyboards& keyboards) {
    for (int fd : keyboards.devices) ::close(fd);
    keyboards.devices.clear();
    if (keyboards.folder_watch >= 0) ::close(keyboards.folder_watch);
    keyboards.folder_watch = -1;
}

// Takes over the descriptor: it is closed by close_console_keyboards, or by serve_keyboard_polls
// when the device goes away.
void watch_keyboard(console_keyboards& keyboards, int fd) {
    keyboards.devices.push_back(fd);
}

bool watching_keyboards(const console_keyboards& keyboards) {
    return !keyboards.devices.empty();
}

void add_keyboard_polls(const console_keyboards& keyboards, std::vector<pollfd>& fds) {
    for (int fd : keyboards.devices) fds.push_back({fd, POLLIN, 0});
    if (keyboards.folder_watch >= 0) fds.push_back({keyboards.folder_watch, POLLIN, 0});
}

// The entries must be those from add_keyboard_polls, as any descriptor found dead here is closed.
// Returns true when a device had events; a change in the folder alone does not count.
bool serve_keyboard_polls(console_keyboards& keyboards, const pollfd* fds, std::size_t count) {
    bool reported = false;
    // Closed only after the loop, so that a device opened during it cannot be given the number of
    // a descriptor still waiting to be removed.
    std::vector<int> gone;
    for (std::size_t i = 0; i < count; ++i) {
        const pollfd& p = fds[i];
        if (p.revents == 0) continue;
        if (p.fd == keyboards.folder_watch) {
            bool changed = false;
            // Which node changed does not matter, as the folder is scanned again; the events only
            // have to be read so that poll does not report them again.
            drain(p.fd, changed);
#if defined(__linux__)
            if (changed) open_new_keyboards(keyboards);
#endif
            continue;
        }
        // A device with data is kept if it drains down to EAGAIN. A hangup or error without POLLIN
        // drops it without a read.
        const bool readable = (p.revents & POLLIN) != 0 && drain(p.fd, reported);
        if (!readable && (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0)
            gone.push_back(p.fd); // unplugged: read says so with ENODEV
    }
    for (int fd : gone) {
        keyboards.devices.erase(std::remove(keyboards.devices.begin(), keyboards.devices.end(), fd),
                                keyboards.devices.end());
        ::close(fd);
    }
    return reported;
}

int virtual_console_number(int fd) {
#if defined(__linux__)
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return 0;
    constexpr unsigned virtual_console_major = 4;
    // Minors 1 to 63 are tty1 to tty63, so /dev/tty2 gives 2. Minor 0 is whichever console is
    // active, and serial ports start at 64; both give 0, as a pseudo-terminal does through its
    // other major number.
    const unsigned number = ::minor(st.st_rdev);
    if (::major(st.st_rdev) != virtual_console_major || number < 1 || number > 63) return 0;
    return static_cast<int>(number);
#else
    (void)fd;
    return 0;
#endif
}

bool console_in_front(int fd, int number) {
#if defined(__linux__)
    // 0 is "not a virtual console" from virtual_console_number, where nothing can be switched
    // away. A failed query also answers true.
    if (number == 0) return true;
    vt_stat state{};
    if (::ioctl(fd, VT_GETSTATE, &state) != 0) return true;
    return state.v_active == number;
#else
    (void)fd;
    (void)number;
    return true;
#endif
}

} // namespace platform::terminal
