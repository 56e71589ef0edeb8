/*
 * Feeds language files to check_language_file and looks at the report and the problem count. The
 * fixture loads the shipped texts, a test changes a copy, render turns it into file bytes, and
 * check_bytes writes them to a temporary file and runs the check. The faults come in groups: those
 * of a single text, those between texts that appear together on a screen, and those of the file's
 * numbering and line ends. As the shipped texts are the base, the tests rely on the shipped file
 * passing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include "checks.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path shipped_language_file = fs::path(VORTAN_SOURCE_DIR) / "data" / "VORTAN.LNG";

// The texts of a language file, read the simple way: one message a line, the
// text after the NUL.
std::vector<std::string> read_texts(const fs::path& path) {
    // The number before the NUL is not looked at; the position in the vector serves as message
    // number. A line without a NUL adds nothing. This reader is separate from the code under test,
    // so an error there does not carry over into the test data.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        const auto nul = line.find('\0');
        if (nul != std::string::npos) texts.push_back(line.substr(nul + 1));
    }
    return texts;
}

// The file syntax: a readable number, a NUL, the text and a line feed.
std::string render(const std::vector<std::string>& texts, const char* line_end = "\n") {
    // Numbers are made from the position, so the result is always numbered without gaps. A test
    // that wants wrong numbers has to change the bytes afterwards.
    std::string bytes;
    for (std::size_t n = 0; n < texts.size(); ++n) {
        bytes += std::to_string(n) + ' ' + '\0' + texts[n] + line_end;
    }
    return bytes;
}

class LanguageCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        // Seed and test name go into the file name, so tests of this fixture running side by side
        // write to different files.
        path_ = fs::temp_directory_path() /
                ("vortan-language-check-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".LNG");
        texts_ = read_texts(shipped_language_file);
        // The tests index texts_ directly with numbers up to the last message. A failed ASSERT in
        // SetUp keeps the test body from running, so a shorter file does not lead to access past
        // the end.
        ASSERT_EQ(texts_.size(), 829u);
    }
    // Some tests never write the file; removing one that doesn't exist is no error.
    void TearDown() override { fs::remove(path_); }

    std::string check_bytes(const std::string& bytes) {
        {
            // The block ends the stream's life, which flushes and closes the file before the check
            // opens it.
            std::ofstream out(path_, std::ios::binary);
            out << bytes;
        }
        std::ostringstream report;
        problems_ = check_language_file(path_.string(), report);
        return report.str();
    }

    fs::path path_;
    std::vector<std::string> texts_;
    // Set by check_bytes alone; tests that call check_language_file directly compare its return
    // value instead.
    int problems_ = 0;
};

TEST_F(LanguageCheck, ShippedFilePasses) {
    // The file is checked where it lies, without passing through read_texts and render, so its own
    // numbers and line ends are tested too.
    std::ostringstream report;
    EXPECT_EQ(check_language_file(shipped_language_file.string(), report), 0) << report.str();
}

TEST_F(LanguageCheck, DosLineEndsAndEndOfFileMarkAreAccepted) {
    // CR LF line ends and a closing Ctrl-Z must leave the report empty, not merely keep the count
    // low.
    EXPECT_EQ(check_bytes(render(texts_, "\r\n") + "\x1a"), "");
    EXPECT_EQ(problems_, 0);
}

TEST_F(LanguageCheck, UnreadableFileIsAProblem) {
    std::ostringstream report;
    // The directory in this path doesn't exist, so opening fails; that has to count as one problem
    // and give a message.
    EXPECT_EQ(check_language_file((path_.parent_path() / "no-such-dir" / "X.LNG").string(), report),
              1);
    EXPECT_NE(report.str().find("cannot be read"), std::string::npos);
}

using texts_change = std::function<void(std::vector<std::string>&)>;

// The lambda copies number and text, because the parameters are gone by the time a table row is
// run. The number must be a valid index; it is not checked.
texts_change set_text(int number, std::string text) {
    return [=](std::vector<std::string>& texts) { texts[static_cast<std::size_t>(number)] = text; };
}

// Changes several messages at once, for faults that show up only when two or more texts meet.
texts_change set_texts(std::vector<std::pair<int, std::string>> changes) {
    return [=](std::vector<std::string>& texts) {
        for (const auto& [number, text] : changes) texts[static_cast<std::size_t>(number)] = text;
    };
}

struct text_fault {
    const char* name;
    texts_change spoil;
    const char* expected;
};

TEST_F(LanguageCheck, FaultsOfSingleTextsAreReported) {
    // Where a width is tested, the number in the message is the length of the text set here: "New
    // data file" has 13 characters against 9. The byte E9 must be reported as 233, that is, as an
    // unsigned value, although char may be signed.
    const text_fault faults[] = {
        {"text over its width", set_text(75, "New data file"),
         "message 75: 13 characters, wider than its 9: \"New data file\""},
        {"empty text", set_text(5, ""), "message 5: empty text"},
        {"control character", set_text(200, "Side\tkey"), "message 200: control character 9"},
        {"character outside ASCII", set_text(201, "Top k\xe9y"),
         "message 201: character 233 outside printable ASCII"},
        {"trailing blank", set_text(202, "Monitor "), "message 202: trailing blank"},
        {"group line label of three letters", set_text(605, "GRP"),
         "message 605: 3 characters, 2 fit: the group line"},
        {"scan flag wider than its column", set_text(587, "Scan"),
         "message 587: 4 characters, at most 3 fit"},
        {"question line wider than the question box", set_text(90, std::string(45, 'x')),
         "message 90: 45 characters, at most 44 fit"},
    };
    for (const text_fault& fault : faults) {
        // Each row spoils its own copy, so texts_ stays as loaded and the faults do not add up.
        std::vector<std::string> texts = texts_;
        fault.spoil(texts);
        const std::string report = check_bytes(render(texts));
        // The expected text may stand anywhere in the report, since one changed text can break
        // more than one rule.
        EXPECT_NE(report.find(fault.expected), std::string::npos) << fault.name << "\nreport:\n"
                                                                  << report;
        EXPECT_GT(problems_, 0) << fault.name;
    }
}

TEST_F(LanguageCheck, FaultsBetweenTextsAreReported) {
    // The selecting letter is the first capital, so "screen Setup" is chosen by S just as "Serial
    // port" is. Texts that have to differ are compared without regard to case: "Yes" and "yes"
    // count as equal. The pull-down row can be worked out: 25 columns from column 56 end at column
    // 80, one past the last column 79. The row before it uses the same five menu titles, without
    // the long item 531.
    const text_fault faults[] = {
        {"two file menu items with one letter", set_texts({{75, "New"}, {80, "Nothing"}}),
         "File menu: message 75 \"New\" and message 80 \"Nothing\" share the selecting letter N"},
        {"letter found after a lower-case start",
         set_texts({{504, "Serial port"}, {508, "screen Setup"}}),
         "Setup menu: message 504 \"Serial port\" and message 508 \"screen Setup\" share the "
         "selecting letter S"},
        {"yes and no with one letter", set_texts({{78, "Yes"}, {79, "Yesn't"}}),
         "yes/no buttons: message 78 \"Yes\" and message 79 \"Yesn't\" share the selecting letter "
         "Y"},
        {"two-way choice with equal texts", set_texts({{587, "Yes"}, {588, "yes"}}),
         "scan flag of a channel or group: message 587 and message 588 both read \"yes\""},
        {"multi-way choice with equal texts", set_texts({{760, "CCIR"}, {762, "CCIR"}}),
         "five-tone tone standard: message 760 and message 762 both read \"CCIR\""},
        {"help list entry cut by the list", set_text(294, std::string(33, 'w')),
         "help list 126: entry message 294 has 33 characters; the list cuts it to 32"},
        {"help list entries that read the same", set_texts({{349, "TX tone"}, {372, "tx TONE"}}),
         "help list 129: entries message 349 and message 372 both read \"tx TONE\""},
        {"key line over 80 cells", set_text(33, "Next group, forward"),
         "key help row 1: 87 characters, the key line holds 80"},
        {"Shift key line over 78 cells", set_text(56, "Delete, close the gap"),
         "Shift key help row 2:"},
        {"menu titles running into the help title",
         set_texts({{74, "Data file"},
                    {119, "Radio models"},
                    {130, "Edit records"},
                    {385, "Radio transfers"},
                    {503, "Program setup"}}),
         "menu bar: the titles run to column"},
        {"pull-down past the right edge",
         set_texts({{74, "Data file"},
                    {119, "Radio models"},
                    {130, "Edit records"},
                    {385, "Radio transfers"},
                    {503, "Program setup"},
                    {531, "Sibling programs path"}}),
         "menu 4 (\"Program setup\"): its pull-down, 25 columns wide from column 56, runs past "
         "column 79"},
        {"five-tone code labels too wide for the code list",
         set_texts({{775, "Own code number"}, {790, "Code sixteen 16"}}),
         "five-tone code list: the box"},
    };
    for (const text_fault& fault : faults) {
        std::vector<std::string> texts = texts_;
        // Rows that set several messages need all their changes before rendering, because the
        // check compares the texts of one file with each other.
        fault.spoil(texts);
        const std::string report = check_bytes(render(texts));
        EXPECT_NE(report.find(fault.expected), std::string::npos) << fault.name << "\nreport:\n"
                                                                  << report;
        EXPECT_GT(problems_, 0) << fault.name;
    }
}

TEST_F(LanguageCheck, MenuItemsNeverShownTogetherMayShareALetter) {
    std::vector<std::string> texts = texts_;
    // Both texts have T as their first capital, which would be reported for two items of one menu
    // shown at the same time. The empty report shows that the check knows these two never are.
    texts[135] = "2-Tone signalling";
    texts[136] = "5-Tone signalling";
    EXPECT_EQ(check_bytes(render(texts)), "");
}

// Builds the bytes of the whole file rather than changing texts, so a row can also break numbers,
// line feeds and the message count.
struct shape_fault {
    const char* name;
    std::function<std::string(const std::vector<std::string>&)> build;
    const char* expected;
};

TEST_F(LanguageCheck, FaultsOfTheFileShapeAreReported) {
    // In the row with the long number, substr(2) drops the "0 " that render puts before the first
    // NUL, and the 20 digits take its place. They exceed what 64 bits can hold, so the check has
    // to report the number as written instead of a converted value.
    const shape_fault faults[] = {
        {"828 messages",
         [](const auto& texts) {
             return render({texts.begin(), texts.end() - 1});
         },
         "the file holds 828 messages, not 829"},
        {"830 messages",
         [](auto texts) {
             // The parameter is taken by value, so the added message goes into a copy and texts_
             // keeps its 829.
             texts.push_back("One more");
             return render(texts);
         },
         "the file holds 830 messages, not 829"},
        {"a message missing in the middle",
         [](auto texts) {
             std::string bytes = render(texts);
             // Has to match what render writes for message 100 byte for byte, or find would not
             // locate the line to erase.
             const std::string line = "100 " + std::string(1, '\0') + texts[100] + "\n";
             bytes.erase(bytes.find(line), line.size());
             // The later lines keep their numbers, so 101 now stands in position 100. The filler
             // brings the count back to 829, which leaves the numbering as the fault to be found.
             return bytes + "829 " + std::string(1, '\0') + "Filler\n";
         },
         "message 100 is numbered 101 in the file"},
        {"a number longer than any message number",
         [](const auto& texts) { return "99999999999999999999 " + render(texts).substr(2); },
         "message 0 is numbered 99999999999999999999"},
        {"last message without a line feed",
         [](const auto& texts) {
             std::string bytes = render(texts);
             // Removes the line feed of the last message and nothing else.
             bytes.pop_back();
             return bytes;
         },
         "the last message has no line feed"},
        {"a NUL inside a text",
         [](auto texts) {
             // The NUL is added as a single character; inside a literal it would end the string
             // after "Dest".
             texts[10] = std::string("Dest") + '\0' + "ination";
             return render(texts);
         },
         "message 10: a NUL inside the text starts the message again"},
        {"the program's loader refuses the file",
         [](const auto& texts) {
             // The same 828 messages as in the first row. The short file has to be reported twice,
             // by the check's own count and by the result of the program's loader.
             return render({texts.begin(), texts.end() - 1});
         },
         "the program's loader refuses the file (code 6)"},
    };
    for (const shape_fault& fault : faults) {
        const std::string report = check_bytes(fault.build(texts_));
        EXPECT_NE(report.find(fault.expected), std::string::npos) << fault.name << "\nreport:\n"
                                                                  << report;
        EXPECT_GT(problems_, 0) << fault.name;
    }
}

} // namespace
