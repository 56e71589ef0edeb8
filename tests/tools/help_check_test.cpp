/*
 * Builds six help files in a temporary directory, runs check_help_files over them and compares the
 * report text and the problem count. The fixture starts from content that passes, kept in files_,
 * so a test spoils one thing and looks for the line that reports it. Data goes from the map
 * through render_help_file to disk, and run_check reads the directory back, so a test has to write
 * its files before it runs the check. The last test needs no files: it checks how a topic number
 * turns into a file and an entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "checks.hpp"
#include "help_topics.hpp"

namespace {

namespace fs = std::filesystem;

// The title and lines are held without line ends; render_help_file adds CR LF to each of them.
struct help_entry_text {
    std::string title;
    std::vector<std::string> lines;
};

// The entries of one help file by entry number; gaps become empty entries.
using help_file_content = std::map<int, help_entry_text>;

// An entry's number is nowhere in the bytes: it is the count of NULs before it. A gap must
// therefore still be written, as a NUL and an empty title, or later entries would move down. Keys
// 0 and 2 with titles A and C and no text give NUL A CR LF, NUL CR LF, NUL C CR LF.
std::string render_help_file(const help_file_content& content) {
    std::string bytes;
    // With no entries, -1 keeps the loop from running and the file comes out empty; rbegin on an
    // empty map must not be read.
    const int last = content.empty() ? -1 : content.rbegin()->first;
    for (int entry = 0; entry <= last; ++entry) {
        bytes += '\0';
        const auto found = content.find(entry);
        if (found == content.end()) {
            bytes += "\r\n";
            continue;
        }
        bytes += found->second.title + "\r\n";
        for (const std::string& line : found->second.lines) bytes += line + "\r\n";
    }
    return bytes;
}

// Six help files that pass: every reachable topic titled with one text line.
std::map<int, help_file_content> passing_help_files() {
    std::map<int, help_file_content> files;
    // Each of the six files gets a map entry even before a topic falls into it, because write_all
    // writes just the files it finds as keys.
    for (int file = 1; file <= 6; ++file) files[file] = {};
    for (const reachable_help_topic& topic : reachable_help_topics()) {
        const help_topic_place place = place_of_help_topic(topic.topic);
        // Entry numbers without a reachable topic are left out of the map; the renderer turns them
        // into empty entries, which the check accepts.
        files[place.file][place.entry] = {"Topic " + std::to_string(topic.topic),
                                          {"What topic " + std::to_string(topic.topic) + " is."}};
    }
    return files;
}

class HelpCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name in the path keeps tests of this fixture out of each other's directory when
        // they run side by side.
        directory_ = fs::temp_directory_path() /
                     ("vortan-help-check-" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by a run that broke off would otherwise be checked along with the new ones.
        // Removing a directory that isn't there is no error.
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        files_ = passing_help_files();
    }
    void TearDown() override { fs::remove_all(directory_); }

    // Binary mode keeps CR LF and NUL exactly as given. Opening truncates, so a test can call this
    // after write_all to replace one file, and the stream closes on return, before a check reads
    // the file.
    void write_file(int file, const std::string& bytes) {
        std::ofstream out(directory_ / ("VORTAN_" + std::to_string(file) + ".HLP"),
                          std::ios::binary);
        out << bytes;
    }
    void write_all() {
        for (const auto& [file, content] : files_) write_file(file, render_help_file(content));
    }
    // Runs the check; returns its report and stores the problem count.
    std::string run_check() {
        std::ostringstream out;
        problems_ = check_help_files(directory_.string(), out);
        return out.str();
    }

    fs::path directory_;
    std::map<int, help_file_content> files_;
    // Holds the count of the latest run_check, so read it after that call.
    int problems_ = 0;
};

TEST_F(HelpCheck, CompleteFilesPass) {
    write_all();
    EXPECT_EQ(run_check(), "");
    EXPECT_EQ(problems_, 0);
}

// The change is made to the content map before rendering; expected is a part of the report, not
// the whole of it.
struct content_fault {
    const char* name;
    std::function<void(std::map<int, help_file_content>&)> spoil;
    const char* expected;
};

TEST_F(HelpCheck, ContentFaultsAreReported) {
    // File and entry in each row belong to the topic in the expected text: topic 266 is entry 86
    // of file 5, which starts at topic 180. Lengths lie one past the limit, such as 41 title
    // characters against 40 or 201 lines against 200, so a limit that is off by one fails here.
    const content_fault faults[] = {
        {"reachable topic without text", [](auto& files) { files[5][86].lines = {"   "}; },
         "VORTAN_5.HLP: topic 266 (entry 86), channel fields of the main table and the channel "
         "form: no text"},
        {"reachable topic without title", [](auto& files) { files[3][0].title = " "; },
         "VORTAN_3.HLP: topic 50 (entry 0), help list 120: empty title"},
        {"missing trailing entries", [](auto& files) { files[6].erase(40); },
         "VORTAN_6.HLP: topic 340 (entry 40), sibling program directory setup: no such entry"},
        {"title over 40 characters", [](auto& files) { files[2][7].title = std::string(41, 'T'); },
         "VORTAN_2.HLP: topic 9 (entry 7): title has 41 characters, more than 40"},
        {"topic box line over 70 cells",
         [](auto& files) { files[4][20].lines.push_back(std::string(71, 'x')); },
         "VORTAN_4.HLP: topic 120 (entry 20): line 2 has 71 characters, more than 70"},
        {"full page line over 76 cells",
         [](auto& files) {
             files[1][1].lines = {std::string(76, 'x'), std::string(77, 'x')};
         },
         "VORTAN_1.HLP: topic 1 (entry 1): line 2 has 77 characters, more than 76"},
        {"first entries of a file longer than a page",
         [](auto& files) { files[2][0].lines.assign(21, "line"); },
         "VORTAN_2.HLP: topic 2 (entry 0): more than 20 lines in the first two entries of a file"},
        {"topic longer than the box can show",
         [](auto& files) { files[5][20].lines.assign(201, "line"); },
         "VORTAN_5.HLP: topic 200 (entry 20): more than 200 lines; the topic box shows only 200"},
        {"more than 150 entries",
         [](auto& files) {
             // The renderer fills the free numbers below 150 with empty entries, so numbers 0 to
             // 150 make 151 entries.
             files[6][150] = {"Extra", {"beyond the last entry read"}};
         },
         "VORTAN_6.HLP: 151 entries; the viewer reads only the first 150"},
    };
    for (const content_fault& fault : faults) {
        // Fresh content for each row; otherwise the faults of earlier rows would pile up and could
        // satisfy the search.
        files_ = passing_help_files();
        fault.spoil(files_);
        write_all();
        const std::string report = run_check();
        EXPECT_NE(report.find(fault.expected), std::string::npos) << fault.name << "\nreport:\n"
                                                                  << report;
        EXPECT_GT(problems_, 0) << fault.name;
    }
}

// These faults are put into the rendered bytes, after the step that gives each line a proper CR
// LF.
struct byte_fault {
    const char* name;
    std::function<std::string(const std::string&)> spoil; // on the bytes of file 3
    const char* expected;
};

TEST_F(HelpCheck, ByteFaultsAreReported) {
    // Offsets count from the first NUL. The title "Topic 50" takes bytes 1 to 8 and its line end
    // bytes 9 and 10, so the tab at offset 10 falls between CR and LF, and Ctrl-Z at offset 20
    // lands inside the text line. The bare carriage return is followed by a complete new entry,
    // which keeps the end of the file in order.
    const byte_fault faults[] = {
        {"bare line feed", [](const std::string& b) { return b + '\n'; },
         "VORTAN_3.HLP: 1 x line feed without carriage return"},
        {"bare carriage return", [](const std::string& b) { return b + "\r" + '\0' + "x\r\n"; },
         "VORTAN_3.HLP: 1 x carriage return without line feed"},
        {"character outside ASCII", [](const std::string& b) { return "\xE9" + b; },
         "VORTAN_3.HLP: 1 x character outside printable ASCII"},
        {"tab", [](const std::string& b) { return b.substr(0, 10) + '\t' + b.substr(10); },
         "character outside printable ASCII"},
        {"Ctrl-Z before the end",
         [](const std::string& b) { return b.substr(0, 20) + '\x1A' + b.substr(20); },
         "VORTAN_3.HLP: Ctrl-Z before the end hides the rest of the file"},
        {"last line without line end", [](const std::string& b) { return b + '\0' + "Title"; },
         "VORTAN_3.HLP: last line is not ended by CR LF"},
        {"too big", [](const std::string& b) { return b + std::string(64000, ' ') + "\r\n"; },
         "bytes; the viewer reads only the first 64000"},
    };
    for (const byte_fault& fault : faults) {
        // files_ is not changed in this test, so writing everything again removes the damage of
        // the row before.
        write_all();
        write_file(3, fault.spoil(render_help_file(files_[3])));
        const std::string report = run_check();
        EXPECT_NE(report.find(fault.expected), std::string::npos) << fault.name << "\nreport:\n"
                                                                  << report;
    }
}

TEST_F(HelpCheck, TrailingCtrlZIsAccepted) {
    write_all();
    // Ctrl-Z as the very last byte hides nothing, so it must not be reported, unlike the one in
    // the middle of a file above.
    write_file(4, render_help_file(files_[4]) + '\x1A');
    EXPECT_EQ(run_check(), "");
}

TEST_F(HelpCheck, MissingAndEmptyFiles) {
    write_all();
    fs::remove(directory_ / "VORTAN_2.HLP");
    write_file(5, "");
    const std::string report = run_check();
    EXPECT_NE(report.find("VORTAN_2.HLP: missing or unreadable"), std::string::npos) << report;
    EXPECT_NE(report.find("VORTAN_5.HLP: empty"), std::string::npos) << report;
    // One problem for the missing file and one for the empty file: the topics that belong in them
    // are not reported one by one as well.
    EXPECT_EQ(problems_, 2);
}

TEST(HelpTopics, TopicNumbersChooseFileAndEntry) {
    // The rows sit on both sides of the borders between files: topic 49 is the last of file 2 and
    // topic 50 the first of file 3. The entry is the distance from the file's first topic, so
    // topic 207 in file 5 gives 207 - 180 = 27.
    const std::pair<int, help_topic_place> cases[] = {
        {0, {1, 0}},     {1, {1, 1}},   {2, {2, 0}},    {49, {2, 47}}, {50, {3, 0}},
        {99, {3, 49}},   {100, {4, 0}}, {179, {4, 79}}, {180, {5, 0}}, {207, {5, 27}},
        {299, {5, 119}}, {300, {6, 0}}, {340, {6, 40}},
    };
    for (const auto& [topic, place] : cases) {
        EXPECT_EQ(place_of_help_topic(topic).file, place.file) << topic;
        EXPECT_EQ(place_of_help_topic(topic).entry, place.entry) << topic;
    }
}

} // namespace
