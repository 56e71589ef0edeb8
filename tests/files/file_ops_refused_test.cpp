// Saves and deletions the folder cannot take: a read-only file, a folder
// under the file's name, a link that leads nowhere. Each shows its box, and
// the file system stays as it was.
#include <sys/stat.h>
#include <unistd.h>

#include "file_list_fixture.hpp"
#include "support/unprivileged_user.hpp"

namespace {

namespace fs = std::filesystem;
using file_screen::file_screen_test;
using support::as_unprivileged_user;

constexpr const char* read_only_text = "The file is read-only (access denied).";
constexpr const char* not_created_text = "The file cannot be created.";

std::string content_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// F4 (Yes) and Delete (Yes) on a read-only VORTAN.DAT in a writable folder,
// as a user who may not write it.
TEST_F(file_screen_test, a_read_only_file_is_neither_saved_over_nor_deleted) {
    std::ofstream(root / "VORTAN.DAT") << "old";
    ASSERT_EQ(::chmod((root / "VORTAN.DAT").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(root.c_str(), 0777), 0);
    const int result = as_unprivileged_user([this] {
        screen.type("Y Enter");
        if (files::confirm_and_run(files::run_kind::save) != 2) return 1;
        if (!screen.screen_contains(read_only_text)) return 2;
        std::strcpy(files::file_dialogs.selected_name.data(), "VORTAN.DAT");
        screen.type("Y Enter");
        if (files::confirm_and_run(files::run_kind::remove) != 1) return 3;
        if (!screen.screen_contains(read_only_text)) return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(content_of(root / "VORTAN.DAT"), "old");
    EXPECT_FALSE(exists("VORTAN.BAK"));
}

// Save as DIR where DIR.DAT is a folder: the box (the prompt then stays for
// another name); F4 on that name gives the same box instead of a silent return.
TEST_F(file_screen_test, a_folder_under_the_name_cannot_be_created) {
    fs::create_directories(root / "DIR.DAT");
    screen.text("DIR");
    screen.type("Enter Y");
    run_until_waiting([] { files::save_as_prompt(); });
    EXPECT_TRUE(screen.screen_contains(not_created_text));

    EXPECT_STREQ(core::program.data_file_name.data(), "VORTAN.DAT");
    EXPECT_STREQ(files::file_dialogs.selected_name.data(), "DIR.DAT");

    ui::release_all_windows();
    std::strcpy(core::program.data_file_name.data(), "DIR.DAT");
    screen.type("Y");
    run_until_waiting([] { files::confirm_and_run(files::run_kind::save); });
    EXPECT_TRUE(screen.screen_contains(not_created_text));
    EXPECT_TRUE(fs::is_directory(root / "DIR.DAT"));
}

TEST_F(file_screen_test, a_link_that_leads_nowhere_cannot_be_created) {
    ASSERT_EQ(::symlink("gone/REAL.DAT", (root / "VORTAN.DAT").c_str()), 0);
    screen.type("Y Enter");
    EXPECT_EQ(files::confirm_and_run(files::run_kind::save), 2);
    EXPECT_TRUE(screen.screen_contains(not_created_text));
    EXPECT_TRUE(fs::is_symlink(root / "VORTAN.DAT"));
    EXPECT_FALSE(fs::exists(root / "gone"));
}

} // namespace
