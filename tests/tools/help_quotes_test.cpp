/*
 * Checks that what help topics put in double quotes is text a screen really shows. Finding the
 * quotes is tested on lines in memory, the comparison on the shipped help files and on a small
 * file written for the test. Both comparisons use the messages of the shipped language file, so a
 * changed label there can fail these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "help_quotes.hpp"
#include "help_titles.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path shipped_data = fs::path(VORTAN_SOURCE_DIR) / "data";

std::vector<std::string> shipped_messages() {
    std::ifstream in(shipped_data / "VORTAN.LNG", std::ios::binary);
    // A file that cannot be opened gives an empty string here and no error of its own.
    return language_texts({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

TEST(help_quotes, every_quote_in_the_shipped_topics_is_a_screen_text) {
    std::ostringstream out;
    EXPECT_EQ(check_help_quotes(shipped_messages(), shipped_data.string(), out), 0) << out.str();
}

struct quote_case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> quotes;
    bool unpaired;
};

TEST(help_quotes, quotes_are_found_across_wrapped_lines) {
    // A quote that runs over a line end is joined with one blank in place of the break and the
    // indentation. An opening quote without its partner yields no text and sets the flag.
    const quote_case cases[] = {
        {"none", {"No quote here."}, {}, false},
        {"two on a line", {"asks \"Save?\" or \"Quit?\""}, {"Save?", "Quit?"}, false},
        {"wrapped with indentation",
         {"- the program asks \"Keys and signalling", "  are reset. Continue?\" first."},
         {"Keys and signalling are reset. Continue?"},
         false},
        {"left open", {"says \"Channel memory"}, {}, true},
    };
    for (const quote_case& c : cases) {
        SCOPED_TRACE(c.name);
        bool unpaired = false;
        EXPECT_EQ(quoted_texts_in(c.lines, unpaired), c.quotes);
        EXPECT_EQ(unpaired, c.unpaired);
    }
}

// A help text that quotes a screen text the program no longer shows (or never
// did) is caught, with the entry that holds it; a program text outside the
// language file is accepted.
TEST(help_quotes, a_quote_that_differs_from_the_screen_is_reported) {
    const fs::path directory = fs::temp_directory_path() / "vortan-help-quotes-test";
    fs::remove_all(directory);
    fs::create_directories(directory);
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // check reads it. The NULs are added as strings of length one because a literal streamed as
    // text would end at a NUL.
    std::ofstream(directory / "VORTAN_5.HLP", std::ios::binary)
        << std::string(1, '\0') << "Signalling Type\r\n"
        << "The program asks \"Keys and signalling reset. Continue?\" first.\r\n"
        << std::string(1, '\0') << "Codes\r\n"
        << "Asks \"Keys and signalling are reset. Continue?\"; the list may say \"File not "
           "found.\"\r\n";
    std::ostringstream out;
    // Just the quote in entry 0 counts, as it lacks the word "are". The quotes in entry 1 pass,
    // one of them broken over two lines, and the absent help files add nothing to the count.
    EXPECT_EQ(check_help_quotes(shipped_messages(), directory.string(), out), 1) << out.str();
    EXPECT_NE(out.str().find("VORTAN_5.HLP: entry 0 \"Signalling Type\": quotes \"Keys and "
                             "signalling reset. Continue?\", which no screen shows"),
              std::string::npos)
        << out.str();
    fs::remove_all(directory);
}

} // namespace
