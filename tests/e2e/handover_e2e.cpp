// The hand-over to a sibling program in a real terminal: F5 writes VORTAN.TMP
// and starts MOSSEL.EXE (the stand-in vortan-sibling behind a small script),
// which changes the state file and starts VORTAN again; VORTAN resumes where
// the user was, with the changed image, and the state file is gone. A sibling
// that cannot be started brings VORTAN back on its own state file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/scratch_directory.hpp"
#include "harness/pty_terminal.hpp"
#include "program_session.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t two_line_text_in_data_file = 562;

struct scratch_directory : support::scratch_directory {
    scratch_directory() : support::scratch_directory("/tmp/vortan-handover-XXXXXX") {}
    fs::path state_file() const { return path / "VORTAN.TMP"; }
    fs::path report() const { return path / "report.txt"; }
    fs::path saved_file() const {
        return path / "data" / "vortan" / "A" / "VORTAN" / "DATA" / "VORTAN.DAT";
    }
};

// MOSSEL.EXE in the current directory: the stand-in with its test flags.
void install_sibling(const scratch_directory& home, bool executable) {
    const fs::path program = home.path / "MOSSEL.EXE";
    std::ofstream(program) << "#!/bin/sh\nexec '" << VORTAN_SIBLING_PATH
                           << "' --return --set two-line-text=HANDED --report '"
                           << home.report().string() << "'\n";
    ::chmod(program.c_str(), executable ? 0755 : 0644);
}

std::vector<std::string> report_lines(const scratch_directory& home) {
    std::ifstream in(home.report());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// F5, the sibling runs and starts VORTAN again, which resumes.
void hand_over_and_come_back(e2e::pty_terminal& term, const scratch_directory& home,
                             std::size_t reports) {
    term.send_key("F5");
    ASSERT_TRUE(term.wait_until([&] { return report_lines(home).size() == reports; }))
        << term.screen_text();
    ASSERT_TRUE(term.wait_until([&] {
        return !fs::exists(home.state_file()) && term.alternate_screen() &&
               term.screen_contains("146.52000");
    })) << term.screen_text();
    EXPECT_FALSE(term.screen_contains("VORTAN RADIO PROGRAMMING SOFTWARE"));
}

void save_and_quit(e2e::pty_terminal& term) {
    term.send_key("F4");
    ASSERT_TRUE(term.wait_until([&] { return term.screen_contains("VORTAN.DAT"); }))
        << term.screen_text();
    term.type("Y");
    term.pump_for(300);
    term.send_key("F3");
    ASSERT_TRUE(term.wait_until([&] { return term.screen_contains("Yes"); })) << term.screen_text();
    term.type("Y");
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
}

TEST(handover, the_sibling_changes_the_state_and_vortan_resumes_where_it_was) {
    scratch_directory home;
    install_sibling(home, true);
    e2e::pty_terminal term;
    e2e::start_and_type_a_channel(term, home.path);

    hand_over_and_come_back(term, home, 1);
    hand_over_and_come_back(term, home, 2);

    const std::vector<std::string> reports = report_lines(home);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("function=2 main_mode=0"), std::string::npos) << reports[0];
    // The second hand-over starts from where the first one came back: the
    // same mode and positions, and the image the sibling changed.
    EXPECT_EQ(reports[1], reports[0]);
    EXPECT_NE(reports[1].find("text=HANDED"), std::string::npos) << reports[1];

    save_and_quit(term);
    EXPECT_FALSE(fs::exists(home.state_file()));
    std::ifstream saved(home.saved_file(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(saved), {}};
    ASSERT_EQ(bytes.size(), 33215u);
    EXPECT_EQ(std::string(bytes.data() + two_line_text_in_data_file, 6), "HANDED");
}

TEST(handover, a_sibling_that_cannot_start_brings_vortan_back_with_a_box) {
    scratch_directory home;
    install_sibling(home, false);
    e2e::pty_terminal term;
    e2e::start_and_type_a_channel(term, home.path);
    term.send_key("F5");
    ASSERT_TRUE(term.wait_for_text("MOSSEL.EXE could not be started.")) << term.screen_text();
    EXPECT_TRUE(term.alternate_screen());
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_until([&] {
        return !fs::exists(home.state_file()) && term.screen_contains("146.52000");
    })) << term.screen_text();
    EXPECT_TRUE(report_lines(home).empty());
    term.send_key("F3");
    ASSERT_TRUE(term.wait_until([&] { return term.screen_contains("Yes"); })) << term.screen_text();
    term.type("Y");
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
}

} // namespace
