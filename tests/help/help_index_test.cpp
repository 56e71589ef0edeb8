/*
 * Checks how help text becomes an index of entries and how a topic number maps to a help file and
 * an entry in it. An entry starts with a zero byte and a title line, and the tests build such
 * texts in memory, so no disk or screen takes part. The last two tests cover the conversion of raw
 * DOS bytes to text with plain line feeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_file.hpp"

namespace {

// The size goes along with the pointer because the zero bytes that start entries would end a C
// string early.
help::topic_index index_of(const std::string& text) {
    help::topic_index index;
    help::build_topic_index(text.data(), text.size(), index);
    return index;
}

std::string lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST(help_topic_place, files_and_entries_by_topic_and_context) {
    struct row {
        int topic, context, file, entry;
    };
    // The entry is the topic less the first topic of its file, so 207 in context 12 is 207 - 180 =
    // 27 of file 5. Context 15 takes the topic itself as the entry of file 1, so 207 stays 207
    // there.
    const row rows[] = {
        {0, 12, 1, 0},     {1, 12, 1, 1},   {2, 12, 2, 0},      {49, 12, 2, 47},   {50, 12, 3, 0},
        {99, 12, 3, 49},   {100, 12, 4, 0}, {179, 12, 4, 79},   {180, 12, 5, 0},   {207, 12, 5, 27},
        {299, 12, 5, 119}, {300, 12, 6, 0}, {1000, 12, 6, 700}, {207, 15, 1, 207}, {1, 15, 1, 1},
    };
    for (const row& r : rows) {
        const help::topic_place place = help::place_of_topic(r.topic, r.context);
        EXPECT_EQ(place.file, r.file) << r.topic << " in " << r.context;
        EXPECT_EQ(place.entry, r.entry) << r.topic << " in " << r.context;
    }
}

TEST(help_topic_index, titles_text_and_bytes_before_the_first_entry) {
    const std::string long_title(55, 'x');
    const help::topic_index index =
        index_of("preface\nignored\n" + std::string(1, '\0') + "First\nA\nB\n" +
                 std::string(1, '\0') + long_title + "\nC\n");
    ASSERT_EQ(index.entry_count, 2);
    EXPECT_STREQ(index.entries[0].title.data(), "First");
    EXPECT_EQ(index.entries[0].line_count, 2);
    EXPECT_EQ(std::string(index.entries[1].title.data()), std::string(40, 'x'));
}

TEST(help_topic_index, full_page_line_counts_of_entries_0_and_1_and_box_counts_after) {
    struct row {
        int text_lines, entry, count;
    };
    // Entries 0 and 1 gain a separator after 20 text lines when more text follows: 20 stays 20, 21
    // becomes 22, and 41 passes two breaks and becomes 43. Entry 2 gets none, and 250 lines are
    // cut to 200.
    const row rows[] = {
        {20, 0, 20}, {21, 0, 22}, {41, 1, 43}, {45, 0, 47}, {45, 2, 45}, {250, 2, 200},
    };
    for (const row& r : rows) {
        std::string text;
        for (int e = 0; e <= r.entry; ++e)
            text += std::string(1, '\0') + "E\n" + (e == r.entry ? lines(r.text_lines) : "");
        const help::topic_index index = index_of(text);
        ASSERT_EQ(index.entry_count, r.entry + 1);
        EXPECT_EQ(index.entries[static_cast<std::size_t>(r.entry)].line_count, r.count)
            << r.text_lines << " lines in entry " << r.entry;
    }
}

TEST(help_topic_index, an_empty_first_line_counts_and_an_unended_last_line_does_not) {
    std::string text = std::string(1, '\0') + "x\n" + std::string(1, '\0') + "y\n" +
                       std::string(1, '\0') + "E\n\nsecond\nunended";
    const help::topic_index index = index_of(text);
    ASSERT_EQ(index.entry_count, 3);
    EXPECT_EQ(index.entries[2].line_count, 2);
}

TEST(help_topic_index, reading_stops_where_a_151st_entry_would_start) {
    std::string text;
    for (int e = 0; e < 160; ++e) text += std::string(1, '\0') + "E" + std::to_string(e) + "\nl\n";
    const help::topic_index index = index_of(text);
    EXPECT_EQ(index.entry_count, 150);
    EXPECT_STREQ(index.entries[149].title.data(), "E149");
    EXPECT_EQ(index.entries[149].line_count, 1);
}

TEST(help_topic_index, a_title_without_line_feed_leaves_the_entry_without_text) {
    // The title takes bytes 1 to 12, so the zero byte at 13 both ends entry 0 and starts entry 1.
    const std::string text =
        std::string(1, '\0') + "only a title" + std::string(1, '\0') + "B\nx\n";
    const help::topic_index index = index_of(text);
    ASSERT_EQ(index.entry_count, 2);
    EXPECT_EQ(index.entries[0].text, 13u); // where entry 1 starts
    EXPECT_EQ(index.entries[0].line_count, 0);
}

TEST(help_dos_text, crlf_pairs_become_line_feeds_even_across_chunks_and_ctrl_z_ends) {
    const std::string raw_1 = "a\r\nb\r";
    // The literal is split so that the hex escape does not swallow the a and f of the next word.
    // The carriage return that ends the first chunk is carried over in pending until this chunk's
    // line feed completes the pair.
    const std::string raw_2 = "\nc\rd\r\x1a"
                              "after";
    char out[32] = {};
    bool pending = false, ended = false;
    std::size_t n = help::convert_dos_text(reinterpret_cast<const std::uint8_t*>(raw_1.data()),
                                           raw_1.size(), out, sizeof out, pending, ended);
    n += help::convert_dos_text(reinterpret_cast<const std::uint8_t*>(raw_2.data()), raw_2.size(),
                                out + n, sizeof out - n, pending, ended);
    EXPECT_EQ(std::string(out, n), "a\nb\nc\rd\r");
    EXPECT_TRUE(ended);
}

TEST(help_dos_text, output_stops_at_the_capacity) {
    const std::string raw(100, 'z');
    char out[10];
    bool pending = false, ended = false;
    EXPECT_EQ(help::convert_dos_text(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size(),
                                     out, sizeof out, pending, ended),
              10u);
    // A full buffer is not the end of the text, which takes a Ctrl-Z.
    EXPECT_FALSE(ended);
}

} // namespace
