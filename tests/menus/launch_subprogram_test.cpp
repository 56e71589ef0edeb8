/*
 * Checks how a sibling program is started: the launcher looks for the executable, stores the
 * program's state in a file and then replaces the process. The headless platform reports the
 * replacement by an exception, which launch_function() turns into an exec record, so an empty
 * result means that control came back to the caller. The failing cases check that a launch stopped
 * early leaves no state file behind. The last cases follow the state through a failed start and
 * check what the launch does to the image and the screen.
 */
#include "launch_fixture.hpp"
#include "model/channel_codes.hpp"
#include "model/directory.hpp"

namespace {

namespace fs = std::filesystem;
using launch_test::launch;

// The name in installed is the spelling of the file on the host, which the started path must
// reproduce exactly.
struct program_case {
    int function;
    const char* installed;
};

class program_choice : public launch, public ::testing::WithParamInterface<program_case> {};

TEST_P(program_choice, starts_the_program_of_the_function_with_the_state_file) {
    const program_case& c = GetParam();
    install(c.installed);
    // Function 5 also requires the firmware program in the sibling directory. The fixture sets
    // that directory to A:\, the same place install() writes to.
    if (c.function == 5) install("truvo.exe");
    const auto started = launch_function(c.function);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(fs::path(started->host_path).filename(), c.installed);
    EXPECT_EQ(started->argv.size(), 1u); // no arguments
    EXPECT_FALSE(started->vortan_shell.empty());
    const auto state = state_file();
    // The size is asserted, not just expected, because the lines below index into the vector and a
    // short or missing file would put them out of range.
    ASSERT_EQ(state.size(), files::state_file_size);
    EXPECT_EQ(state[files::state_function_code_offset], c.function);
    EXPECT_EQ(state[51], 1); // subprogram_started
    EXPECT_EQ(state[52], 0); // the sibling byte
}

// Two programs are installed in upper and in lower case, so the search has to find a file whatever
// the case of its name, even on a host whose file names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(launch_programs, program_choice,
                         ::testing::Values(program_case{21, "KELDA.EXE"},
                                           program_case{6, "MOSSEL.EXE"},
                                           program_case{2, "mossel.exe"},
                                           program_case{5, "kelda.exe"}));

TEST_F(launch, function_5_needs_the_firmware_program_in_the_sibling_directory) {
    install("KELDA.EXE");
    // The key closes the error box. Without it the script would run out inside the box, and
    // launch_function() does not catch that exception, so the test would end there.
    screen.type("Enter");
    EXPECT_FALSE(launch_function(5).has_value());
    EXPECT_FALSE(exists(files::state_file_name));
    EXPECT_TRUE(screen.exec_calls().empty());
    EXPECT_EQ(beeps(), 2);
}

TEST_F(launch, a_missing_program_shows_the_file_not_found_box_naming_it) {
    for (const program_case& c : {program_case{6, "MOSSEL.EXE"}, program_case{21, "KELDA.EXE"}}) {
        ui::release_all_windows(); // the last run ended inside its key wait
        run_until_waiting([&] { launch_function(c.function); });
        EXPECT_TRUE(screen.screen_contains("File not found."));
        EXPECT_TRUE(screen.screen_contains(std::string("Program: ") + c.installed))
            << screen.screen_text();
        EXPECT_TRUE(screen.screen_contains("Insert Another Disk.")); // not on drive C
        EXPECT_TRUE(screen.screen_contains("Press any key."));
        EXPECT_FALSE(exists(files::state_file_name));
    }
}

TEST_F(launch, too_little_free_space_writes_nothing) {
    install("MOSSEL.EXE");
    // The variable replaces the real free space with a figure too small for the launch. TearDown()
    // removes it so that later tests are not affected.
    setenv("VORTAN_FREE_BYTES", "30000", 1);
    screen.type("Enter");
    EXPECT_FALSE(launch_function(6).has_value());
    EXPECT_FALSE(exists(files::state_file_name));
    EXPECT_EQ(core::program.subprogram_started, 0);
}

