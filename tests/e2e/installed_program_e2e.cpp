// The program as a technician gets it: `cmake --install` into a scratch prefix,
// the installed tree then moved elsewhere (nothing may depend on the prefix it
// was installed to), and the installed binary started from an unrelated
// directory with a fresh home. It must find its language and help files beside
// its own executable and fill a new A: store from them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <string>

#include "../support/scratch_directory.hpp"
#include "../support/shell_command.hpp"
#include "harness/pty_terminal.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const char* const shipped_files[] = {"VORTAN.LNG",   "VORTAN_1.HLP", "VORTAN_2.HLP", "VORTAN_3.HLP",
                                     "VORTAN_4.HLP", "VORTAN_5.HLP", "VORTAN_6.HLP"};
const char* const installed_programs[] = {"vortan", "vortan-sibling", "vortan-keytest"};

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A path for the shell, in single quotes (appended, not concatenated: g++ 12
// at -O3 warns about a temporary "'" + string).
std::string quoted(const std::string& path) {
    std::string text = "'";
    text += path;
    text += '\'';
    return text;
}

using support::run_without_terminal;

class installed_program : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        scratch_ = std::make_unique<support::scratch_directory>("/tmp/vortan-installed-XXXXXX");
        const fs::path staged = scratch() / "staged";
        const support::shell_result install = run_without_terminal(
            quoted(VORTAN_CMAKE_COMMAND) + " --install " + quoted(VORTAN_BUILD_DIRECTORY) +
            " --prefix " + quoted(staged.string()));
        install_log_ = install.text;
        if (install.status != 0) return;
        fs::create_directories(scratch() / "elsewhere");
        fs::rename(staged, prefix());
    }
    static void TearDownTestSuite() { scratch_.reset(); }
    void SetUp() override { ASSERT_TRUE(fs::is_directory(prefix())) << install_log_; }

    static const fs::path& scratch() { return scratch_->path; }
    static fs::path prefix() { return scratch() / "elsewhere" / "usr"; }
    static fs::path share() { return prefix() / "share" / "vortan"; }

    static std::unique_ptr<support::scratch_directory> scratch_;
    static std::string install_log_;
};

std::unique_ptr<support::scratch_directory> installed_program::scratch_;
std::string installed_program::install_log_;

TEST_F(installed_program, puts_programs_shipped_files_and_manual_pages_in_place) {
    for (const char* program : installed_programs) {
        const fs::path path = prefix() / "bin" / program;
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_EQ(::access(path.c_str(), X_OK), 0) << path;
    }
    for (const char* name : shipped_files)
        EXPECT_EQ(file_text(share() / name), file_text(fs::path(VORTAN_SOURCE_DIR) / "data" / name))
            << name;
    for (const char* page : installed_programs)
        EXPECT_TRUE(
            fs::is_regular_file(prefix() / "share/man/man1" / (std::string(page) + ".1.gz")))
            << page;
    const fs::path docs = prefix() / "share/doc/vortan";
    EXPECT_TRUE(fs::is_regular_file(docs / "copyright"));
    EXPECT_TRUE(fs::is_regular_file(docs / "changelog.gz"));
}

// A manual page or README that points at a page or image the package does not
// ship is a broken promise to the reader.
TEST_F(installed_program, every_reference_of_the_documentation_is_installed) {
    const fs::path man1 = prefix() / "share/man/man1";
    const std::regex own_page(R"(\.BR (vortan[a-z\\-]*) \(1\))");
    for (const auto& entry : fs::directory_iterator(man1)) {
        const support::shell_result page_text =
            run_without_terminal("gzip -dc " + quoted(entry.path().string()));
        ASSERT_EQ(page_text.status, 0) << entry.path();
        const std::string& text = page_text.text;
        for (std::sregex_iterator it(text.begin(), text.end(), own_page), end; it != end; ++it) {
            std::string page = (*it)[1];
            page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
            EXPECT_TRUE(fs::is_regular_file(man1 / (page + ".1.gz")))
                << entry.path().filename() << " refers to " << page << "(1)";
        }
    }
    const fs::path docs = prefix() / "share/doc/vortan";
    const std::string readme = file_text(docs / "README.md");
    ASSERT_FALSE(readme.empty());
    const std::regex image(R"(!\[[^\]]*\]\(([^)]+)\))");
    std::set<std::string> images;
    for (std::sregex_iterator it(readme.begin(), readme.end(), image), end; it != end; ++it)
        images.insert((*it)[1]);
    EXPECT_FALSE(images.empty()) << "the README shows no screenshot";
    for (const std::string& path : images) EXPECT_TRUE(fs::is_regular_file(docs / path)) << path;
}

