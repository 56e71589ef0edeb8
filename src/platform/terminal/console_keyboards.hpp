// The keyboards behind the Linux console, watched so that a modifier key going
// down or up wakes the program. The console sends no byte for Shift, Ctrl or
// Alt alone; its shift state has to be asked for. With the input devices
// readable (root, or the input group) the wait blocks until a keyboard reports
// something and asks then; without them it has to ask every few milliseconds.
//
// The devices' events are drained unread: what was typed is taken from the
// terminal as always, and the devices are never grabbed.
#pragma once
#include <poll.h>
#include <string>
#include <vector>

namespace platform::terminal {

struct console_keyboards {
    std::string folder;       // where the input devices are
    std::vector<int> devices; // open keyboards
    int folder_watch = -1;    // inotify on the folder: a keyboard plugged in later
};

// Opens every keyboard in folder that can be read; none is not an error.
void open_console_keyboards(console_keyboards& keyboards, const std::string& folder);
void close_console_keyboards(console_keyboards& keyboards);

// Takes fd as one of the keyboards (open_console_keyboards does so for each
// device that reports keys).
void watch_keyboard(console_keyboards& keyboards, int fd);

// At least one keyboard is watched: the wait needs no timeout for them.
bool watching_keyboards(const console_keyboards& keyboards);

// The descriptors for poll, appended to fds.
void add_keyboard_polls(const console_keyboards& keyboards, std::vector<pollfd>& fds);

// After poll: drains the keyboards that are ready, drops those that are gone
// and opens the ones that came. fds are the entries add_keyboard_polls added,
// in its order. True when a keyboard reported something.
bool serve_keyboard_polls(console_keyboards& keyboards, const pollfd* fds, std::size_t count);

// The number of the virtual console fd is (tty1 is 1); 0 where it is none of
// them.
int virtual_console_number(int fd);
// Virtual console `number` (reached through fd) is the one on the screen now.
// True for 0, where that cannot be told.
bool console_in_front(int fd, int number);

} // namespace platform::terminal
