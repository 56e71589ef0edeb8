// A small program on the terminal backend for the end-to-end tests of what the
// key-test tool does not do: the DOS shell, program start by overlay, and a
// hang-up handler of the program's own.
//   s  runs /bin/sh and shows its exit status afterwards
//   x  replaces itself with /bin/sh -c 'echo exec-ok; read answer'
//   q  ends
// On SIGTERM / SIGHUP its handler gives the terminal back, prints
// "saving before the end" and exits with status 7.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.hpp"
#include "platform/keyboard.hpp"
#include "platform/terminal/terminal_backend.hpp"
#include "platform/video.hpp"

namespace {

void show(const std::string& text) {
    std::uint8_t* page = platform::video_memory();
    for (int i = 0; i < 80; ++i) {
        page[i * 2] = i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : ' ';
        page[i * 2 + 1] = 0x1F;
    }
}

void save_and_end() {
    platform::terminal::close_terminal();
    std::printf("saving before the end\n");
    std::fflush(stdout);
    std::exit(7);
}

} // namespace

int main() {
    if (!platform::terminal::open_terminal()) return 1;
    platform::terminal::set_hangup_handler(save_and_end);
    show("probe ready");
    for (;;) {
        const platform::bios_key key = platform::read_key();
        if (key.character == 'q') break;
        if (key.character == 's') {
            const int status = platform::current_backend().shell("/bin/sh");
            show("back from the shell, status " + std::to_string(status));
        }
        if (key.character == 'x') {
            const int error = platform::current_backend().exec(
                "/bin/sh", {"sh", "-c", "echo exec-ok; read answer; exit 5"});
            show("exec failed " + std::to_string(error));
        }
    }
    platform::terminal::close_terminal();
    return 0;
}
