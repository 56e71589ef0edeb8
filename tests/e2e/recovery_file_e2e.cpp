// A start folder that cannot take the state file (read-only, or a disk that
// reports too little free space) does not lose the work: it goes to the
// folder's recovery file under $XDG_STATE_HOME/vortan, the next start in the
// folder resumes from it and removes it. When neither place takes it, one line
// on standard error, after the terminal is given back, names both and why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "kept_work.hpp"

namespace {

using namespace kept_work;

constexpr uid_t nobody = 65534;

// The start folder with its own per-user store and state folder, owned by the
// unprivileged user the program runs as (permissions then hold for root too).
struct unwritable_start : scratch_home {
    fs::path state_home() const { return path / "state"; }
    fs::path recovery_folder() const { return state_home() / "vortan"; }

    e2e::launch_options options(std::vector<std::pair<std::string, std::string>> extra) const {
        e2e::launch_options o = e2e::program_in_home(path);
        o.drop_root = true;
        o.environment.emplace_back("XDG_STATE_HOME", state_home().string());
        for (auto& setting : extra) o.environment.push_back(std::move(setting));
        return o;
    }
    void prepare() const {
        fs::create_directories(state_home());
        fs::create_directories(path / "data");
        if (::geteuid() != 0) return;
        for (const auto& entry : fs::recursive_directory_iterator(path))
            ASSERT_EQ(::lchown(entry.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    }
    static void set_read_only(const fs::path& folder, bool read_only) {
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write,
                        read_only ? fs::perm_options::remove : fs::perm_options::add);
    }
    std::vector<fs::path> recovery_files() const {
        std::vector<fs::path> files;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(recovery_folder(), ignored))
            files.push_back(entry.path());
        return files;
    }
    ~unwritable_start() {
        set_read_only(path, false);
        std::error_code ignored;
        if (fs::exists(state_home(), ignored)) set_read_only(state_home(), false);
    }
};

// The first start, past the title with the channel typed, ended by SIGTERM.
void type_a_channel_and_end(const e2e::launch_options& options, e2e::pty_terminal& term) {
    ASSERT_TRUE(term.start(options));
    ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE")) << term.screen_text();
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)")) << term.screen_text();
    term.type("146.52");
    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("146.52000")) << term.screen_text();
    term.signal(SIGTERM);
    ASSERT_TRUE(term.wait_for_exit());
    term.pump_for(20);
    EXPECT_EQ(term.exit_status(), 128 + SIGTERM);
    EXPECT_FALSE(term.alternate_screen());
}

struct unwritable_case {
    const char* what;
    bool read_only;                                               // the start folder
    std::vector<std::pair<std::string, std::string>> environment; // for both starts
};

void PrintTo(const unwritable_case& c, std::ostream* out) {
    *out << c.what;
}

class start_folder_without_room : public ::testing::TestWithParam<unwritable_case> {};

TEST_P(start_folder_without_room, keeps_the_work_in_the_recovery_file_and_resumes_from_it) {
    const unwritable_case& c = GetParam();
    unwritable_start home;
    ASSERT_NO_FATAL_FAILURE(home.prepare());
    if (c.read_only) unwritable_start::set_read_only(home.path, true);
    const e2e::launch_options options = home.options(c.environment);
    {
        e2e::pty_terminal term;
        ASSERT_NO_FATAL_FAILURE(type_a_channel_and_end(options, term));
        EXPECT_EQ(term.output().find("the work since the last save is lost"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(home.state_file()));
    const auto kept = home.recovery_files();
    ASSERT_EQ(kept.size(), 1u) << "one recovery file for the start folder";
    EXPECT_EQ(fs::file_size(kept[0]), state_file_size);
    EXPECT_EQ(kept[0].filename().string().rfind(home.path.filename().string() + "-", 0), 0u)
        << kept[0] << " is named after the start folder";

    ASSERT_NO_FATAL_FAILURE(expect_resumed_with_the_channel(options, home.state_file()));
    EXPECT_TRUE(home.recovery_files().empty()) << "the recovery file is removed after the resume";
}

INSTANTIATE_TEST_SUITE_P(places, start_folder_without_room,
                         ::testing::Values(unwritable_case{"read_only", true, {}},
                                           unwritable_case{
                                               "full", false, {{"VORTAN_FREE_BYTES", "30000"}}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(start_folder_without_room, and_no_recovery_place_says_so_on_standard_error) {
    unwritable_start home;
    ASSERT_NO_FATAL_FAILURE(home.prepare());
    unwritable_start::set_read_only(home.path, true);
    unwritable_start::set_read_only(home.state_home(), true);
    e2e::pty_terminal term;
    ASSERT_NO_FATAL_FAILURE(type_a_channel_and_end(home.options({}), term));

    const std::string& out = term.output();
    const std::size_t line = out.find("vortan: the work since the last save is lost: ");
    ASSERT_NE(line, std::string::npos) << term.screen_text();
    EXPECT_GT(line, out.rfind("\x1b[?1049l")) << "the line comes after the terminal is given back";
    const std::string text = out.substr(line, out.find('\n', line) - line);
    EXPECT_NE(text.find((home.path / "VORTAN.TMP").string() + ": Permission denied"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(home.recovery_folder().string() + "/"), std::string::npos) << text;
    EXPECT_NE(text.rfind(": Permission denied"), text.find(": Permission denied")) << text;
    EXPECT_FALSE(fs::exists(home.state_file()));
    EXPECT_TRUE(home.recovery_files().empty());
}

} // namespace
