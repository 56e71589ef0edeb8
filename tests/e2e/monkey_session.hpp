// The real program for the monkey tests, started by a small shell script in
// the pseudo-terminal that records `stty -g` before the program and after it,
// and the program's exit status. Keys that leave the program are harmless
// here: the command processor is /bin/true, no sibling program is installed,
// the printer writes into a file. Sanitizer reports go to files in the
// scratch directory, so a test can tell that there were none.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "harness/pty_terminal.hpp"

namespace monkey {

namespace fs = std::filesystem;

inline std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The parent process id of a process, -1 when it is gone.
inline int parent_of(int pid) {
    // Read with plain calls: a process may vanish while it is read, which
    // makes a stream throw.
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char buffer[512];
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (got <= 0) return -1;
    const std::string stat(buffer, static_cast<std::size_t>(got));
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    char state = 0;
    int parent = -1;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) != 2) return -1;
    return state == 'Z' ? -1 : parent;
}

// The child of the script: the program itself.
inline int child_of(int parent) {
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return -1;
    int found = -1;
    while (dirent* entry = ::readdir(proc)) {
        const int pid = std::atoi(entry->d_name);
        if (pid > 0 && parent_of(pid) == parent) found = pid;
    }
    ::closedir(proc);
    return found;
}

class session {
  public:
    explicit session(bool kitty = false) : kitty_(kitty) {
        char name[] = "/tmp/vortan-monkey-XXXXXX";
        home_ = ::mkdtemp(name);
        // The script outlives a Ctrl+C that reaches the terminal while the
        // program has given it back (its command processor, a stop): a trap,
        // unlike an ignored signal, is not inherited by the program. Monkey
        // bytes still on their way when the program ends reach the cooked
        // terminal: the last stty runs with those signals ignored, so a stray
        // Ctrl+C, Ctrl+\ or Ctrl+Z cannot cut its record short.
        std::ofstream(script()) << "trap : INT QUIT\n"
                                << "stty -g > \"$1/stty.before\"\n"
                                << "\"$2\" memmap\n"
                                << "echo $? > \"$1/status\"\n"
                                << "(trap '' INT QUIT TSTP; stty -g > \"$1/stty.after\")\n";
    }
    ~session() {
        term_.reset();
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    e2e::pty_terminal& term() { return *term_; }
    const fs::path& home() const { return home_; }
    int starts() const { return starts_; }

    // One run of the script with the program; waits for the program's first
    // screen (the title, or the main screen when it resumes).
    void start() {
        fs::remove(home_ / "stty.after");
        fs::remove(home_ / "status");
        term_ = std::make_unique<e2e::pty_terminal>();
        e2e::launch_options options;
        options.program = "/bin/sh";
        options.arguments = {script().string(), home_.string(), VORTAN_PROGRAM_PATH};
        options.working_directory = home_.string();
        options.kitty = kitty_;
        options.environment = {{"TERM", kitty_ ? "xterm-kitty" : "xterm-256color"},
                               {"HOME", home_.string()},
                               {"XDG_DATA_HOME", (home_ / "data").string()},
                               {"SHELL", "/bin/true"},
                               {"VORTAN_PRINTER", "file:" + (home_ / "printer.txt").string()},
                               {"VORTAN_BEEP", "off"},
                               {"ASAN_OPTIONS", with_log_path("ASAN_OPTIONS")},
                               {"UBSAN_OPTIONS", with_log_path("UBSAN_OPTIONS")}};
        ASSERT_TRUE(term_->start(options));
        ++starts_;
        ASSERT_TRUE(term_->wait_until([&] { return program_pid() > 0; })) << "the program runs";
        ASSERT_TRUE(term_->wait_until([&] { return at_title() || on_main_screen(); }))
            << term_->screen_text();
    }

    int program_pid() const { return term_->exited() ? -1 : child_of(term_->pid()); }

    bool at_title() const { return term_->screen_contains("VORTAN RADIO PROGRAMMING SOFTWARE"); }

    // The main table with no dialog and no menu over it.
    bool on_main_screen() const {
        const std::string header = term_->row_text(2);
        // An open menu boxes its title on the menu bar.
        return header.find("File :") != std::string::npos &&
               term_->row_text(0).find("│") == std::string::npos &&
               term_->screen_contains("Free mem.") && !term_->screen_contains("[ Yes ]") &&
               !term_->screen_contains("ERROR") && !term_->screen_contains("WARNING");
    }

    // Esc (and Enter on the title) until the main screen shows: the program
    // still answers. False when it does not within the deadline.
    // quiet_ms: how long the program must write nothing to count as idle.
    bool back_to_main_screen(int deadline_ms = 20000, int quiet_ms = 120) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms);
        settle(quiet_ms);
        while (!term_->exited()) {
            if (on_main_screen()) {
                settle(quiet_ms); // and still there once the program is idle
                if (on_main_screen()) return true;
            }
            if (std::chrono::steady_clock::now() > deadline) return false;
            const std::string before = term_->screen_text();
            term_->send_key(at_title() ? "Enter" : "Esc");
            // The next key as soon as this one showed its effect.
            term_->wait_until(
                [&] {
                    return term_->exited() || on_main_screen() || term_->screen_text() != before;
                },
                300);
        }
        return false;
    }

    // The script's records of the last run.
    bool finished() const { return fs::exists(home_ / "stty.after"); }
    std::string stty_before() const { return read_text(home_ / "stty.before"); }
    std::string stty_after() const { return read_text(home_ / "stty.after"); }
    int exit_status() const { return std::atoi(read_text(home_ / "status").c_str()); }

    // After the program ended: the script ran to its end, and the terminal
    // settings are exactly those it had before the program.
    void expect_terminal_as_before() {
        ASSERT_TRUE(term_->wait_for_exit()) << term_->screen_text();
        ASSERT_TRUE(finished());
        EXPECT_FALSE(stty_before().empty());
        EXPECT_EQ(stty_after(), stty_before()) << "stty -g after the program";
        EXPECT_FALSE(term_->alternate_screen());
        EXPECT_TRUE(term_->cursor_visible());
    }

    // Reports a sanitizer wrote during the session.
    std::vector<std::string> sanitizer_reports() const {
        std::vector<std::string> reports;
        for (const auto& entry : fs::directory_iterator(home_))
            if (entry.path().filename().string().rfind("sanitizer", 0) == 0)
                reports.push_back(read_text(entry.path()));
        return reports;
    }

    // Until the program has written nothing for a while (longer than the
    // terminal's escape timeout): keys it still had queued are done, and what
    // the monkey left half sent cannot join the next deliberate key (ESC then
    // F3 is Alt+F3).
    void settle(int quiet_ms = 120) {
        std::size_t seen = term_->output().size();
        for (int i = 0; i < 50; ++i) {
            term_->pump_for(quiet_ms);
            if (term_->output().size() == seen) return;
            seen = term_->output().size();
        }
    }

    // F3 and Yes from the main screen.
    void quit() {
        settle();
        term_->send_key("F3");
        ASSERT_TRUE(term_->wait_for_text("[ Yes ]")) << term_->screen_text();
        term_->type("Y");
        ASSERT_NO_FATAL_FAILURE(expect_terminal_as_before());
        EXPECT_EQ(exit_status(), 0);
    }

    // The same after a monkey run, where a rare state left behind may cost
    // the first attempt (shown, with the screen, for the record): the second
    // must end the program normally.
    void quit_after_monkey(const std::string& trail) {
        // A key of the monkey may have started a dialog that first beeps, in
        // silence here (two beeps: six timer ticks, about 330 ms without a
        // byte of output): the main screen counts only after a longer quiet.
        ASSERT_TRUE(back_to_main_screen(20000, silent_pause_ms)) << term_->screen_text();
        term_->send_key("F3");
        if (term_->wait_for_text("[ Yes ]", -1, 3000)) {
            term_->type("Y");
            if (term_->wait_for_exit(3000)) {
                ASSERT_NO_FATAL_FAILURE(expect_terminal_as_before());
                EXPECT_EQ(exit_status(), 0);
                return;
            }
        }
        std::printf("[ monkey   ] F3 and Y did not end the program at once:\n%s\n%s\n",
                    term_->screen_text().c_str(), trail.c_str());
        ASSERT_TRUE(back_to_main_screen()) << term_->screen_text();
        ASSERT_NO_FATAL_FAILURE(quit());
    }

  private:
    // Longer than the longest pause of the program without output.
    static constexpr int silent_pause_ms = 600;

    fs::path script() const { return home_ / "run.sh"; }

    std::string with_log_path(const char* variable) const {
        const char* inherited = std::getenv(variable);
        std::string options = inherited != nullptr ? inherited : "";
        if (!options.empty()) options += ':';
        return options + "log_path=" + (home_ / "sanitizer").string();
    }

    bool kitty_;
    fs::path home_;
    std::unique_ptr<e2e::pty_terminal> term_;
    int starts_ = 0;
};

} // namespace monkey