TEST_F(launch, the_drive_notice_is_shown_off_drive_c) {
    install("MOSSEL.EXE");
    launch_function(6);
    // Nothing waits between the notice and the start: it is in video memory.
    EXPECT_NE(live_cells(21, 10, 40).find("Now loading Program."), std::string::npos);
}

TEST_F(launch, a_state_file_that_cannot_be_written_stops_the_launch) {
    install("MOSSEL.EXE");
    // Mode 0555 takes away write permission on the directory, so the state file cannot be created
    // there. The superuser ignores such permission bits, hence the launch runs as an unprivileged
    // user.
    ASSERT_EQ(::chmod(root.c_str(), 0555), 0);
    screen.type("Enter Enter");
    const int result = launch_test::as_unprivileged_user([this] {
        // The different return values tell which check failed, as the outcome reaches the test as
        // a single number; 0 means that all four passed.
        if (launch_function(6).has_value()) return 1;
        if (!screen.exec_calls().empty()) return 2;
        if (core::program.subprogram_started != 0) return 3;
        if (!core::message_table.loaded) return 4; // nothing was released
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(exists(files::state_file_name));
}

TEST_F(launch, a_sibling_that_cannot_start_brings_the_program_back_on_its_state) {
    install("MOSSEL.EXE");
    screen.set_exec_result(platform::dos_error::access_denied);
    launch_function(6);
    // The first call is the sibling and the second is the program itself, started again after the
    // sibling was refused. Both fail here because the exec result set above applies to each.
    ASSERT_EQ(screen.exec_calls().size(), 2u);
    EXPECT_EQ(fs::path(screen.exec_calls()[0].host_path).filename(), "MOSSEL.EXE");
    EXPECT_EQ(screen.exec_calls()[1].host_path, platform::own_executable_path());
    EXPECT_TRUE(exists(files::state_file_name)); // the restart resumes from it
    // Here the restart failed too: the program ends and keeps the state file.
    EXPECT_EQ(core::program.quit_requested, 1);
    EXPECT_EQ(getenv(menus::failed_start_variable), nullptr);
}

TEST_F(launch, the_restarted_program_says_which_sibling_could_not_start) {
    install("MOSSEL.EXE");
    model::radio.image[model::frequency_table] = 0x42;
    launch_function(6);
    // The value is changed after the launch has stored 0x42, so finding 0x42 again below proves
    // that it came from the state file and was not simply left in memory.
    model::radio.image[model::frequency_table] = 0x24;
    setenv(menus::failed_start_variable, "MOSSEL.EXE", 1);
    screen.type("Enter");
    EXPECT_EQ(menus::read_state_file_after_handover(files::state_file_name), 0);
    EXPECT_EQ(model::radio.image[model::frequency_table], 0x42);
    EXPECT_EQ(getenv(menus::failed_start_variable), nullptr);
    EXPECT_EQ(beeps(), 2);
}

TEST_F(launch, channel_ids_are_cut_to_three_digits_in_id_mode_1) {
    install("MOSSEL.EXE");
    model::add_channel(0, 0);
    const std::uint8_t block = model::channel_block_of(0, 0);
    model::write_id_digits(block, "12345", 5);
    // Bits 2 and 3 hold the mode. Clearing both before setting bit 2 gives mode 1 whatever was
    // there and keeps the other bits: 0xFF becomes 0xF3 and then 0xF7.
    model::radio.image[model::id_mode_byte] =
        static_cast<std::uint8_t>((model::radio.image[model::id_mode_byte] & ~0x0C) | 0x04);
    launch_function(6);
    char digits[11];
    // The launch shortens the digits in the image itself, so 12345 reads back as 123 with a length
    // of 3.
    EXPECT_EQ(model::read_id_digits(block, digits), 3u);
    EXPECT_STREQ(digits, "123");
}

TEST_F(launch, no_drive_notice_on_drive_c) {
    platform::map_drive('C', root.string());
    // Drives are numbered from 0 for A, so 2 is C. It maps to the same host directory as A, which
    // leaves the current drive as the difference from the test that expects the notice.
    platform::set_current_drive(2);
    install("MOSSEL.EXE");
    ASSERT_TRUE(launch_function(6).has_value());
    EXPECT_EQ(live_cells(21, 10, 40).find("Now loading Program."), std::string::npos);
}

} // namespace
