/*
 * Runs the keyboard, screen, clock and speaker calls against a backend that plays a script instead
 * of using a terminal. A headless_backend installs itself when constructed, and free functions
 * such as read_key, tick_count and present then act on it until it is destroyed. A test queues
 * keys with type or text, polls as a program would, and reads the outcome back from the same
 * object. Time is virtual, and a read past the end of the script throws script_exhausted.
 */
#include "platform/headless/headless_backend.hpp"

#include <gtest/gtest.h>

#include "platform/speaker.hpp"
#include "platform/timer.hpp"

namespace platform {
namespace {

// What one poll of the program sees: the flags, and the key if one came.
struct observed {
    std::uint8_t flags;
    std::optional<bios_key> key;
};

// The loop has no other way out than the exception, so a script must be finite. Flags are read
// between key_waiting and read_key, and so show the modifiers as they stood while the key waited.
std::vector<observed> poll_until_exhausted() {
    std::vector<observed> seen;
    try {
        for (;;) {
            const bool waiting = key_waiting();
            observed now{shift_flags(), std::nullopt};
            if (waiting) now.key = read_key();
            seen.push_back(now);
        }
    } catch (const script_exhausted&) {
    }
    return seen;
}

TEST(HeadlessBackend, ModifierChordPlaysDownKeyUp) {
    headless_backend screen;
    screen.type("Shift+F3");
    const auto seen = poll_until_exhausted();
    // Three polls: Shift goes down without a key, F3 arrives as a scan code with character 0, and
    // Shift goes up.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].flags & shift_bit::left_shift, shift_bit::left_shift);
    EXPECT_FALSE(seen[0].key);
    ASSERT_TRUE(seen[1].key);
    EXPECT_EQ(*seen[1].key, (bios_key{0x56, 0x00}));
    EXPECT_EQ(seen[2].flags & shift_bit::left_shift, 0);
}

TEST(HeadlessBackend, LoneAltIsPressAndReleaseWithoutKey) {
    headless_backend screen;
    screen.type("Alt");
    const auto seen = poll_until_exhausted();
    // No key ever arrives; the flag rising and falling is the only trace of the press.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].flags & shift_bit::alt);
    EXPECT_FALSE(seen[1].flags & shift_bit::alt);
    EXPECT_FALSE(seen[0].key || seen[1].key);
}

TEST(HeadlessBackend, HeldModifiersAndLocksShapeTheKeys) {
    headless_backend screen;
    screen.type("KP8 NumLock KP8 +Ctrl W -Ctrl Down*2 Ctrl+Shift+Left");
    std::vector<bios_key> keys;
    for (const observed& o : poll_until_exhausted())
        if (o.key) keys.push_back(*o.key);
    // Num Lock is on at the start, so the first KP8 is a digit and the one after the toggle an
    // arrow. W under the held Ctrl gives 0x17, which is 23, its place in the alphabet. The star
    // repeats Down twice.
    const std::vector<bios_key> expected = {
        {0x48, '8'}, {0x48, 0x00}, {0x11, 0x17}, {0x50, 0xE0}, {0x50, 0xE0}, {0x73, 0xE0},
    };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(shift_flags() & (shift_bit::ctrl | shift_bit::left_shift), 0);
}

TEST(HeadlessBackend, TextTypesCharactersWithoutShiftTransitions) {
    headless_backend screen;
    // In type the space only separates tokens, so no space key is expected between the colon and
    // the x.
    screen.text("aB!").type(": x");
    std::vector<bios_key> keys;
    for (const observed& o : poll_until_exhausted()) {
        EXPECT_EQ(o.flags & shift_bit::left_shift, 0);
        if (o.key) keys.push_back(*o.key);
    }
    const std::vector<bios_key> expected = {
        {0x1E, 'a'}, {0x30, 'B'}, {0x02, '!'}, {0x27, ':'}, {0x2D, 'x'}};
    EXPECT_EQ(keys, expected);
}

TEST(HeadlessBackend, BadScriptsAreRejectedWhenWritten) {
    headless_backend screen;
    EXPECT_THROW(screen.type("F13"), std::invalid_argument);
    EXPECT_THROW(screen.type("Shift+Nope"), std::invalid_argument);
    EXPECT_THROW(screen.type("wait:soon"), std::invalid_argument);
    EXPECT_THROW(screen.press("A"), std::invalid_argument);
    // A refused chord queues nothing, not even its valid Shift half.
    EXPECT_EQ(screen.pending_events(), 0u);
}

TEST(HeadlessBackend, ReadKeyOnEmptyScriptThrowsInsteadOfHanging) {
    headless_backend screen;
    EXPECT_THROW(read_key(), script_exhausted);
    // An exhausted backend takes new input and goes on; once Esc is read it is empty again.
    screen.type("Esc");
    EXPECT_EQ(read_key(), (bios_key{0x01, 0x1B}));
    EXPECT_THROW(read_key_basic(), script_exhausted);
}

TEST(HeadlessBackend, ClockMovesOnlyWhenTheProgramWaits) {
    headless_backend screen;
    const std::uint32_t start = tick_count();
    EXPECT_EQ(tick_count(), start);
    wait_tick();
    // 0x1800B0 is the number of ticks in a day, where the count starts again at 0.
    EXPECT_EQ(tick_count(), (start + 1) % 0x1800B0);
    EXPECT_LE(screen.now_ms(), 55u);

    // A "wait:" token lets virtual time pass while the program polls.
    screen.type("wait:1000 Enter");
    const std::uint64_t before = screen.now_ms();
    EXPECT_EQ(read_key(), (bios_key{0x1C, 0x0D}));
    EXPECT_EQ(screen.now_ms() - before, 1000u);
    // A tick lasts about 54.9 ms, so 1000 ms hold 18.2 of them and at least 18 must have passed.
    EXPECT_GE(tick_count() - start, 18u);
}

TEST(HeadlessBackend, TickCountWrapsAtMidnightAndDateFollowsTheClock) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The time zone is set to UTC beforehand, since the expected date and time depend on it.
    headless_backend screen;
    screen.set_wall_clock(1767225600 - 1); // 2025-12-31 23:59:59
    // One second is about 18.2 ticks, so a second before midnight lies within the last 19.
    EXPECT_GE(tick_count(), 0x1800B0u - 19);
    EXPECT_EQ(get_date().year, 2025);
    screen.type("wait:1500");
    // The script holds only a wait, so read_key lets the 1500 ms pass and then throws. From
    // 23:59:59 that leads to 00:00:00.50, hence the 50 hundredths below.
    EXPECT_THROW(read_key(), script_exhausted);
    EXPECT_LT(tick_count(), 19u);
    const dos_date date = get_date();
    EXPECT_EQ(date.year, 2026);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.weekday, 4); // a Thursday
    EXPECT_EQ(get_time().second, 0);
    EXPECT_EQ(get_time().hundredths, 50);
    ::unsetenv("TZ");
    ::tzset();
}

