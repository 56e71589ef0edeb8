// The two-line text: its box, and the editor's two fields and what they store.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "key_assign_fixture.hpp"
#include "platform/video.hpp"
#include "signalling/two_line_text.hpp"
#include "ui/key_line.hpp"

namespace {

class TwoLineText : public feature_test::feature_screen {
  protected:
    void SetUp() override {
        feature_screen::SetUp();
        signalling::two_line_text.reset();
    }
    // The tests expect true when the script leaves the editor with Esc or Alt. Keys queued on the
    // screen beforehand are used before this script.
    bool open(const std::string& script) { return run(signalling::two_line_text_editor, script); }
    static std::uint8_t* text() { return &model::radio.image[model::two_line_text]; }
    // Each line must fit in 32 characters, as no length is checked: a longer second line would be
    // copied past the 64-byte area. Short lines are filled with spaces, not with the empty byte
    // 0xFF.
    static void set_text(const std::string& line_1, const std::string& line_2) {
        std::memset(text(), ' ', 64);
        std::memcpy(text(), line_1.data(), line_1.size());
        std::memcpy(text() + 32, line_2.data(), line_2.size());
    }
    // Returns the raw bytes, so spaces and 0xFF stay distinct; from + count must stay within 64.
    static std::string stored(int from, int count) {
        return std::string(reinterpret_cast<const char*>(text()) + from,
                           static_cast<std::size_t>(count));
    }
    // s must not be longer than n, or the unsigned subtraction wraps to a huge length.
    static std::string padded(const std::string& s, std::size_t n) {
        return s + std::string(n - s.size(), ' ');
    }
    static bool all_empty() {
        for (int i = 0; i < 64; ++i)
            if (text()[i] != 0xFF) return false;
        return true;
    }
    // Characters on the live screen (not waiting for the presentation).
    static std::string live_cells(int x, int y, int n) {
        const std::uint8_t* page = platform::video_memory();
        std::string out;
        for (int i = 0; i < n; ++i) {
            // A row is 160 bytes, two per cell with the character first: column 37 of row 20 is
            // byte 3274. A zero byte is read as a space.
            const char ch = static_cast<char>(page[y * 160 + 2 * (x + i)]);
            out += ch == '\0' ? ' ' : ch;
        }
        return out;
    }
};

TEST_F(TwoLineText, BoxShowsBothLinesUpToAnEmptyByte) {
    set_text("First line", "Second");
    // The bytes after it still hold "nd", so the blank rest of the line proves that display stops
    // at 0xFF.
    text()[32 + 3] = 0xFF; // ends the second line on the screen
    open("");
    EXPECT_EQ(cells(18, 6, 1), "\xC9");
    EXPECT_EQ(cells(55, 6, 1), "\xBB");
    EXPECT_EQ(cells(18, 11, 1), "\xC8");
    EXPECT_NE(cells(18, 7, 38).find("Two-Line Display Text"), std::string::npos);
    EXPECT_EQ(cells(20, 9, 34), "[First line                      ]");
    EXPECT_EQ(cells(20, 10, 34), "[Sec                             ]");
    EXPECT_EQ(core::program.help_context, 12);
    EXPECT_EQ(core::program.help_topic, 265);
}

TEST_F(TwoLineText, PreviewBoxOfAFileKeepsTheKeyLine) {
    std::uint8_t comment[64];
    std::memset(comment, 0xFF, sizeof comment);
    std::memcpy(comment, "Site 4", 6);
    std::memcpy(comment + 32, "Fleet", 5);
    ui::save_window(0);
    // Set before the box is drawn, so that the last check can tell whether drawing replaced it.
    ui::set_key_line(0, "kept", nullptr);
    signalling::show_two_line_text(0, 35, 17, false, comment);
    ui::show_window(0);
    EXPECT_EQ(live_cells(37, 20, 34), "[Site 4                          ]");
    EXPECT_EQ(live_cells(37, 21, 34), "[Fleet                           ]");
    EXPECT_EQ(live_cells(35, 22, 1), "\xC8");
    EXPECT_EQ(live_cells(0, 24, 4), "kept");
}

TEST_F(TwoLineText, ErasingBothLinesLeavesTheAreaEmpty) {
    set_text("Depot north", "Call 555");
    // With this setting left over, the test passes only if Space still types a space here. The
    // blank text then replaces both lines, and the blank area is stored as 0xFF throughout.
    ui::field_editor.space_cycles = 1; // as an editor of choice fields leaves it
    EXPECT_TRUE(open("Space Enter Esc"));
    EXPECT_TRUE(all_empty());
}

TEST_F(TwoLineText, LongTextRunsIntoTheSecondLineAndStaysInTheField) {
    // 39 characters: the first 32 end with the "1" of "17", and the other 7 go to the second line.
    const std::string typed = "Depot north, workshop radio no 17 spare";
    screen.text(typed);
    open("Enter");
    EXPECT_EQ(stored(0, 64), padded(typed, 64)); // lower case kept
    EXPECT_EQ(signalling::two_line_text.line, 0);
    EXPECT_EQ(cells(20, 10, 34), "[7 spare                         ]");
}

// Text entered in the first field replaces all 64 bytes, so even three characters wipe the old
// second line. Unlike the long text above, it moves the cursor on.
TEST_F(TwoLineText, ShortTextRewritesBothLinesAndMovesToTheSecond) {
    set_text("Old first", "Old second");
    screen.text("New");
    open("Enter");
    EXPECT_EQ(stored(0, 64), padded("New", 64));
    EXPECT_EQ(signalling::two_line_text.line, 1);
}

// The second field starts at byte 32 and has no hold on the first line, whereas the first field
// covers both.
TEST_F(TwoLineText, SecondLineFieldChangesOnlyBytes32On) {
    set_text("Keep me", "Old second");
    screen.type("Down");
    screen.text("Fleet 2");
    EXPECT_TRUE(open("Enter Esc"));
    EXPECT_EQ(stored(0, 32), padded("Keep me", 32));
    EXPECT_EQ(stored(32, 32), padded("Fleet 2", 32));
}

// An untouched field is not rewritten, so Enter can step through both lines without loss. An area
// of nothing but spaces is the exception and becomes 0xFF.
TEST_F(TwoLineText, EnterWithoutTypingOnlyEmptiesABlankArea) {
    set_text("Keep me", "");
    EXPECT_TRUE(open("Enter Enter Esc"));
    EXPECT_EQ(stored(0, 64), padded("Keep me", 64));
    std::memset(text(), ' ', 64);
    open("Enter");
    EXPECT_TRUE(all_empty());
    EXPECT_EQ(signalling::two_line_text.line, 1);
}

TEST_F(TwoLineText, UpAndDownSwitchLinesAndEveryOpeningStartsOnTheFirst) {
    open("Down");
    EXPECT_EQ(signalling::two_line_text.line, 1);
    EXPECT_EQ(screen.cursor_row(), 10);
    open("Down Up");
    EXPECT_EQ(signalling::two_line_text.line, 0);
    // Up from the first line wraps to the second.
    open("Up");
    EXPECT_EQ(signalling::two_line_text.line, 1);
    EXPECT_TRUE(open("Down Alt"));
    open("");
    EXPECT_EQ(signalling::two_line_text.line, 0);
    EXPECT_EQ(screen.cursor_row(), 9);
}

TEST_F(TwoLineText, NormaliseTurnsOnlyBlankAreasEmpty) {
    std::uint8_t area[64];
    std::memset(area, ' ', sizeof area);
    // An empty byte among the spaces still counts as blank, while a single character, even in the
    // last byte, keeps the area as it is.
    area[10] = 0xFF;
    signalling::normalise_two_line_text(area);
    EXPECT_EQ(area[0], 0xFF);
    EXPECT_EQ(area[63], 0xFF);
    std::memset(area, ' ', sizeof area);
    area[63] = 'x';
    signalling::normalise_two_line_text(area);
    EXPECT_EQ(area[0], ' ');
}

} // namespace
