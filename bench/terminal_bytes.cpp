// vortan-bench-bytes FRAMES
//
// Replays the frames of a recorded session through our renderer and through
// ncurses (newterm on a counting stream, TERM=xterm-256color, the same cells,
// colours and blink, refresh per frame) and prints the bytes each sent.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#define NCURSES_WIDECHAR 1
#include <ncurses.h>

#include "frame_file.hpp"
#include "platform/terminal/code_page_437.hpp"
#include "platform/terminal/renderer.hpp"

namespace {

std::size_t counted_bytes = 0;

ssize_t count_write(void*, const char*, size_t size) {
    counted_bytes += size;
    return static_cast<ssize_t>(size);
}

FILE* counting_stream() {
    cookie_io_functions_t functions{};
    functions.write = count_write;
    FILE* stream = fopencookie(nullptr, "w", functions);
    std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
    return stream;
}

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
            const attr_t blink = (attribute & 0x80) ? A_BLINK : A_NORMAL;
            setcchar(&cell, text, blink, pair_for(attribute), nullptr);
            mvadd_wch(y, x, &cell);
        }
    const bool hidden = (frame.cursor_start & 0x20) != 0;
    curs_set(hidden ? 0 : 1);
    move(frame.cursor_row, frame.cursor_column);
    refresh();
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

    platform::terminal::renderer_state ours;
    std::size_t our_bytes = 0;
    for (const auto& frame : frames)
        our_bytes += platform::terminal::render_frame(ours, frame.view()).size();

    setenv("TERM", "xterm-256color", 1);
    FILE* out = counting_stream();
    FILE* in = std::fopen("/dev/null", "r");
    SCREEN* screen = newterm("xterm-256color", out, in);
    if (!screen) {
        std::fputs("vortan-bench-bytes: ncurses cannot open xterm-256color\n", stderr);
        return 1;
    }
    set_term(screen);
    resizeterm(25, 80);
    init_pairs();
    std::fflush(out);
    counted_bytes = 0; // set-up of the terminal is not part of the frames
    for (const auto& frame : frames) {
        draw_with_ncurses(frame);
        std::fflush(out);
    }
    const std::size_t ncurses_bytes = counted_bytes;
    endwin();
    delscreen(screen);

    std::printf("frames %zu\nour_bytes %zu\nncurses_bytes %zu\nratio %.3f\n", frames.size(),
                our_bytes, ncurses_bytes,
                static_cast<double>(our_bytes) / static_cast<double>(ncurses_bytes));
    return 0;
}
