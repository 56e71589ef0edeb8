// The terminal backend's life cycle, seen through the key-test tool: the
// terminal is given back on every way out, stop and continue, size changes,
// and the colour renderings.
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "harness/pty_terminal.hpp"

namespace {

// Returns once the input line is drawn, so that later signals and keys meet a program that has
// already taken over the terminal. A failed ASSERT here ends this helper, not the calling test.
void start_keytest(e2e::pty_terminal& term,
                   std::vector<std::pair<std::string, std::string>> environment = {}) {
    e2e::launch_options options;
    options.program = VORTAN_KEYTEST_PATH;
    options.environment = std::move(environment);
    ASSERT_TRUE(term.start(options));
    ASSERT_TRUE(term.wait_for_text("Input:")) << term.screen_text();
}

// Called after the program has exited, so it judges the state that is left for whatever uses the
// terminal next.
void expect_restored(const e2e::pty_terminal& term) {
    EXPECT_FALSE(term.alternate_screen());
    EXPECT_TRUE(term.cursor_visible());
    EXPECT_FALSE(term.pty_in_raw_mode());
}

TEST(terminal_lifecycle, ending_signals_restore_the_terminal) {
    struct signal_case {
        int sig;
        int status;
    };
    // The status follows the shell convention of 128 plus the signal number: 143 for SIGTERM, 129
    // for SIGHUP and 130 for SIGINT.
    const signal_case cases[] = {
        {SIGTERM, 128 + SIGTERM}, {SIGHUP, 128 + SIGHUP}, {SIGINT, 128 + SIGINT}};
    for (const signal_case& c : cases) {
        e2e::pty_terminal term;
        start_keytest(term);
        term.signal(c.sig);
        ASSERT_TRUE(term.wait_for_exit()) << c.sig;
        EXPECT_EQ(term.exit_status(), c.status) << c.sig;
        expect_restored(term);
    }
}

TEST(terminal_lifecycle, a_lost_terminal_ends_the_program_as_a_hang_up) {
    e2e::pty_terminal term;
    start_keytest(term);
    term.hang_up();
    ASSERT_TRUE(term.wait_for_exit());
    // With the terminal gone there is nothing to restore, so only the status is checked: the same
    // 129 as for a real SIGHUP.
    EXPECT_EQ(term.exit_status(), 128 + SIGHUP);
}

TEST(terminal_lifecycle, waiting_for_keys_costs_no_cpu) {
    e2e::pty_terminal term;
    start_keytest(term);
    const long before = term.cpu_ticks();
    // A negative count would make the difference below meaningless.
    ASSERT_GE(before, 0);
    const long ticks_per_second = ::sysconf(_SC_CLK_TCK);
    // One second passes without input. At 100 ticks per second the limit is 100 / 10 = 10, so the
    // program may use at most 9 ticks.
    term.pump_for(1000);
    // Well under a tenth of the second, even on a loaded machine.
    EXPECT_LT(term.cpu_ticks() - before, ticks_per_second / 10);
}

TEST(terminal_lifecycle, fatal_signals_restore_the_terminal_and_still_end_the_program) {
    for (int sig : {SIGSEGV, SIGABRT}) {
        e2e::pty_terminal term;
        start_keytest(term);
        term.signal(sig);
        ASSERT_TRUE(term.wait_for_exit()) << sig;
        // Only a non-zero status is required here, not a fixed number as for the ending signals.
        EXPECT_NE(term.exit_status(), 0) << sig;
        expect_restored(term);
    }
}

TEST(terminal_lifecycle, stop_gives_the_terminal_back_and_continue_takes_it_again) {
    e2e::pty_terminal term;
    start_keytest(term);
    // The start has already written an enter sequence, so only output after this point may be
    // searched.
    const std::size_t before = term.output().size();
    term.signal(SIGTSTP);
    // Searching for the enter sequence (?1049h) from the position of the leave sequence (?1049l)
    // enforces their order: given back first, then taken again.
    ASSERT_TRUE(term.wait_until([&] {
        const std::string after = term.output().substr(before);
        const auto leave = after.find("\x1b[?1049l");
        return leave != std::string::npos && after.find("\x1b[?1049h", leave) != std::string::npos;
    }));
    term.signal(SIGCONT);
    EXPECT_TRUE(term.wait_for_text("VORTAN key test", 0)) << term.screen_text();
    EXPECT_TRUE(term.pty_in_raw_mode());
    // A key that is still decoded, F2 as scan code 3C, shows that input works again and not just
    // the drawing.
    term.send_key("F2");
    EXPECT_TRUE(term.wait_for_text("scan=3C", 22)) << term.screen_text();
}

TEST(terminal_lifecycle, a_small_terminal_gets_a_notice_until_it_is_large_enough) {
    e2e::pty_terminal term;
    start_keytest(term);
    term.resize(60, 20);
    ASSERT_TRUE(term.wait_for_text("too small")) << term.screen_text();
    // The notice names the current size, so it has to follow the resize.
    EXPECT_TRUE(term.wait_for_text("60 x 20"));
    term.resize(80, 25);
    EXPECT_TRUE(term.wait_for_text("VORTAN key test", 0)) << term.screen_text();
    EXPECT_FALSE(term.screen_contains("too small"));
}

// CGA colour number → the ANSI palette index the terminal shows.
int ansi_index(int cga) {
    // CGA has blue in bit 0 and red in bit 2, ANSI the other way round, so those bits swap. Bit 3,
    // the brightness, is kept: CGA 4 (red) gives 1, and CGA 12 gives 1 + 8 = 9.
    static constexpr int order[] = {0, 4, 2, 6, 1, 5, 3, 7};
    return order[cga & 7] + (cga & 8);
}

// The 16 colours as the terminal's own palette indexes on an 8/16-colour
// terminal, and as the nearest fixed colours of 256 (never the user's first
// 16) where TERM or terminfo says 256.
TEST(terminal_colours, all_16_colours_reach_the_terminal_in_its_colour_set) {
    struct colour_set {
        const char* term;
        int (*index_of)(int cga);
    };
    const colour_set sets[] = {
        {"xterm", ansi_index},
        {"xterm-256color",
         [](int cga) {
             // Indexed by CGA number. Every entry is 16 or higher, clear of the 16 colours a user
             // can redefine; brown, number 6, is 130.
             static constexpr int fixed[] = {16,  19, 34, 37, 124, 127, 130, 248,
                                             240, 63, 83, 87, 203, 207, 227, 231};
             return fixed[cga];
         }},
    };
    for (const colour_set& set : sets) {
        e2e::pty_terminal term;
        start_keytest(term, {{"TERM", set.term}});
        // Colour 0 is left out as a foreground because it is the background of every sample, where
        // it is checked instead.
        for (int colour = 1; colour < 16; ++colour) {
            // The samples stand three columns apart on row 3: colour 1 at column 17, colour 15 at
            // column 59.
            const e2e::screen_cell sample = term.cell(14 + colour * 3, 3);
            EXPECT_EQ(sample.text, "\u2588") << set.term << " " << colour;
            EXPECT_EQ(sample.foreground, set.index_of(colour)) << set.term << " " << colour;
            EXPECT_EQ(sample.background, set.index_of(0)) << set.term << " " << colour;
        }
        EXPECT_TRUE(term.cell(63, 4).blink) << set.term;
    }
}

TEST(terminal_colours, colorterm_gives_the_vga_palette) {
    e2e::pty_terminal term;
    start_keytest(term, {{"COLORTERM", "truecolor"}});
    // VGA brown has its green halved; plain dark yellow would be AAAA00. Colour 6 is at column 14
    // + 18 = 32.
    EXPECT_EQ(term.cell(14 + 6 * 3, 3).foreground_rgb, 0xAA5500u); // brown
    EXPECT_EQ(term.cell(14 + 9 * 3, 3).foreground_rgb, 0x5555FFu);
}

TEST(terminal_colours, no_color_renders_monochrome) {
    e2e::pty_terminal term;
    start_keytest(term, {{"NO_COLOR", "1"}});
    const e2e::screen_cell black_on_grey = term.cell(14, 3); // attribute 70h
    EXPECT_TRUE(black_on_grey.reverse);
    // Attribute 70h is black on grey; without colours it becomes reverse video, and -1 stands
    // where a palette index would be.
    EXPECT_EQ(black_on_grey.foreground, -1);
    // The low digit F of 1Fh has the brightness bit set, which bold has to carry when there is no
    // colour.
    EXPECT_TRUE(term.cell(2, 0).bold || term.cell(3, 0).bold); // title 1Fh: bright
}

} // namespace
