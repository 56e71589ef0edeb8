/*
 * Checks the clock line, both as formatted text and as drawn by each form of draw_clock on the
 * live screen and in saved windows. SetUp switches the clock on and fixes the wall clock, so the
 * expected line is known exactly. The last tests run read_command over scripted idle time and
 * count how often it presents the screen, which shows when the reader wakes to redraw the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "box_screen_fixture.hpp"
#include "ui/clock.hpp"

namespace {

class clock_test : public ui_test::screen_test {
  protected:
    // The base SetUp suppresses the clock, so it has to be enabled after that call.
    void SetUp() override {
        screen_test::SetUp();
        core::program.clock_suppressed = 0;
        screen.set_wall_clock(1767258000 + 3 * 3600 + 25 * 60 + 7); // 2026-01-01 12:25:07 UTC
    }
    static std::string line_on_screen() { return live_cells(ui::clock_column, ui::clock_row, 20); }
    // Reads the 20 characters of the clock line from the window's own buffer. A row takes 160
    // bytes, two for each of 80 cells, and the character is the first byte of its cell.
    static std::string line_in_window(int w) {
        const std::uint8_t* buffer = ui::window_buffer(w);
        std::string out;
        for (int i = 0; i < 20; ++i)
            out += static_cast<char>(buffer[ui::clock_row * 160 + 2 * (ui::clock_column + i)]);
        return out;
    }
};

// An odd second shows the colon and an even one a space: 7 gives "09:05", 58 gives "23 59". The
// line has 20 characters, so the array needs 21 with the NUL.
TEST(clock_format, colon_blinks_with_the_seconds) {
    char line[21];
    ui::format_clock_line(line, 1, 2, 2026, 9, 5, 7);
    EXPECT_STREQ(line, "[ 01/02/2026 09:05 ]");
    ui::format_clock_line(line, 12, 31, 1999, 23, 59, 58);
    EXPECT_STREQ(line, "[ 12/31/1999 23 59 ]");
}

TEST_F(clock_test, unconditional_form_draws_on_the_screen_and_into_saved_windows) {
    ui::save_window(3);
    ui::draw_clock(ui::clock_form::always);
    EXPECT_EQ(line_on_screen(), "[ 01/01/2026 12:25 ]");
    EXPECT_EQ(line_in_window(3), "[ 01/01/2026 12:25 ]");
    ui::drop_window(3);
}

TEST_F(clock_test, saved_windows_form_leaves_the_screen_alone) {
    ui::save_window(40);
    ui::draw_clock(ui::clock_form::saved_windows);
    EXPECT_EQ(line_on_screen(), std::string(20, ' '));
    EXPECT_EQ(line_in_window(40), "[ 01/01/2026 12:25 ]");
    ui::drop_window(40);
}

TEST_F(clock_test, windows_from_100_on_are_not_touched) {
    ui::save_window(100);
    ui::draw_clock(ui::clock_form::always);
    // The characters are still NUL, which a drawn clock line would have replaced.
    EXPECT_EQ(line_in_window(100), std::string(20, '\0'));
    ui::drop_window(100);
}

TEST_F(clock_test, new_second_form_draws_once_per_second) {
    ui::draw_clock(ui::clock_form::on_new_second);
    EXPECT_EQ(line_on_screen(), "[ 01/01/2026 12:25 ]");
    // Marks the line so that a redraw within the same second would be noticed.
    put_on_screen(ui::clock_column, ui::clock_row, "overwritten");
    ui::draw_clock(ui::clock_form::on_new_second); // same second: nothing drawn
    EXPECT_EQ(line_on_screen().substr(0, 11), "overwritten");
    // Second 8 is even, so the new line also differs from the first by its blank colon.
    screen.set_wall_clock(1767258000 + 3 * 3600 + 25 * 60 + 8);
    ui::draw_clock(ui::clock_form::on_new_second);
    EXPECT_EQ(line_on_screen(), "[ 01/01/2026 12 25 ]");
}

TEST_F(clock_test, suppressed_clock_changes_nothing_anywhere) {
    core::program.clock_suppressed = 1;
    // A window below 100 is saved so that drawing into windows would show up as well.
    ui::save_window(0);
    for (int form : {0, 1, 2}) ui::draw_clock(form);
    EXPECT_EQ(line_on_screen(), std::string(20, ' '));
    EXPECT_EQ(line_in_window(0), std::string(20, '\0'));
    ui::drop_window(0);
}

TEST_F(clock_test, the_key_reader_keeps_the_clock_ticking) {
    screen.type("wait:2000 Enter");
    ui::read_command();
    // The comparison stops after the date, because the colon depends on the second of the last
    // draw.
    EXPECT_EQ(line_on_screen().substr(0, 13), "[ 01/01/2026 ");
}

// Each idle wait of the key reader presents the screen once: while the user
// does nothing the reader wakes once a second, at the colon's blink, and not at
// all when the clock is hidden.
TEST_F(clock_test, an_idle_key_reader_wakes_once_a_second_and_never_without_the_clock) {
    struct idle_case {
        std::uint8_t suppressed;
        std::size_t fewest_waits, most_waits;
    };
    for (const idle_case& c : {idle_case{0, 5, 7}, idle_case{1, 1, 2}}) {
        core::program.clock_suppressed = c.suppressed;
        screen.type("wait:5000 Enter");
        // The present count keeps growing across both cases, so each case measures the difference.
        const std::size_t before = screen.present_count();
        const std::uint64_t start_ms = screen.now_ms();
        ui::read_command();
        const std::size_t waits = screen.present_count() - before;
        EXPECT_GE(waits, c.fewest_waits) << "suppressed " << int{c.suppressed};
        EXPECT_LE(waits, c.most_waits) << "suppressed " << int{c.suppressed};
        EXPECT_EQ(screen.now_ms() - start_ms, 5000u);
    }
    // The last wake came at a change of second: the colon shows that second.
    core::program.clock_suppressed = 0;
    screen.type("wait:1000 Enter");
    ui::read_command();
    const bool odd_second = screen.wall_clock_seconds() % 2 != 0;
    // Index 15 is the colon: two characters of frame, ten of date, a space and two hour digits
    // come before it.
    EXPECT_EQ(line_on_screen()[15], odd_second ? ':' : ' ');
}

} // namespace
