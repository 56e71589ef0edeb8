// A session of the real program in a terminal for the bad-input tests: a
// scratch home whose drive A: holds the data directory, a first start past
// the title with one channel typed in, the reference save of that image, and
// the steps the tests share (the file menu, the directory prompt, the check
// that the image in memory is still the reference, the way out).
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/pty_terminal.hpp"

namespace bad_input {

namespace fs = std::filesystem;
using bytes = std::vector<std::uint8_t>;

constexpr std::size_t data_file_size = 33215;
// The DOS date and time of the save (identification field 0x5820 + 8 in the
// image, which starts at byte 50 of the file): the only bytes two saves of
// the same image may differ in.
constexpr std::size_t save_time_offset = 50 + 0x5820 + 8;
constexpr std::size_t save_time_size = 4;
constexpr uid_t nobody = 65534;

inline bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const fs::path& path, const bytes& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()),
              static_cast<std::streamsize>(content.size()));
}

inline bytes without_save_time(bytes file) {
    if (file.size() >= save_time_offset + save_time_size)
        std::fill_n(file.begin() + save_time_offset, save_time_size, std::uint8_t{0});
    return file;
}

class session {
  public:
    session() {
        char name[] = "/tmp/vortan-bad-input-XXXXXX";
        home_ = ::mkdtemp(name);
        fs::create_directories(data_directory());
    }
    ~session() {
        term_.reset();
        std::error_code ignored;
        fs::permissions(home_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto it = fs::recursive_directory_iterator(home_, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(home_, ignored);
    }
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    e2e::pty_terminal& term() { return *term_; }
    fs::path home() const { return home_; } // the folder the program starts in
    fs::path drive_a() const { return home_ / "data" / "vortan" / "A"; }
    fs::path data_directory() const { return drive_a() / "VORTAN" / "DATA"; }
    fs::path saved_file() const { return data_directory() / "VORTAN.DAT"; }
    const bytes& reference() const { return reference_; }

    // Starts the program as an unprivileged user (so that permissions hold
    // even when the tests run as root), leaves the title, types a channel and
    // saves the image as the reference.
    void start(std::vector<std::pair<std::string, std::string>> environment = {}) {
        term_ = std::make_unique<e2e::pty_terminal>();
        ASSERT_NO_FATAL_FAILURE(give_tree_to_nobody());
        e2e::launch_options options;
        options.program = VORTAN_PROGRAM_PATH;
        options.working_directory = home_.string();
        options.drop_root = true;
        options.environment = {{"TERM", "xterm-256color"},
                               {"HOME", home_.string()},
                               {"XDG_DATA_HOME", (home_ / "data").string()},
                               {"SHELL", "/bin/true"}};
        for (auto& setting : environment) options.environment.push_back(std::move(setting));
        ASSERT_TRUE(term_->start(options));
        ASSERT_TRUE(term_->wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE"))
            << term_->screen_text();
        term_->send_key("Enter");
        ASSERT_TRUE(term_->wait_for_text("FREQ (MHz)")) << term_->screen_text();
        term_->type("146.52");
        term_->send_key("Enter");
        ASSERT_TRUE(term_->wait_for_text("146.52000")) << term_->screen_text();
        ASSERT_NO_FATAL_FAILURE(save_with_save_key(saved_file()));
        reference_ = without_save_time(read_bytes(saved_file()));
    }

    // The save key and Yes; returns when the file has been replaced and the
    // main screen, titled with the file's name, shows again.
    void save_with_save_key(const fs::path& target, const char* title = "VORTAN.DAT") {
        struct stat before {};
        const bool existed = ::stat(target.c_str(), &before) == 0;
        term_->send_key("F4");
        ASSERT_TRUE(term_->wait_for_text("Save file")) << term_->screen_text();
        term_->type("Y");
        ASSERT_TRUE(term_->wait_until([&] {
            struct stat now {};
            return ::stat(target.c_str(), &now) == 0 && now.st_size == data_file_size &&
                   (!existed || now.st_ino != before.st_ino);
        })) << term_->screen_text();
        ASSERT_TRUE(term_->wait_until([&] { return on_main_screen(title); }))
            << term_->screen_text();
    }

    // The menu bar by the legacy lone-Alt gesture (Ctrl+Space), then the
    // file menu's item by its letter (O Open, W Write as, ...).
    void file_menu_item(const char* letter) {
        term_->send(std::string(1, '\0'));
        ASSERT_TRUE(term_->wait_until([&] { return row_has(2, "New"); })) << term_->screen_text();
        term_->type(letter);
    }

    // Open, the directory prompt answered with `directory` (empty: as offered).
    void open_directory(const std::string& directory = {}) {
        ASSERT_NO_FATAL_FAILURE(file_menu_item("O"));
        ASSERT_TRUE(term_->wait_for_text("Directory :")) << term_->screen_text();
        if (!directory.empty()) {
            // The directory field keeps its text under the first key: clear it.
            for (int i = 0; i < 30; ++i) term_->send_key("Del");
            term_->type(directory);
        }
        term_->send_key("Enter");
    }

    // Open of the first file listed in the data directory, answered Yes.
    void open_first_listed_file(const std::string& listed_name) {
        ASSERT_NO_FATAL_FAILURE(open_directory());
        ASSERT_TRUE(term_->wait_for_text("File List")) << term_->screen_text();
        ASSERT_TRUE(row_has(5, listed_name.c_str())) << term_->screen_text();
        term_->send_key("Enter");
        ASSERT_TRUE(term_->wait_for_text("Open file : " + listed_name)) << term_->screen_text();
        term_->type("Y");
    }

    bool row_has(int row, const char* text) const {
        return term_->row_text(row).find(text) != std::string::npos;
    }

    // The main table with the typed channel, no dialog and no menu open.
    bool on_main_screen(const char* title = "VORTAN.DAT") const {
        return row_has(2, "RM-510") && row_has(2, (std::string("File : ") + title).c_str()) &&
               term_->screen_contains("146.52000") && !term_->screen_contains("File List") &&
               !term_->screen_contains("Directory :") && !term_->screen_contains("ERROR") &&
               !term_->screen_contains("[ Yes ]");
    }

    // Esc until the main screen shows (each dialog closes with one).
    void back_to_main_screen() {
        for (int i = 0; i < 6 && !on_main_screen(); ++i) {
            term_->send_key("Esc");
            term_->wait_until([&] { return on_main_screen(); }, 700);
        }
        ASSERT_TRUE(on_main_screen()) << term_->screen_text();
    }

    // The image in memory is the reference: saved again, byte for byte the
    // same file (but for the time of the save).
    void expect_image_unchanged(const fs::path& target) {
        ASSERT_NO_FATAL_FAILURE(save_with_save_key(target));
        EXPECT_TRUE(without_save_time(read_bytes(target)) == reference_)
            << "the image in memory changed";
    }

    // F3 and Yes: the program ends normally and gives the terminal back.
    void quit() {
        term_->send_key("F3");
        ASSERT_TRUE(term_->wait_for_text("[ Yes ]")) << term_->screen_text();
        term_->type("Y");
        ASSERT_TRUE(term_->wait_for_exit()) << term_->screen_text();
        EXPECT_EQ(term_->exit_status(), 0);
        EXPECT_FALSE(term_->alternate_screen());
        EXPECT_FALSE(term_->pty_in_raw_mode());
    }

    // A file made after the start belongs to the program's user, as one the
    // program made itself would.
    void give_to_nobody(const fs::path& path) const {
        if (::geteuid() != 0) return;
        ASSERT_EQ(::lchown(path.c_str(), nobody, nobody), 0) << path;
    }

  private:
    void give_tree_to_nobody() {
        if (::geteuid() != 0) return;
        ASSERT_EQ(::chown(home_.c_str(), nobody, nobody), 0);
        for (const auto& entry : fs::recursive_directory_iterator(home_))
            ASSERT_EQ(::lchown(entry.path().c_str(), nobody, nobody), 0);
    }

    fs::path home_;
    std::unique_ptr<e2e::pty_terminal> term_;
    bytes reference_;
};

} // namespace bad_input
