/*
 * Compares the titles of help topics with the screen labels they should repeat. Messages are
 * indexed by message number and titles by topic number, and check_help_titles writes a line for
 * each pair that differs. The shipped data must agree; the other tests change one title or label,
 * or cut the messages short, and expect exactly one difference. The last test covers how the
 * language file is split into messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "help_titles.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path shipped_data = fs::path(VORTAN_SOURCE_DIR) / "data";

std::vector<std::string> shipped_messages() {
    std::ifstream in(shipped_data / "VORTAN.LNG", std::ios::binary);
    return language_texts({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

struct titles_outcome {
    int differences;
    std::string report;
};

// Returns the count and the report together, so that a failed count can be shown with the lines
// that explain it.
titles_outcome compare(const std::vector<std::string>& messages,
                       const std::vector<std::string>& titles) {
    std::ostringstream out;
    const int differences = check_help_titles(messages, titles, out);
    return {differences, out.str()};
}

TEST(help_titles, shipped_titles_name_what_the_screens_show) {
    const titles_outcome outcome =
        compare(shipped_messages(), help_titles_in(shipped_data.string()));
    EXPECT_EQ(outcome.differences, 0) << outcome.report;
}

// One title or one label changed away from the shipped pair; the report names
// the topic, the message and both texts.
struct drift_case {
    const char* name;
    int topic; // -1: the title stays
    const char* title;
    int message; // -1: the label stays
    const char* label;
    // A part of the report; some rows give just the piece that matters, such as the message number
    // with its label.
    const char* reported;
};

// Rows with a topic change the title, rows with a message change the label, and the report must
// name the partner in both cases: changing message 662 is reported at topic 264. The "case only"
// row shows that "tx" and "TX" count as different. An empty title stands for a topic that has no
// entry.
const drift_case drift_cases[] = {
    {"title of an older label", 340, "Utility directory", -1, "",
     "topic 340 (directory setups): title \"Utility directory\", but the screen shows "
     "message 680 \"Update tool directory\""},
    {"revised label", -1, "", 662, "Frequency list",
     "topic 264 (Edit menu help list): title \"Frequency table\", but the screen shows "
     "message 662 \"Frequency list\""},
    {"case only", 292, "Set tx frequency", -1, "", "message 371 \"Set TX Frequency\""},
    {"topic without entry", 247, "", -1, "", "topic 247 (five-tone code list): title \"\""},
    {"key row of one model class", 106, "Alarm key", -1, "", "message 203 \"Emergency key\""},
    {"option-layout label", -1, "", 808, "Decoding", "topic 285 (channel form, option layout)"},
};

TEST(help_titles, a_title_that_drifted_from_its_label_is_reported) {
    const std::vector<std::string> messages = shipped_messages();
    const std::vector<std::string> titles = help_titles_in(shipped_data.string());
    for (const drift_case& c : drift_cases) {
        SCOPED_TRACE(c.name);
        // Each row changes its own copies, so the difference found can come only from that row.
        std::vector<std::string> changed_messages = messages;
        std::vector<std::string> changed_titles = titles;
        // The test for -1 has to come before the cast, which would turn -1 into a huge index.
        if (c.topic >= 0) changed_titles[static_cast<std::size_t>(c.topic)] = c.title;
        if (c.message >= 0) changed_messages[static_cast<std::size_t>(c.message)] = c.label;
        const titles_outcome outcome = compare(changed_messages, changed_titles);
        EXPECT_EQ(outcome.differences, 1) << outcome.report;
        EXPECT_NE(outcome.report.find(c.reported), std::string::npos) << outcome.report;
    }
}

TEST(help_titles, a_language_file_that_ends_early_leaves_labels_missing) {
    std::vector<std::string> messages = shipped_messages();
    // Messages 0 to 825 remain, so 826 is the first number that can no longer be looked up. The
    // missing label must be reported and not read past the end of the vector.
    messages.resize(826);
    const titles_outcome outcome = compare(messages, help_titles_in(shipped_data.string()));
    EXPECT_EQ(outcome.differences, 1) << outcome.report;
    EXPECT_NE(outcome.report.find("message 826 missing, the label of topic 295"), std::string::npos)
        << outcome.report;
}

TEST(help_titles, language_texts_read_in_dos_text_mode) {
    using namespace std::string_literals;
    // The s suffix keeps the NULs inside the literal; without it the string would end after
    // "ignored".
    const std::string raw = "ignored\0First\r\n\0Sec\rond\n\0\r\n\0Last\r\n\x1a\0After\r\n"s;
    // Text before the first NUL is dropped and CR LF ends a message, but the lone carriage return
    // in the second one stays. The empty message must keep its place, since a message's number is
    // its position. Ctrl-Z ends the file, so "After" is not read.
    EXPECT_EQ(language_texts(raw), (std::vector<std::string>{"First", "Sec\rond", "", "Last"}));
}

} // namespace
