// vortan-bench-bytes FRAMES
//
// Replays the frames of a recorded session through our renderer and through
// ncurses (newterm on an output file whose bytes are counted, TERM=xterm-256color, the same cells,
// colours and blink, refresh per frame) and prints the bytes each sent. Both
// outputs also go through a terminal emulator, which must show every frame.
// The floor is what no renderer can go below: the UTF-8 bytes of the cells
// that change from frame to frame (every cell of the first frame), with no
// cursor move, colour or marker at all.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#define NCURSES_WIDECHAR 1
#include <ncurses.h>

#include "frame_file.hpp"
#include "platform/terminal/code_page_437.hpp"
#include "platform/terminal/renderer.hpp"
#include "platform/terminal/terminfo.hpp"
#include "screen_check.hpp"

namespace {

// What a renderer sent, and the frames its terminal failed to show.
struct replay_result {
    std::size_t bytes = 0;
    int mismatched_frames = 0;
    std::string first_mismatch;

    void check(const bench::screen_check& screen, const bench::recorded_frame& frame, int index) {
        const std::string problem = screen.mismatch(frame);
        if (problem.empty()) return;
        if (mismatched_frames++ == 0)
            first_mismatch = "frame " + std::to_string(index) + ": " + problem;
    }
};

// ncurses writes to the file descriptor of its stream: a temporary file holds
// the bytes, read back after every frame.
class output_file {
  public:
    output_file() : stream_(std::tmpfile()) {}
    ~output_file() { std::fclose(stream_); }
    std::FILE* stream() const { return stream_; }
    std::string take_new_bytes() {
        std::fflush(stream_);
        struct stat info {};
        fstat(fileno(stream_), &info);
        std::string bytes(static_cast<std::size_t>(info.st_size) - read_, '\0');
        const ssize_t got =
            pread(fileno(stream_), bytes.data(), bytes.size(), static_cast<off_t>(read_));
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        read_ += bytes.size();
        return bytes;
    }

  private:
    std::FILE* stream_;
    std::size_t read_ = 0;
};

constexpr short cga_to_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

short pair_for(std::uint8_t attribute) {
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x07;
    return static_cast<short>(1 + fg + 16 * bg);
}

void init_pairs() {
    start_color();
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            const short fg_colour = static_cast<short>(cga_to_ansi[fg & 7] + (fg & 8));
            init_pair(static_cast<short>(1 + fg + 16 * bg), fg_colour, cga_to_ansi[bg]);
        }
}

void draw_with_ncurses(const bench::recorded_frame& frame) {
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) {
            const std::uint8_t ch = frame.page[y * 160 + 2 * x];
            const std::uint8_t attribute = frame.page[y * 160 + 2 * x + 1];
            wchar_t text[2] = {
                ch == 0 ? L' ' : static_cast<wchar_t>(platform::terminal::cp437_to_unicode(ch)),
                L'\0'};
            cchar_t cell;
            const attr_t blink = (frame.blink && (attribute & 0x80)) ? A_BLINK : A_NORMAL;
            setcchar(&cell, text, blink, pair_for(attribute), nullptr);
            mvadd_wch(y, x, &cell);
        }
    const bool hidden = (frame.cursor_start & 0x20) != 0;
    curs_set(hidden ? 0 : 1);
    move(frame.cursor_row, frame.cursor_column);
    refresh();
}

replay_result replay_ours(const std::vector<bench::recorded_frame>& frames) {
    replay_result result;
    bench::screen_check screen;
    platform::terminal::renderer_state state;
    // The same terminal as ncurses is told of: REP when its terminfo has it.
    const auto terminfo = platform::terminal::read_terminfo("xterm-256color");
    state.repeat_char = terminfo && terminfo->repeat_char;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string bytes = platform::terminal::render_frame(state, frames[i].view());
        result.bytes += bytes.size();
        screen.feed(bytes);
        result.check(screen, frames[i], static_cast<int>(i));
    }
    return result;
}

std::size_t floor_bytes(const std::vector<bench::recorded_frame>& frames) {
    std::size_t bytes = 0;
    const bench::recorded_frame* previous = nullptr;
    for (const bench::recorded_frame& frame : frames) {
        for (int cell = 0; cell < 2000; ++cell) {
            const std::size_t at = static_cast<std::size_t>(cell) * 2;
            if (previous != nullptr && previous->page[at] == frame.page[at] &&
                previous->page[at + 1] == frame.page[at + 1])
                continue;
            std::string glyph;
            platform::terminal::append_cp437_utf8(glyph, frame.page[at]);
            bytes += glyph.size();
        }
        previous = &frame;
    }
    return bytes;
}

bool replay_ncurses(const std::vector<bench::recorded_frame>& frames, replay_result& result) {
    // ncurses writes UTF-8 only in a UTF-8 locale, as the program's users have.
    if (!std::setlocale(LC_ALL, "C.UTF-8")) return false;
    // The screen size comes from the environment, as the output is no terminal.
    setenv("TERM", "xterm-256color", 1);
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    output_file out;
    FILE* in = std::fopen("/dev/null", "r");
    SCREEN* screen = newterm("xterm-256color", out.stream(), in);
    if (!screen) return false;
    set_term(screen);
    init_pairs();
    bench::screen_check emulated;
    emulated.feed(out.take_new_bytes()); // set-up of the terminal is not part of the frames
    for (std::size_t i = 0; i < frames.size(); ++i) {
        draw_with_ncurses(frames[i]);
        const std::string bytes = out.take_new_bytes();
        result.bytes += bytes.size();
        emulated.feed(bytes);
        result.check(emulated, frames[i], static_cast<int>(i));
    }
    endwin();
    delscreen(screen);
    std::fclose(in);
    return true;
}

void print_result(const char* name, const replay_result& r, std::size_t frames) {
    std::printf("%s_bytes %zu\n%s_frames_shown %zu\n", name, r.bytes, name,
                frames - static_cast<std::size_t>(r.mismatched_frames));
    if (r.mismatched_frames > 0)
        std::fprintf(stderr, "vortan-bench-bytes: %s: %d frames not shown right, first %s\n", name,
                     r.mismatched_frames, r.first_mismatch.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vortan-bench-bytes FRAMES\n", stderr);
        return 2;
    }
    const auto frames = bench::read_frames(argv[1]);
    if (frames.empty()) {
        std::fprintf(stderr, "vortan-bench-bytes: no frames in %s\n", argv[1]);
        return 1;
    }
    const replay_result ours = replay_ours(frames);
    replay_result theirs;
    if (!replay_ncurses(frames, theirs)) {
        std::fputs("vortan-bench-bytes: ncurses cannot open xterm-256color\n", stderr);
        return 1;
    }
    std::printf("frames %zu\n", frames.size());
    print_result("our", ours, frames.size());
    print_result("ncurses", theirs, frames.size());
    std::printf("ratio %.3f\n",
                static_cast<double>(ours.bytes) / static_cast<double>(theirs.bytes));
    const std::size_t floor = floor_bytes(frames);
    std::printf("floor_bytes %zu\nfloor_ratio %.3f\nncurses_floor_ratio %.3f\n", floor,
                static_cast<double>(ours.bytes) / static_cast<double>(floor),
                static_cast<double>(theirs.bytes) / static_cast<double>(floor));
    return 0;
}
