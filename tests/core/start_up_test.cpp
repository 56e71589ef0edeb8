/*
 * Follows the program from its command line to its exit. The first tests check switches and the
 * critical-error latch alone; the others start from a reset program on a temporary drive and
 * either call the start-up steps one by one or play a key script through a whole run. Those steps
 * build on each other: start_up sets folders and defaults, then the message table is allocated and
 * loaded, and only then is the first screen drawn or a kept session resumed. Results are read from
 * globals, video memory and files in WORK.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/command_line.hpp"
#include "core/critical_error.hpp"
#include "core/hook_installation.hpp"
#include "core/shut_down.hpp"
#include "core/start_up.hpp"
#include "core/text/messages.hpp"
#include "files/image_file.hpp"
#include "model/feedback.hpp"
#include "model/radio.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/video.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "support/unprivileged_user.hpp"
#include "text/language_fixture.hpp"
#include "text/temp_drive.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/window.hpp"

namespace {

TEST(command_line, switches_are_taken_from_the_first_three_arguments) {
    struct row {
        std::vector<const char*> argv;
        int memmap, step, scr;
    };
    const row rows[] = {
        {{"vortan", "MEMMAP", "x", "step"}, 1, 1, 0},
        {{"vortan", "a", "b", "c", "scr"}, 0, 0, 0}, // the fourth is not examined
        {{"vortan", "Scr"}, 0, 0, 1},
        {{"vortan"}, 0, 0, 0},
    };
    for (const row& r : rows) {
        // The switches start at 1 so that a row expecting 0 proves they are cleared, not just left
        // alone.
        core::program.switch_memmap = core::program.switch_step = core::program.switch_scr = 1;
        core::read_switches(static_cast<int>(r.argv.size()), r.argv.data());
        EXPECT_EQ(core::program.switch_memmap, r.memmap) << r.argv.size();
        EXPECT_EQ(core::program.switch_step, r.step);
        EXPECT_EQ(core::program.switch_scr, r.scr);
    }
}

TEST(critical_error_latch, keeps_the_first_error_by_kind) {
    struct row {
        int dos_code, latched;
    };
    // Code 0 latches as 1 and code 2 as 2, while 12 and 7 both become 3. No error latches as 0,
    // because 0 means that the latch is free.
    for (const row& r : {row{0, 1}, row{2, 2}, row{12, 3}, row{7, 3}}) {
        core::program.critical_error = 0;
        core::critical_error_handler(r.dos_code);
        EXPECT_EQ(core::program.critical_error, r.latched) << r.dos_code;
        // Code 0 would latch 1 if the latch were free, so the rows holding 2 or 3 show that the
        // first error stays.
        core::critical_error_handler(0);
        EXPECT_EQ(core::program.critical_error, r.latched); // never overwritten
    }
}

// The program with a generated language file in A:\VORTAN, working in A:\WORK.
class program_start : public ::testing::Test {
  protected:
    void SetUp() override {
        core::program.reset();
        std::filesystem::create_directories(drive.root / "VORTAN");
        drive.write("VORTAN/VORTAN.LNG", fixture::language_file().bytes());
    }
    // Messages, windows and the error handler are global and would otherwise carry over into the
    // next test.
    void TearDown() override {
        core::release_messages();
        ui::release_all_windows();
        core::restore_critical_error_handler();
    }
    // Brings the program to the point where screens can be drawn. The order matters: the message
    // buffer has to exist before the texts are loaded into it.
    void prepare() {
        core::start_up();
        ASSERT_EQ(core::allocate_messages(), 0);
        ASSERT_EQ(core::load_messages(1), 0);
    }

    // Row y of the video memory as text.
    static std::string screen_row(int y) {
        // Each cell takes two bytes, the character and then its attribute, so row 10 starts at
        // byte 10 * 80 * 2 = 1600.
        std::string row;
        for (int x = 0; x < 80; ++x)
            row += static_cast<char>(platform::video_memory()[(y * 80 + x) * 2]);
        return row;
    }

    platform::headless_backend screen;
    fixture::temp_drive drive;
    // Static because the error hook is a plain function pointer: the lambda assigned to it can
    // capture nothing, not even the fixture.
    static inline std::vector<std::string> box_rows;
};

TEST_F(program_start, start_up_sets_the_defaults) {
    core::start_up();
    EXPECT_STREQ(core::program.data_dir.data(), "A:\\VORTAN\\DATA");
    EXPECT_STREQ(core::program.program_dir.data(), "A:\\VORTAN");
    EXPECT_STREQ(core::program.sibling_dir.data(), "A:\\VORTAN");
    EXPECT_STREQ(core::program.data_file_name.data(), "VORTAN.DAT");
    EXPECT_STREQ(core::program.sibling_program_name.data(), "TRUVO.EXE");
    // The index starts at 0 and the file names at 1.
    EXPECT_STREQ(core::program.help_file_names[5].data(), "VORTAN_6.HLP");
    EXPECT_STREQ(core::program.startup_dir.data(), "A:\\WORK");
    EXPECT_EQ(core::program.colour_scheme, 1);
    // The stored table and the active colours differ on purpose: scheme 1 selects the plain set,
    // while the table waits for the user to switch to it.
    EXPECT_EQ(core::program.colour_table[0], 0x1F); // the built-in set, stored
    EXPECT_EQ(ui::colours.attr_screen, 0x0F);       // the plain set, active
    EXPECT_EQ(model::radio.image[0x1234], 0xFF);
    std::uint8_t start = 0, end = 0;
    platform::get_cursor_shape(start, end);
    EXPECT_EQ(start, 20); // hidden
    EXPECT_EQ(end, 0);
}

TEST_F(program_start, first_start_builds_the_default_image_and_draws_the_main_screen) {
    prepare();
    // A group other than 0 makes the reset by first_start visible.
    edit::edit_positions.current_group = 5;
    core::first_start();
    EXPECT_EQ(edit::edit_positions.current_group, 0);
    // start_up leaves the image filled with 0xFF, so any other value was put there by first_start.
    EXPECT_NE(model::radio.image[0xA7], 0xFF); // a model code is in place
    EXPECT_EQ(platform::video_memory()[1], ui::colours.attr_screen);
    EXPECT_EQ(core::program.clock_suppressed, 0);
}

TEST_F(program_start, resume_reads_and_deletes_the_state_file) {
    prepare();
    core::first_start();
    core::program.main_mode = 1;
    ASSERT_EQ(files::write_image_file(core::state_file_name, 3), 0);
    // Changed after the write, so the 1 found after resuming must come from the file.
    core::program.main_mode = 0;
    EXPECT_TRUE(core::resume());
    EXPECT_EQ(core::program.main_mode, 1);
    EXPECT_FALSE(drive.exists("WORK/VORTAN.TMP"));
}

TEST_F(program_start, an_unreadable_state_file_is_not_resumed) {
    prepare();
    drive.write("WORK/VORTAN.TMP", std::vector<std::uint8_t>(100, 0)); // truncated
    EXPECT_FALSE(core::resume());
    // The file is deleted even when it is refused, so the next start does not meet it again.
    EXPECT_FALSE(drive.exists("WORK/VORTAN.TMP"));
}

TEST_F(program_start, a_missing_language_file_ends_with_its_error_line) {
    std::filesystem::remove(drive.root / "VORTAN/VORTAN.LNG");
    const char* argv[] = {"vortan"};
    // This entry point uses the hooks as they stand, unlike a full run_program.
    const core::program_result result = core::run_with_installed_hooks(1, argv);
    EXPECT_EQ(result.fatal_line, "\nERROR: \"VORTAN.LNG\" \n");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(drive.read("WORK/VORTAN.BK").size(), 130u); // settings written as read
    EXPECT_EQ(platform::video_memory()[0], 0);            // screen cleared
    // The screen is left with the usual light grey on black attribute.
    EXPECT_EQ(platform::video_memory()[1], 0x07);
}

TEST_F(program_start, a_malformed_language_file_ends_the_same_way) {
    auto bytes = fixture::language_file().bytes();
    // Half a file exists and can be opened, so this reaches the failure by way of its contents.
    bytes.resize(bytes.size() / 2);
    drive.write("VORTAN/VORTAN.LNG", bytes);
    const char* argv[] = {"vortan"};
    EXPECT_EQ(core::run_with_installed_hooks(1, argv).fatal_line, "\nERROR: \"VORTAN.LNG\" \n");
}

TEST_F(program_start, a_whole_run_shows_the_title_and_quits_writing_the_settings) {
    // The shipped language file replaces the generated one because the script answers with Y. In
    // the generated texts the yes button starts with M.
    std::ifstream shipped(std::string(VORTAN_SOURCE_DIR) + "/data/VORTAN.LNG", std::ios::binary);
    drive.write("VORTAN/VORTAN.LNG",
                std::vector<std::uint8_t>{std::istreambuf_iterator<char>(shipped), {}});
    screen.type("Enter F3 Y"); // past the title, then yes to the exit question
    const char* argv[] = {"vortan", "memmap"};
    const core::program_result result = core::run_program(2, argv);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.fatal_line.empty());
    EXPECT_EQ(core::program.quit_requested, 1);
    EXPECT_EQ(core::program.switch_memmap, 1);
    EXPECT_EQ(drive.read("WORK/VORTAN.BK").size(), 130u);
    EXPECT_FALSE(core::message_table.buffer); // released
}

// A session kept in VORTAN.TMP is resumed rather than the data file named on
// the command line, and the run says so once the terminal is restored.
TEST_F(program_start, a_resumed_session_says_it_did_not_open_the_named_file) {
    std::ifstream shipped(std::string(VORTAN_SOURCE_DIR) + "/data/VORTAN.LNG", std::ios::binary);
    drive.write("VORTAN/VORTAN.LNG",
                std::vector<std::uint8_t>{std::istreambuf_iterator<char>(shipped), {}});
    prepare();
    core::first_start();
    ASSERT_EQ(files::write_image_file(core::state_file_name, 3), 0);
    // Data files go to data_dir, so this puts FLEET.DAT into WORK, next to the state file.
    std::strcpy(core::program.data_dir.data(), "A:\\WORK");
    ASSERT_EQ(files::write_image_file("FLEET.DAT", 0), 0);
    // run_program allocates its own messages, so those from prepare are released first.
    core::release_messages();
    const std::string named = (drive.root / "WORK/FLEET.DAT").string();

    screen.type("F3 Y"); // no title after a resume: straight to the exit question
    const char* argv[] = {"vortan", named.c_str()};
    const core::program_result resumed = core::run_program(2, argv);
    EXPECT_EQ(resumed.status, 0);
    EXPECT_EQ(resumed.notice_line, "vortan: not opening '" + named +
                                       "': the program resumed the session kept in VORTAN.TMP\n");
    EXPECT_FALSE(drive.exists("WORK/VORTAN.TMP"));

    // The resume deleted VORTAN.TMP, so the same arguments now lead through the title screen and
    // leave no notice.
    screen.type("Enter F3 Y"); // without a kept session nothing is said
    EXPECT_EQ(core::run_program(2, argv).notice_line, "");
}

// A start folder the user may not write: the settings file written at the
// end meets a write-protected disk, and the critical-error box shows its
// texts, at the normal end as after a start without a language file (whose
// box then reads in English).
TEST_F(program_start, the_critical_error_box_at_the_end_shows_its_texts) {
    struct end_case {
        bool language_file;
        const char* heading;
        const char* text;
        const char* closing;
    };
    // The generated language file names its texts by number, so M82 identifies the message used;
    // without a file the built-in English appears.
    const end_case cases[] = {
        {true, "M82", "M95", "M606"},
        {false, "ERROR", "Disk is write-protected.", "Press any key to continue."},
    };
    namespace fs = std::filesystem;
    // Other users may read and enter the folders but not write to them, so the language file still
    // loads while writing the settings fails.
    for (const fs::path& dir : {drive.root, drive.root / "WORK", drive.root / "VORTAN"})
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    // The case with a language file has to come first, because the second case removes the file
    // for good.
    for (const end_case& c : cases) {
        if (!c.language_file) fs::remove(drive.root / "VORTAN/VORTAN.LNG");
        // The outcome comes back as a number: 1 means the box rows were not captured, 2 to 4 name
        // the row whose text is wrong, and 0 is success.
        const int result = support::as_unprivileged_user([&] {
            core::install_hooks();
            // Set after install_hooks, which would overwrite it. The replacement shows the real
            // box and then copies its rows at once, before the end of the run clears the screen.
            model::feedback.critical_error = [](int code) {
                ui::critical_error_box(code);
                box_rows.assign({screen_row(10), screen_row(12), screen_row(15)});
            };
            // Past the title, then the exit question; its yes button reads M<n>.
            screen.type("Enter F3 M");
            const char* argv[] = {"vortan"};
            core::run_with_installed_hooks(1, argv);
            if (box_rows.size() != 3) return 1;
            if (box_rows[0].find(c.heading) == std::string::npos) return 2;
            if (box_rows[1].find(c.text) == std::string::npos) return 3;
            if (box_rows[2].find(c.closing) == std::string::npos) return 4;
            return 0;
        });
        EXPECT_EQ(result, 0) << "language file: " << c.language_file;
    }
}

} // namespace