TEST(HeadlessBackend, PresentedPageReadsBackAsTextAndAttributes) {
    headless_backend screen;
    std::uint8_t* page = video_memory();
    page[0] = 'O';
    page[1] = 0x1F;
    page[2] = 'K';
    // A cell is a character byte and an attribute byte, and a row is 160 bytes, so this is offset
    // 3999, the last byte of the page.
    page[24 * 160 + 79 * 2 + 1] = 0x70;
    set_cursor_position(5, 6);
    // Writing to the page shows nothing by itself; only present makes it visible to the readers
    // below.
    EXPECT_EQ(screen.present_count(), 0u);
    present();
    EXPECT_EQ(screen.row_text(0).substr(0, 3), "OK ");
    EXPECT_EQ(screen.row_text(0).size(), 80u);
    EXPECT_EQ(screen.attribute(0, 0), 0x1F);
    EXPECT_EQ(screen.attribute(79, 24), 0x70);
    EXPECT_TRUE(screen.screen_contains("OK"));
    EXPECT_EQ(screen.cursor_column(), 5);
    EXPECT_EQ(screen.cursor_row(), 6);
    EXPECT_THROW(screen.attribute(80, 0), std::out_of_range);
}

TEST(HeadlessBackend, ConsoleOutputLandsInThePageWhileTheTerminalIsOurs) {
    headless_backend screen;
    video_memory()[1] = 0x4E;
    set_cursor_position(0, 0);
    // The backspace only moves the cursor, so C replaces b. The tab goes on to column 8, which
    // leaves seven blanks after x.
    console_write("ab\bC\r\nx\ty");
    present();
    EXPECT_EQ(screen.row_text(0).substr(0, 3), "aC ");
    EXPECT_EQ(screen.attribute(0, 0), 0x4E); // teletype keeps the attribute
    EXPECT_EQ(screen.row_text(1).substr(0, 9), "x       y");

    set_cursor_position(79, 24);
    console_write("!\n"); // wraps at the end of the bottom row and scrolls twice
    present();
    // Two scrolls lift the mark from row 24 to row 22.
    EXPECT_EQ(screen.row_text(22).substr(78), " !");
    EXPECT_EQ(screen.row_text(24), std::string(80, ' '));
    EXPECT_FALSE(screen.screen_contains("aC")); // scrolled off the top
    EXPECT_EQ(screen.cursor_row(), 24);
    EXPECT_EQ(screen.cursor_column(), 0);
}

TEST(HeadlessBackend, RecordsBeepsWithTheirTiming) {
    headless_backend screen;
    set_speaker_tone(1000);
    speaker_on();
    wait_tick();
    wait_tick();
    speaker_off();
    ASSERT_EQ(screen.beeps().size(), 1u);
    EXPECT_EQ(screen.beeps()[0].frequency_hz, 1000);
    // The first wait ends at the next tick edge, which may come almost at once, so two waits last
    // between one and two ticks.
    EXPECT_GE(screen.beeps()[0].duration_ms, 55u);
    EXPECT_LE(screen.beeps()[0].duration_ms, 111u);

    set_speaker_audible(false);
    speaker_on();
    speaker_off();
    // A silenced speaker records nothing, so the count stays at one.
    EXPECT_EQ(screen.beeps().size(), 1u);
}

TEST(HeadlessBackend, UninstallsItselfWhenDestroyed) {
    {
        // The inner scope destroys the backend before the last check.
        headless_backend screen;
        EXPECT_EQ(&current_backend(), &screen);
        EXPECT_TRUE(terminal_is_ours());
    }
    EXPECT_FALSE(terminal_is_ours());
}

} // namespace
} // namespace platform