// --help and --version answer without a terminal (a pipe here), which the
// program itself would refuse.
TEST_F(installed_program, answers_help_and_version_without_a_terminal) {
    const std::string vortan = quoted((prefix() / "bin/vortan").string());
    const support::shell_result help = run_without_terminal(vortan + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.text.rfind("Usage: vortan [memmap] [step] [scr] [PATH/FILE.DAT]\n", 0), 0u)
        << help.text;
    EXPECT_NE(help.text.find("\n  vortan import PLAN.csv FILE.DAT"), std::string::npos)
        << help.text;
    EXPECT_NE(help.text.find("Ctrl+Space"), std::string::npos) << help.text;

    const support::shell_result version = run_without_terminal(vortan + " memmap --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.text, std::regex("vortan [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.text;

    const support::shell_result refused = run_without_terminal(vortan + " memmap");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.text.find("must be a terminal"), std::string::npos) << refused.text;
}

struct start_case {
    const char* name;
    bool through_symbolic_link; // as from a bin directory of links (stow, /usr/local/bin)
};

void PrintTo(const start_case& start, std::ostream* out) {
    *out << start.name;
}

class installed_program_start : public installed_program,
                                public testing::WithParamInterface<start_case> {};

// The installed language file is marked, so the title screen proves that the
// store was filled from this prefix and not from anywhere else.
TEST_P(installed_program_start, fills_a_new_store_from_its_own_prefix_and_shows_help) {
    const fs::path language = share() / "VORTAN.LNG";
    std::string text = file_text(language);
    const std::string original = "000 \0Press any key to start\n"s;
    const std::string marked = "000 \0Press any key to begin\n"s;
    if (const std::size_t at = text.find(original); at != std::string::npos) {
        text.replace(at, original.size(), marked);
        write_text(language, text);
    }
    ASSERT_NE(file_text(language).find(marked), std::string::npos);

    const fs::path run = scratch() / GetParam().name;
    const fs::path home = run / "home", work = run / "work";
    fs::create_directories(home);
    fs::create_directories(work);
    fs::path program = prefix() / "bin/vortan";
    if (GetParam().through_symbolic_link) {
        fs::create_directories(run / "bin");
        fs::create_symlink(program, run / "bin/vortan");
        program = run / "bin/vortan";
    }

    e2e::launch_options options;
    options.program = program.string();
    options.working_directory = work.string();
    options.environment = {{"HOME", home.string()}, {"TERM", "xterm"}};
    options.unset_environment = {"XDG_DATA_HOME", "VORTAN_DRIVE_A", "VORTAN_DRIVE_C"};
    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(options));
    ASSERT_TRUE(term.wait_for_text("Press any key to begin")) << term.screen_text();

    // The help files follow the title; by the first key they are all there.
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)")) << term.screen_text();
    const fs::path store = home / ".local/share/vortan/A/VORTAN";
    EXPECT_TRUE(fs::is_directory(store / "DATA"));
    for (const char* name : shipped_files)
        EXPECT_EQ(file_text(store / name), file_text(share() / name)) << name;
    term.send_key("F1");
    ASSERT_TRUE(term.wait_for_text("The frequency the channel receives on")) << term.screen_text();
    term.send_key("Esc");
    ASSERT_TRUE(term.wait_until([&] {
        return !term.screen_contains("The frequency the channel receives on");
    })) << term.screen_text();
    term.send_key("F3");
    ASSERT_TRUE(term.wait_for_text("Yes")) << term.screen_text();
    term.type("Y");
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
    EXPECT_EQ(term.exit_status(), 0);
    // The settings belong to the directory the technician started from.
    EXPECT_EQ(fs::file_size(work / "VORTAN.BK"), 130u);
    EXPECT_FALSE(fs::exists(share() / "VORTAN.BK"));
}

INSTANTIATE_TEST_SUITE_P(, installed_program_start,
                         testing::Values(start_case{"direct", false},
                                         start_case{"symbolic_link", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
