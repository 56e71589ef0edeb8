// The CSV reader: what spreadsheets and CHIRP write, and the places it names
// when the text is broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/csv_reader.hpp"

namespace {

using cli::read_csv;

// Feeds byte strings to read_csv and checks the records, the positions and the problem it returns.
// The tables cover accepted and refused texts, and texts_of strips the records down to their field
// texts so that a whole document compares in one step. Places are counted from 1, in characters.
std::vector<std::vector<std::string>> texts_of(const cli::csv_document& d) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& r : d.records) {
        rows.emplace_back();
        for (const auto& f : r.fields) rows.back().push_back(f.text);
    }
    return rows;
}

TEST(csv_reader, ReadsQuotedFieldsLineBreaksAndAByteOrderMark) {
    struct good_case {
        const char* name;
        std::string bytes;
        std::vector<std::vector<std::string>> rows;
    };
    // A break inside quotes comes back as a bare LF even when written CRLF, and a trailing comma
    // adds an empty last field. The byte-order mark is a literal of its own because a hex escape
    // would swallow the a and b that follow.
    const good_case cases[] = {
        {"plain LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF and no final break", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a,b\n",
         {{"a", "b"}}},
        {"quotes, commas and doubled quotes",
         "\"x,y\",\"say \"\"hi\"\"\",\n",
         {{"x,y", "say \"hi\"", ""}}},
        {"a line break inside quotes", "\"two\r\nlines\",z\n", {{"two\nlines", "z"}}},
        {"blank lines left out", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"UTF-8 text", "N\xC3\xA4me,\xE2\x82\xAC\n", {{"N\xC3\xA4me", "\xE2\x82\xAC"}}},
    };
    for (const good_case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = read_csv(c.bytes);
        EXPECT_FALSE(d.problem) << d.problem->text;
        EXPECT_EQ(texts_of(d), c.rows);
    }
}

TEST(csv_reader, NamesTheLineAndColumnOfEachField) {
    const auto d = read_csv("\xEF\xBB\xBF"
                            "ab,\"c\nd\",e\nf,\xC3\xA4,g\n");
    ASSERT_EQ(d.records.size(), 2u);
    EXPECT_EQ(d.records[0].line, 1);
    EXPECT_EQ(d.records[0].fields[1].column, 4);
    EXPECT_EQ(d.records[0].fields[2].column, 4); // after the line break inside the quotes
    EXPECT_EQ(d.records[1].line, 3);
    EXPECT_EQ(d.records[1].fields[2].column, 5); // the two-byte character counts once
}

TEST(csv_reader, BrokenTextStopsWithItsPlace) {
    struct bad_case {
        const char* name;
        std::string bytes;
        long line, column;
        const char* said;
    };
    // An unclosed quote is reported where it opens, and a cut-off UTF-8 sequence at its first
    // byte. The long field starts at column 3, so its 4096th character is at 4098 and the first
    // one too many at 4099. The NUL case passes its length, or the string would end before the
    // NUL.
    const bad_case cases[] = {
        {"quote inside a plain field", "a,b\"c\n", 1, 4, "quote inside an unquoted field"},
        {"text after the closing quote", "a\n\"b\"c,d\n", 2, 4, "text after the closing quote"},
        {"quote never closed", "a,b\n1,\"2,3\n4\n", 2, 3, "not closed"},
        {"NUL byte", std::string("a,b\n1,\0", 7), 2, 3, "NUL"},
        {"not UTF-8", "a,\xFF\n", 1, 3, "not UTF-8"},
        {"overlong UTF-8", "a,\xC0\x80\n", 1, 3, "not UTF-8"},
        {"truncated UTF-8 at the end", "a,\xE2\x82", 1, 3, "not UTF-8"},
        {"a field of 5000 characters", "a," + std::string(5000, 'x'), 1, 4099, "longer than 4096"},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = read_csv(c.bytes);
        // Fatal, since the next lines dereference problem.
        ASSERT_TRUE(d.problem);
        EXPECT_EQ(d.problem->line, c.line);
        EXPECT_EQ(d.problem->column, c.column);
        EXPECT_NE(d.problem->text.find(c.said), std::string::npos) << d.problem->text;
    }
}

} // namespace
