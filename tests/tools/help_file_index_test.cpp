/*
 * Tests the steps that turn the raw bytes of a help file into entries. read_as_dos_text makes the
 * text, build_help_index splits it at the NULs, and entry_text_lines cuts the lines of one entry
 * out of it. Index entries hold offsets into the text, so the lines must be fetched from the same
 * text the index was built from.
 */
#include <gtest/gtest.h>

#include <random>

#include "help_file_index.hpp"

namespace {

std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A help text with n entries; entry k has the given number of text lines.
std::string text_with_entries(const std::vector<int>& line_counts) {
    // Lines end in a bare line feed because this text goes straight to build_help_index, past the
    // step that removes the carriage returns.
    std::string text;
    for (std::size_t entry = 0; entry < line_counts.size(); ++entry) {
        text += '\0';
        text += "Entry " + std::to_string(entry) + "\n";
        for (int line = 0; line < line_counts[entry]; ++line) text += "text\n";
    }
    return text;
}

TEST(HelpDosText, PairsBecomeLineFeedsAndCtrlZEndsTheFile) {
    // A carriage return goes only when a line feed follows it; the one between b and c stays, as
    // does one at the very end.
    EXPECT_EQ(read_as_dos_text(bytes_of("a\r\nb\rc\n")), "a\nb\rc\n");
    EXPECT_EQ(read_as_dos_text(bytes_of("kept\x1Alost")), "kept");
    EXPECT_EQ(read_as_dos_text(bytes_of("end\r")), "end\r");
}

TEST(HelpDosText, OnlyTheFirst64000BytesAreRead) {
    const std::vector<std::uint8_t> raw(70000, 'x');
    EXPECT_EQ(read_as_dos_text(raw).size(), help_text_capacity);
}

TEST(HelpIndex, TitleAndTextOfEachEntry) {
    const std::string text =
        std::string("ignored before\n") + '\0' + "First\nline 1\n\nline 3\n" + '\0' + "Second\n";
    const std::vector<help_index_entry> index = build_help_index(text);
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].title, "First");
    EXPECT_EQ(entry_text_lines(text, index[0]), (std::vector<std::string>{"line 1", "", "line 3"}));
    EXPECT_EQ(index[1].title, "Second");
    EXPECT_TRUE(entry_text_lines(text, index[1]).empty());
    EXPECT_EQ(index[1].line_count, 0);
}

TEST(HelpIndex, TitleIsCutTo40Characters) {
    const std::string long_title(45, 'T');
    const std::string text = std::string(1, '\0') + long_title + "\nx\n";
    const std::vector<help_index_entry> index = build_help_index(text);
    ASSERT_EQ(index.size(), 1u);
    // The short title is cut, but full_title keeps all 45 characters, so the real length can still
    // be found.
    EXPECT_EQ(index[0].title, std::string(40, 'T'));
    EXPECT_EQ(index[0].full_title, long_title);
}

TEST(HelpIndex, FirstTwoEntriesCountPageSeparators) {
    // Entries 0 and 1 get one separator line after every 20 text lines; the
    // others count their lines, at most 200.
    const std::string text = text_with_entries({45, 20, 45, 250});
    const std::vector<help_index_entry> index = build_help_index(text);
    ASSERT_EQ(index.size(), 4u);
    EXPECT_EQ(index[0].line_count, 47);
    EXPECT_EQ(index[1].line_count, 20);
    EXPECT_EQ(index[2].line_count, 45);
    EXPECT_EQ(index[3].line_count, 200);
}

TEST(HelpIndex, FullPageLineCounts) {
    // For n lines above zero the result is n + (n - 1) / 20 in whole numbers: 40 gives 40 + 1 =
    // 41, and 41 gives 41 + 2 = 43.
    const std::pair<int, int> cases[] = {{0, 0}, {20, 20}, {21, 22}, {40, 41}, {41, 43}, {45, 47}};
    for (const auto& [text_lines, display_lines] : cases) {
        EXPECT_EQ(full_page_line_count(text_lines), display_lines) << text_lines;
    }
}

TEST(HelpIndex, EmptyFirstTextLineIsCounted) {
    // The third entry is used because separators are not counted there; its lines are an empty one
    // and "x".
    const std::string text = std::string(1, '\0') + "A\n" + '\0' + "B\n" + '\0' + "C\n\nx\n";
    EXPECT_EQ(build_help_index(text)[2].line_count, 2);
}

TEST(HelpIndex, ReadingStopsBeforeThe151stEntry) {
    const std::string text = text_with_entries(std::vector<int>(152, 1));
    const std::vector<help_index_entry> index = build_help_index(text);
    ASSERT_EQ(index.size(), help_entry_capacity);
    // The last entry kept must end at the NUL of the next one, although that entry is not indexed.
    EXPECT_EQ(entry_text_lines(text, index.back()), std::vector<std::string>{"text"});
}

TEST(HelpIndex, TitleWithoutLineFeedLeavesNoText) {
    // A title may be ended by the next NUL or by the end of the text instead of a line feed. Both
    // cases must give no text, rather than lines of the following entry.
    const std::string text =
        std::string(1, '\0') + "Open title" + '\0' + "Next\nx\n" + '\0' + "Last";
    const std::vector<help_index_entry> index = build_help_index(text);
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[0].title, "Open title");
    EXPECT_TRUE(entry_text_lines(text, index[0]).empty());
    EXPECT_TRUE(entry_text_lines(text, index[2]).empty());
}

TEST(HelpIndex, SurvivesArbitraryBytes) {
    // The fixed seed makes each run use the same bytes, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> raw(random() % 3000);
        // About one byte in 16 is forced to zero, to get many short entries instead of a few long
        // ones.
        for (std::uint8_t& byte : raw)
            byte = static_cast<std::uint8_t>(random() % 16 == 0 ? 0 : random());
        const std::string text = read_as_dos_text(raw);
        for (const help_index_entry& entry : build_help_index(text)) {
            EXPECT_LE(entry.title.size(), help_title_capacity);
            EXPECT_LE(entry.text_start, entry.text_end);
            EXPECT_LE(entry.text_end, text.size());
            // The lines are thrown away; the call is there to show that reading them works for
            // whatever offsets the index gives.
            entry_text_lines(text, entry);
        }
    }
}

} // namespace
