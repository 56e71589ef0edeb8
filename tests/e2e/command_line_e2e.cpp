// The program's command line as a shell user meets it: subcommands run
// without a terminal, and a data file named on the command line opens in the
// interactive program with its folder as the data folder of that run only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/scratch_directory.hpp"
#include "../support/shell_command.hpp"
#include "program_session.hpp"

namespace {

namespace fs = std::filesystem;

using support::run_without_terminal;

TEST(command_line_e2e, a_plan_made_in_the_shell_opens_in_the_program) {
    support::scratch_directory home("/tmp/vortan-command-line-XXXXXX");
    const std::string program = VORTAN_PROGRAM_PATH;
    const fs::path plans = home.path / "plans";
    fs::create_directories(plans);
    std::ofstream(plans / "plan.csv")
        << "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
           "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment\r\n"
           "1,YARD,146.520000,,0.000000,TSQL,88.5,123.0,023,NN,023,Tone->Tone,NFM,5.00,,Low,\r\n";
    const std::string file = (plans / "FLEET.DAT").string();
    const auto made =
        run_without_terminal(program + " new " + file + " --model RM-500 --signalling dtmf");
    ASSERT_EQ(made.status, 0) << made.text;
    const auto imported =
        run_without_terminal(program + " import " + (plans / "plan.csv").string() + " " + file);
    ASSERT_EQ(imported.status, 0) << imported.text;

    e2e::pty_terminal term;
    e2e::launch_options options = e2e::program_in_home(home.path);
    options.arguments = {file, "no-such-thing"};
    ASSERT_TRUE(term.start(options));
    ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE")) << term.screen_text();
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("YARD")) << term.screen_text();
    EXPECT_TRUE(term.screen_contains("FLEET.DAT"));
    EXPECT_TRUE(term.screen_contains("123.0 123.0"));

    // F4 saves where the file came from.
    const auto before = fs::last_write_time(file);
    term.send_key("F4");
    ASSERT_TRUE(term.wait_for_text("already exists")) << term.screen_text();
    term.type("Y");
    ASSERT_TRUE(term.wait_until([&] { return fs::last_write_time(file) != before; }));
    term.send_key("F3");
    ASSERT_TRUE(term.wait_for_text("Yes")) << term.screen_text();
    term.type("Y");
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
    EXPECT_NE(term.output().find("ignoring 'no-such-thing'"), std::string::npos);

    // The settings keep the data folder they had.
    std::ifstream settings(home.path / "VORTAN.BK", std::ios::binary);
    std::string record((std::istreambuf_iterator<char>(settings)),
                       std::istreambuf_iterator<char>());
    ASSERT_EQ(record.size(), 130u);
    EXPECT_EQ(record.substr(12, 14), std::string("A:\\VORTAN\\DATA"));
}

// A state file that cannot be resumed is dropped, and the file named on the
// command line is opened in the fresh session instead.
TEST(command_line_e2e, a_damaged_state_file_gives_way_to_the_named_file) {
    support::scratch_directory home("/tmp/vortan-command-line-XXXXXX");
    const std::string file = (home.path / "FLEET.DAT").string();
    const auto made =
        run_without_terminal(std::string(VORTAN_PROGRAM_PATH) + " new " + file + " --model RM-500");
    ASSERT_EQ(made.status, 0) << made.text;
    std::ofstream(home.path / "VORTAN.TMP", std::ios::binary) << std::string(100, '\0');

    e2e::pty_terminal term;
    e2e::launch_options options = e2e::program_in_home(home.path);
    options.arguments = {file};
    ASSERT_TRUE(term.start(options));
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)")) << term.screen_text();
    EXPECT_TRUE(term.wait_for_text("FLEET.DAT")) << term.screen_text();
    EXPECT_FALSE(fs::exists(home.path / "VORTAN.TMP"));
}

} // namespace
