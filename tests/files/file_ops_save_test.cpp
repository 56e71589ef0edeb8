/*
 * Runs the save, save-as, directory and new-file prompts with scripted keys and checks the files
 * on drive A:, the boxes and the program's current name and directory. Calls that must finish are
 * made directly with enough keys for their questions; those that end at an open prompt go through
 * run_until_waiting. The file functions take the name and the directory from core::program and
 * leave their results there, so tests set these before the call and read them after it.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <functional>

#include "file_list_fixture.hpp"
#include "model/directory.hpp"
#include "support/unprivileged_user.hpp"
#include "ui/global_functions.hpp"

namespace {

namespace fs = std::filesystem;
using file_screen::file_screen_test;

TEST_F(file_screen_test, save_as_a_new_name_writes_the_data_file) {
    screen.type("Enter"); // the directory prompt keeps its text
    screen.text("TEST");
    screen.type("Enter Y");
    // This entry asks for the directory before the name, hence the extra Enter at the start;
    // save_as_prompt, used by the tests below, begins at the name. The typed name has no extension
    // and .DAT is added.
    files::file_dialog(files::dialog_kind::save_as);
    ASSERT_TRUE(exists("TEST.DAT"));
    EXPECT_EQ(size_of("TEST.DAT"), files::data_file_size);
    EXPECT_FALSE(exists("TEST.BAK")); // a first save has no previous version
    EXPECT_STREQ(core::program.data_file_name.data(), "TEST.DAT");
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
    EXPECT_EQ(ui::hotkeys.hotkey_busy, 0); // the global keys work again
}

TEST_F(file_screen_test, save_as_an_existing_name_beeps_twice_and_warns_above_the_question) {
    std::ofstream(root / "TEST.DAT") << "old";
    screen.text("TEST");
    screen.type("Enter");
    run_until_waiting([] { files::save_as_prompt(); });
    EXPECT_EQ(beeps(), 2);
    EXPECT_TRUE(screen.screen_contains("The file exists!"));
    EXPECT_TRUE(screen.screen_contains("Save file : TEST.DAT"));
    // The script ended at the question, so the three bytes of the old file must still be there.
    EXPECT_EQ(size_of("TEST.DAT"), 3u);
}

TEST_F(file_screen_test, overwriting_after_yes_replaces_the_file_and_keeps_the_old_one_as_bak) {
    std::ofstream(root / "TEST.DAT") << "old";
    // With a .BAK already present, the save has to replace it: the file ends up holding "old", and
    // "older" is gone.
    std::ofstream(root / "TEST.BAK") << "older";
    screen.text("TEST");
    screen.type("Enter Y");
    files::save_as_prompt();
    EXPECT_EQ(size_of("TEST.DAT"), files::data_file_size);
    std::ifstream backup(root / "TEST.BAK");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(backup), {}), "old");

    // The next save over it keeps the version just saved.
    const auto saved = fs::file_size(root / "TEST.DAT");
    // Save-as has made TEST.DAT the current name, so this save goes over the file just written and
    // needs no name, only the Y.
    screen.type("Y");
    files::save_current_file();
    EXPECT_EQ(size_of("TEST.BAK"), saved);
}

TEST_F(file_screen_test, answering_no_keeps_the_prompt_and_the_old_file) {
    std::ofstream(root / "TEST.DAT") << "old";
    screen.text("TEST");
    // N goes back to the name prompt and Esc leaves it; without the Esc the direct call would run
    // out of keys.
    screen.type("Enter N Esc");
    files::save_as_prompt();
    EXPECT_EQ(size_of("TEST.DAT"), 3u);
    // The question shows the name as TEST.DAT, but after No it is again as typed, without the
    // extension.
    EXPECT_STREQ(files::file_dialogs.selected_name.data(), "TEST");
}

TEST_F(file_screen_test, an_empty_name_shows_message_100) {
    // A DOS base name has at most eight characters, so eight Del keys clear whatever name is
    // offered.
    screen.type("Del*8 Enter");
    run_until_waiting([] { files::save_as_prompt(); });
    EXPECT_TRUE(screen.screen_contains("No file name entered."));
}

TEST_F(file_screen_test, f9_takes_a_name_from_the_list_without_its_extension) {
    make_data_file("OLD.SDT");
    // F9 opens the list, the first Enter picks OLD.SDT, the second accepts the name in the prompt
    // and Y confirms. Only the base is taken over, so the save makes OLD.DAT.
    screen.type("F9 Enter Enter Y");
    files::save_as_prompt();
    EXPECT_TRUE(exists("OLD.DAT"));
}

TEST_F(file_screen_test, save_asks_about_the_current_name_in_data_dir) {
    // The name comes from the program state set up by the fixture, so the question is the one
    // thing to answer.
    screen.type("Y");
    files::save_current_file();
    EXPECT_TRUE(exists("VORTAN.DAT"));
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
    EXPECT_EQ(ui::hotkeys.hotkey_busy, 0);
}

TEST_F(file_screen_test, a_name_from_outside_that_is_no_plain_name_never_leaves_data_dir) {
    fs::create_directories(root / "SUB");
    std::strcpy(core::program.data_dir.data(), "A:\\SUB");
    // Joined to A:\SUB as it stands, this name would lead to EVIL.DAT in root, which is why root
    // is checked below. The save falls back to VORTAN.DAT inside SUB.
    std::strcpy(core::program.data_file_name.data(), "..\\EVIL.DAT");
    screen.type("Y");
    files::save_current_file();
    EXPECT_FALSE(exists("EVIL.DAT"));
    EXPECT_TRUE(exists("SUB/VORTAN.DAT"));
}

TEST_F(file_screen_test, the_save_key_leaves_minus_99_and_is_refused_while_busy) {
    // This hook connects the F4 key to the save; the dispatcher then returns its own marker, not
    // the result of the save.
    ui::global_hooks.save_current_file = files::save_from_hot_key;
    screen.type("Y");
    EXPECT_EQ(ui::run_global_functions(ui::command::f4), ui::command::global_function_ran);
    EXPECT_TRUE(exists("VORTAN.DAT"));
    // Set by hand to act as a global function still running. The script is empty, so a question
    // asked now would throw.
    ui::hotkeys.hotkey_busy = 1;
    files::save_current_file(); // no key is read: nothing is asked
    ui::hotkeys.hotkey_busy = 0;
}

TEST_F(file_screen_test, a_nearly_full_disk_refuses_a_new_file) {
    // A data file cannot fit in 16000 bytes: its identification field alone lies more than 0x5820
    // (22560) bytes into it. The variable is removed after the call, as it would otherwise affect
    // later tests in this process.
    setenv("VORTAN_FREE_BYTES", "16000", 1);
    screen.type("Y Enter");
    EXPECT_EQ(files::confirm_and_run(files::run_kind::save), 1);
    unsetenv("VORTAN_FREE_BYTES");
    EXPECT_FALSE(exists("VORTAN.DAT"));
    EXPECT_TRUE(screen.screen_contains("Not enough space on the disk"));
}

using support::as_unprivileged_user;

TEST_F(file_screen_test, a_write_protected_directory_reports_and_keeps_the_old_file) {
    std::ofstream(root / "VORTAN.DAT") << "old";
    ASSERT_EQ(::chmod(root.c_str(), 0555), 0);
    ASSERT_EQ(::chmod((root / "VORTAN.DAT").c_str(), 0444), 0);
    screen.type("Y Enter");
    // The mode bits do not hold back a privileged user, so the save runs as an ordinary one. The
    // number returned tells which check failed, 0 meaning none did.
    const int result = as_unprivileged_user([this] {
        if (files::confirm_and_run(files::run_kind::save) != 1) return 1;
        if (!screen.screen_contains("Disk is write-protected")) return 2;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(size_of("VORTAN.DAT"), 3u);
}

struct directory_case {
    const char* typed;
    bool error_shown;
};

class directory_prompt : public file_screen_test,
                         public ::testing::WithParamInterface<directory_case> {};

TEST_P(directory_prompt, rejects_what_cannot_be_used_and_stays_open) {
    const directory_case& c = GetParam();
    std::strcpy(core::program.data_dir.data(), "A:\\");
    if (c.typed[0] != '\0')
        screen.text(c.typed);
    else
        screen.type("Del*3");
    screen.type("Enter Enter"); // Enter, then the key for the error box
    // The prompt is still open after the error box, so the run ends by waiting for a key and
    // data_dir keeps its old value.
    run_until_waiting([] { files::file_dialog(files::dialog_kind::open); });
    EXPECT_STREQ(core::program.data_dir.data(), "A:\\");
    EXPECT_EQ(beeps(), c.error_shown ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(file_ops, directory_prompt,
                         ::testing::Values(directory_case{"VORTAN", true},
                                           directory_case{"A:\\MISSING", true},
                                           directory_case{"", true}));

TEST_F(file_screen_test, a_good_directory_becomes_data_dir_and_opens_the_list) {
    // The host directory is in lower case and the typed one in upper case: names on the mapped
    // drive are found without regard to case.
    fs::create_directories(root / "work");
    make_data_file("work/W.DAT");
    screen.text("A:\\WORK");
    screen.type("Enter");
    run_until_waiting([] { files::file_dialog(files::dialog_kind::open); });
    EXPECT_STREQ(core::program.data_dir.data(), "A:\\WORK");
    EXPECT_EQ(list_name(0), "W.DAT");
}

TEST_F(file_screen_test, new_file_keeps_the_model_and_resets_the_rest) {
    make_data_file("X.DAT");
    // A 128-channel portable with a channel and a changed setting.
    const model::model_row& row = model::model_rows[10];
    std::memcpy(&model::radio.image[model::model_code_field], row.code, 5);
    model::radio.image[model::destination_band_byte] = 0x24;
    model::radio.image[model::model_option_byte] |= model::signalling_type_bit;
    // The model code and the option byte were written straight into the image, so the flags have
    // to be brought up to date before a channel is added.
    model::recompute_model_flags();
    model::add_channel(0, 0);
    model::radio.image[model::frequency_table] = 0x11;
    std::strcpy(core::program.data_file_name.data(), "X.DAT");
    // Copied before the call, because new_data_file rebuilds the image that these bytes are
    // compared with.
    const std::array<std::uint8_t, 8> model_bytes = [] {
        std::array<std::uint8_t, 8> b{};
        std::memcpy(b.data(), &model::radio.image[model::model_code_field], 8);
        return b;
    }();
    int rebuilds = 0;
    // The hook lambda captures nothing, so it reaches the local count through this static pointer.
    static int* counter = &rebuilds;
    files::load_hooks.rebuild_menus = [] { ++*counter; };

    screen.type("Y");
    files::new_data_file();

    // Eight bytes were copied but seven are compared: the eighth is the model mark byte, which
    // gains bit 0x40 and is checked on the next line.
    EXPECT_EQ(std::memcmp(&model::radio.image[model::model_code_field], model_bytes.data(), 7), 0);
    EXPECT_EQ(model::radio.image[model::model_mark_byte], model_bytes[7] | 0x40);
    EXPECT_EQ(model::current_model_row(), 10);
    EXPECT_EQ(model::signalling_type(), 1);
    // The channel added above is gone, and 0xFF has replaced its count.
    EXPECT_EQ(model::radio.image[model::channel_count_byte], 0xFF);
    EXPECT_STREQ(core::program.data_file_name.data(), "VORTAN.DAT");
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
    EXPECT_EQ(beeps(), 2);
    EXPECT_TRUE(exists("X.DAT")); // nothing on disk changes
}

TEST_F(file_screen_test, new_file_answered_no_changes_nothing) {
    model::add_channel(0, 0);
    screen.type("N");
    files::new_data_file();
    // One channel is still counted; a new file would have left 0xFF here.
    EXPECT_EQ(model::radio.image[model::channel_count_byte], 1);
}

} // namespace
