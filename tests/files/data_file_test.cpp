/*
 * Saves, loads and deletes data files in a temporary directory that stands for drive A:, and
 * checks the bytes on disk, the result codes and the state left in memory. Most load tests build
 * an image in model::radio, turn it into file bytes, then reset or alter the memory before
 * loading, so that a matching value can only have come from the file. For reads and writes, 1 is a
 * critical error of the drive and 2 a file that could not be created, found or accepted. The
 * fixture resets the shared program state before each test and records the messages, questions and
 * hook calls that the tests count.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "file_fixture.hpp"
#include "files/data_file_format.hpp"
#include "model/directory.hpp"

namespace {

using files_fixture::file_test;
using files_fixture::record;

struct path_case {
    const char* directory;
    const char* name;
    const char* path;
};

TEST(build_file_path, AddsABackslashOnlyAfterMoreThanThreeCharacters) {
    // A root such as "A:\" has three characters and already ends in a backslash. "A:" gets none
    // either, which keeps the path relative to the current directory of the drive.
    const path_case cases[] = {
        {"A:\\", "X.DAT", "A:\\X.DAT"},
        {"A:\\VORTAN\\DATA", "X.DAT", "A:\\VORTAN\\DATA\\X.DAT"},
        {"A:", "X.DAT", "A:X.DAT"},
        {"C:\\DATA", "*", "C:\\DATA\\*"},
    };
    for (const auto& c : cases) {
        char out[64];
        files::build_file_path(c.directory, c.name, out, sizeof out);
        EXPECT_STREQ(out, c.path);
    }
    // The size counts the terminating zero: six bytes hold five characters, and the rest of the
    // path is cut off without overrunning the buffer.
    char small[6];
    files::build_file_path("A:\\VORTAN", "X.DAT", small, sizeof small);
    EXPECT_STREQ(small, "A:\\VO");
}

// A valid data file of the image in memory, as bytes.
std::vector<std::uint8_t> data_file_bytes() {
    // The bytes are a snapshot of model::radio, so a test must set up the image before this call
    // and may reset the memory after it.
    std::array<std::uint8_t, files::data_file_size> out{};
    files::build_data_file(out);
    return {out.begin(), out.end()};
}

TEST_F(file_test, SavedDataFileHasTheFixedLayout) {
    make_default_image(2);
    model::radio.multi_group_option = 1;
    model::radio.extension_block[0] = 'Q';
    ASSERT_EQ(files::write_image_file("LAYOUT.DAT", 0), 0);
    const auto saved = read_host("LAYOUT.DAT");
    // The parts add up as 6 tag bytes, 4 of 0xFF, 5 of version, 8 copied from the image and 27 of
    // 0xFF, which makes the 50 header bytes. The image of 32768 bytes ends at 32818, where the
    // option byte stands, and the extension block starts one byte later.
    ASSERT_EQ(saved.size(), 33215u);
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 6), "VORTAN");
    for (std::size_t i = 6; i < 10; ++i) EXPECT_EQ(saved[i], 0xFF);
    EXPECT_EQ(std::string(saved.begin() + 10, saved.begin() + 15), "V0100");
    // The comparison uses the image as it is after the save, because saving also updates the
    // identification field in memory.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(saved[15 + i], model::radio.image[0xA7 + i]);
    for (std::size_t i = 23; i < 50; ++i) EXPECT_EQ(saved[i], 0xFF) << i;
    EXPECT_EQ(std::memcmp(&saved[50], model::radio.image.data(), 32768), 0);
    EXPECT_EQ(saved[32818], 1);
    EXPECT_EQ(saved[32819], 'Q');
    EXPECT_EQ(std::string(core::program.data_file_name.data()), "LAYOUT.DAT");
}

// The save reports global_function_ran only when the file hotkey is active and the call did not
// come from the file menu; the other two cases end as escape.
struct command_case {
    std::uint8_t hotkey_active;
    std::uint8_t from_file_menu;
    std::int16_t command;
};

TEST_F(file_test, SaveLeavesTheCommandOfItsCaller) {
    const command_case cases[] = {
        {ui::hotkey::file_function, 0, ui::command::global_function_ran},
        {ui::hotkey::file_function, 1, ui::command::escape},
        {ui::hotkey::none, 0, ui::command::escape},
    };
    make_default_image(0);
    for (const auto& c : cases) {
        ui::hotkeys.hotkey_active = c.hotkey_active;
        // This has to be set again for each case, since every save clears the flag, as the last
        // check in the loop shows.
        files::image_files.save_from_file_menu = c.from_file_menu;
        ui::keyboard.command_code = ui::command::none;
        ASSERT_EQ(files::write_image_file("CMD.DAT", 0), 0);
        EXPECT_EQ(ui::keyboard.command_code, c.command);
        EXPECT_EQ(files::image_files.save_from_file_menu, 0);
    }
}

TEST_F(file_test, SaveToAMissingDriveReportsTheCriticalErrorAndKeepsTheImage) {
    make_default_image(0);
    const auto before = model::radio.image;
    // Drive Q: is not mapped, so the access raises a critical error. The save reports it once and
    // clears the latch, so that a later operation does not fail on an old error.
    std::strcpy(core::program.data_dir.data(), "Q:\\");
    EXPECT_EQ(files::write_image_file("X.DAT", 0), 1);
    EXPECT_EQ(record.critical_errors, std::vector<int>{2});
    EXPECT_EQ(core::program.critical_error, 0);
    EXPECT_EQ(model::radio.image, before);
}

TEST_F(file_test, SaveIntoAMissingDirectoryCannotCreateTheFile) {
    make_default_image(0);
    // The drive exists and only the directory is missing, so this is an ordinary failure to create
    // the file: result 2 instead of 1, and no critical error.
    std::strcpy(core::program.data_dir.data(), "A:\\NOWHERE");
    EXPECT_EQ(files::write_image_file("X.DAT", 0), 2);
    EXPECT_TRUE(record.critical_errors.empty());
}

TEST_F(file_test, SaveOverAnExistingFileReplacesIt) {
    write_host("OLD.DAT", std::vector<std::uint8_t>(100, 0x55));
    make_default_image(0);
    ASSERT_EQ(files::write_image_file("OLD.DAT", 0), 0);
    EXPECT_EQ(read_host("OLD.DAT").size(), files::data_file_size);
}

TEST_F(file_test, LoadRestoresImageOptionAndExtensionBlock) {
    make_default_image(10);
    model::radio.multi_group_option = 1;
    model::radio.image[0x4000] = 0x12;
    model::radio.image[model::wide_group_count_byte] = 0xFF;
    model::radio.extension_block[79] = '7';
    // The extension code is read from every second byte of the block: 71, 73, 75 and 77 hold A to
    // D, and 79 holds the '7' set above, which gives "ABCD7".
    for (std::size_t i = 0; i < 4; ++i) model::radio.extension_block[71 + 2 * i] = "ABCD"[i];
    ASSERT_EQ(files::write_image_file("LOAD.DAT", 0), 0);
    const auto saved_image = model::radio.image; // with the identification field of the save

    // Everything the load should restore is cleared first, and the command code gets an odd value,
    // so that the 0 expected later must come from the load.
    model::radio.reset();
    core::program.data_file_name.fill(0);
    ui::keyboard.command_code = 55;
    ASSERT_EQ(files::read_image_file("LOAD.DAT", false), 0);
    EXPECT_EQ(model::radio.image[0x4000], 0x12);
    EXPECT_EQ(model::radio.multi_group_option, 1);
    // A wide-group count of 0xFF becomes 1; everything else is as saved.
    EXPECT_EQ(model::radio.image[model::wide_group_count_byte], 1);
    // The count byte is the only difference allowed between the saved and the loaded image.
    auto expected = saved_image;
    expected[model::wide_group_count_byte] = 1;
    EXPECT_EQ(model::radio.image, expected);
    EXPECT_STREQ(model::radio.extension_code.data(), "ABCD7");
    EXPECT_STREQ(core::program.data_file_name.data(), "LOAD.DAT");
    EXPECT_EQ(ui::keyboard.command_code, 0);
    EXPECT_EQ(model::radio.mobile_family, 0); // row 10 is a portable
    EXPECT_EQ(model::radio.eight_channel, 0);
    EXPECT_EQ(model::radio.layout_mirror, 0); // bit 7 of 0x00AD is set
    EXPECT_EQ(record.menu_rebuilds, 1);
    EXPECT_EQ(record.tone_window_recomputes, 1);
}

TEST_F(file_test, ExtensionBlockWithFAt79GivesAnEmptyExtensionCode) {
    make_default_image(0);
    // The test relies on the default block having 'F' here; this stops it early if the default
    // ever changes.
    ASSERT_EQ(model::radio.extension_block[79], 'F');
    auto bytes = data_file_bytes();
    std::strcpy(model::radio.extension_code.data(), "XXXXX");
    ASSERT_EQ(files::load_data_file_bytes(bytes.data(), bytes.size(), "A.DAT"), 0);
    // All bytes of the code are checked, not just the first, so nothing of "XXXXX" may remain
    // behind the terminator.
    for (char c : model::radio.extension_code) EXPECT_EQ(c, 0);
}

TEST_F(file_test, LoadRecomputesTheTablePositions) {
    make_default_image(0); // an eight-channel model
    model::radio.multi_group_option = 0;
    auto bytes = data_file_bytes();
    // The bytes were taken before this change, so the file still describes an eight-channel model
    // while the memory does not. The positions below start away from 0 to show that the load
    // resets them.
    model::radio.eight_channel = 0; // as if a 128-channel image was in memory
    edit::edit_positions.current_group = 3;
    edit::edit_positions.cursor_line = 5;
    edit::edit_positions.current_channel = 5;
    ASSERT_EQ(files::load_data_file_bytes(bytes.data(), bytes.size(), "A.DAT"), 0);
    EXPECT_EQ(edit::edit_positions.current_group, 0);
    EXPECT_EQ(edit::edit_positions.cursor_line, 0);
    EXPECT_EQ(edit::edit_positions.current_channel, 0);
}

// Files the reader refuses: message 89, result 2, and nothing in memory changes.
struct refused_case {
    const char* what;
    std::size_t length; // bytes of the file kept
    std::size_t offset; // a byte changed ...
    // Because 0 at offset 0 means no change, the table cannot describe a file whose first byte is
    // set to zero.
    std::uint8_t value; // ... to this (offset 0 with value 0: none)
};

TEST_F(file_test, InvalidDataFilesChangeNothing) {
    // Offsets 16 and 20 lie in the eight header bytes copied from the image, so those two cases
    // damage the header while the image part stays good.
    const refused_case cases[] = {
        {"one byte short", 33214, 0, 0},
        {"header only", 50, 0, 0},
        {"shorter than the header", 20, 0, 0},
        {"empty", 0, 0, 0},
        {"destination code 0", 33215, 20, 0x04},
        {"unknown model code", 33215, 16, 'x'},
        {"another tag", 33215, 3, 'X'},
        {"tag without its 0xFF bytes", 33215, 8, 0x00},
        {"padded, but a bad header", 33280, 3, 'X'},
    };
    make_default_image(6);
    const auto good = data_file_bytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy stops at the end of the good file when the case is longer, and the resize fills
        // the rest: 33280 - 33215 = 65 bytes of 0x1A. For a shorter case the resize changes
        // nothing.
        std::vector<std::uint8_t> bytes(
            good.begin(), good.begin() + static_cast<long>(std::min(c.length, good.size())));
        bytes.resize(c.length, 0x1A); // a longer file: padding after a whole data file
        if (c.offset != 0 || c.value != 0) bytes[c.offset] = c.value;
        write_host("BAD.DAT", bytes);
        model::radio.reset();
        // A mark in otherwise reset memory: a load that copied the image before it had checked the
        // header would overwrite it.
        model::radio.image[0x1234] = 0x77;
        const auto before = model::radio;
        record.error_messages.clear();
        EXPECT_EQ(files::read_image_file("BAD.DAT", false), 2);
        EXPECT_EQ(record.error_messages, std::vector<int>{89});
        EXPECT_EQ(model::radio.image, before.image);
        EXPECT_EQ(model::radio.extension_block, before.extension_block);
        // The counter is not cleared between cases, so it proves that no case so far has rebuilt
        // the menus.
        EXPECT_EQ(record.menu_rebuilds, 0);
    }
}

// Transfer tools pad a file to whole 128-byte records with 0x1A, or a copy
// gains a byte: the first 33215 bytes load as the file, the rest is ignored,
// and the next save writes 33215 bytes again.
TEST_F(file_test, LongerDataFilesLoadFromTheirFirst33215Bytes) {
    // 33280 is 260 records of 128 bytes, and 33727 is the file plus 512 bytes.
    const std::pair<const char*, std::size_t> cases[] = {
        {"padded to 128-byte records", 33280}, {"one extra byte", 33216}, {"a sector more", 33727}};
    make_default_image(6);
    model::radio.image[0x2345] = 0x42;
    const auto good = data_file_bytes();
    const auto image = model::radio.image;
    for (const auto& [what, length] : cases) {
        SCOPED_TRACE(what);
        auto bytes = good;
        bytes.resize(length, 0x1A);
        write_host("LONG.DAT", bytes);
        model::radio.reset();
        record.error_messages.clear();
        EXPECT_EQ(files::read_image_file("LONG.DAT", false), 0);
        EXPECT_TRUE(record.error_messages.empty());
        EXPECT_EQ(model::radio.image, image);
        // Saving over the longer file must also shorten it; writing 33215 bytes in place would
        // leave the old padding at the end.
        ASSERT_EQ(files::write_image_file("LONG.DAT", 0), 0);
        EXPECT_EQ(read_host("LONG.DAT").size(), files::data_file_size);
    }
}

// The result is the same 2 as for a refused file, but message 89 is missing, so a caller that
// needs to tell the user has to do it itself.
TEST_F(file_test, MissingDataFileIsInvalidWithoutAMessage) {
    EXPECT_EQ(files::read_image_file("NONE.DAT", false), 2);
    EXPECT_TRUE(record.error_messages.empty());
    EXPECT_TRUE(record.critical_errors.empty());
}

TEST_F(file_test, ReadFromAMissingDriveReportsTheCriticalError) {
    std::strcpy(core::program.data_dir.data(), "Q:\\DATA");
    EXPECT_EQ(files::read_image_file("X.DAT", false), 1);
    EXPECT_EQ(record.critical_errors, std::vector<int>{2});
    EXPECT_EQ(core::program.critical_error, 0);
}

TEST_F(file_test, DeleteRemovesTheFileOrFails) {
    write_host("GONE.DAT", {1, 2, 3});
    EXPECT_EQ(files::delete_image_file("GONE.DAT", false), 0);
    EXPECT_FALSE(host_exists("GONE.DAT"));
    EXPECT_EQ(files::delete_image_file("GONE.DAT", false), 1);
    write_host("VORTAN.TMP", {1});
    // With true the name is taken as a full path; with false, as above, it is looked up in the
    // data directory.
    EXPECT_EQ(files::delete_image_file("A:\\VORTAN.TMP", true), 0);
    EXPECT_FALSE(host_exists("VORTAN.TMP"));
}

// --- Files of the second tag ------------------------------------------------------

class second_tag : public file_test {
  protected:
    // A complete file with the second tag, built in SetUp. Each test may change it before loading.
    std::vector<std::uint8_t> bytes;

    void SetUp() override {
        file_test::SetUp();
        make_default_image(3);
        // Channels (0, 0) with selector 01 and (0, 1) with selector 11.
        model::add_channel(0, 0);
        model::add_channel(0, 1);
        set_selector(0, 0, 1);
        set_selector(0, 1, 3);
        // A value that the conversion must replace: the accepted file is expected to have '1'
        // here.
        model::radio.image[model::five_tone_codes] = 'Z'; // the defaults rewrite it
        bytes = data_file_bytes();
        // Only the six tag letters change. The 0xFF bytes and the version after them stay as in an
        // ordinary file.
        std::memcpy(bytes.data(), "MERLOW", 6);
        model::radio.reset();
    }
    // The selector is the low two bits of byte 0x21 of the channel record, and the other six bits
    // are kept: 0x44 with selector 3 becomes 0x47. The value must be 0 to 3, or it would spill
    // into those bits.
    static void set_selector(std::uint8_t g, std::uint8_t ch, std::uint8_t selector) {
        auto& byte = model::radio.image[model::get_channel_record_offset(g, ch) + 0x21];
        byte = static_cast<std::uint8_t>((byte & ~3) | selector);
    }
    static std::uint8_t selector(std::uint8_t g, std::uint8_t ch) {
        return model::radio.image[model::get_channel_record_offset(g, ch) + 0x21] & 3;
    }
};

TEST_F(second_tag, AcceptedFileIsConverted) {
    record.answer = 1;
    ASSERT_EQ(files::load_data_file_bytes(bytes.data(), bytes.size(), "S.SDT"), 0);
    EXPECT_EQ(record.questions, std::vector<int>{90});
    // Selector 1 becomes 2, while 3 stays as it is.
    EXPECT_EQ(selector(0, 0), 2);
    EXPECT_EQ(selector(0, 1), 3);
    EXPECT_EQ(model::radio.image[model::model_code_field], 'r' + 0x20); // 'r' was already lower
    EXPECT_NE(model::radio.image[model::model_option_byte] & model::signalling_type_bit, 0);
    EXPECT_EQ(model::radio.image[model::five_tone_codes], '1');
}

TEST_F(second_tag, FamilyLetterBecomesLowerCase) {
    // The conversion adds 0x20 without looking at the case: 'R' is 0x52 and becomes 0x72, 'r'. The
    // test before this one shows the same step on a letter that was already lower case.
    bytes[files::data_image_offset + model::model_code_field] = 'R';
    ASSERT_EQ(files::load_data_file_bytes(bytes.data(), bytes.size(), "S.SDT"), 0);
    EXPECT_EQ(model::radio.image[model::model_code_field], 'r');
}

TEST_F(second_tag, RefusedFileChangesNothing) {
    struct refusal {
        std::int16_t command_after;
        int result;
    };
    // After a refusal the result depends on the command code the question leaves: 0 for escape,
    // otherwise 2. A result of 0 therefore does not prove that a file was loaded.
    for (const refusal r : {refusal{ui::command::none, 2}, refusal{ui::command::escape, 0}}) {
        record.answer = 0;
        record.command_after_question = r.command_after;
        const auto before = model::radio.image;
        EXPECT_EQ(files::load_data_file_bytes(bytes.data(), bytes.size(), "S.SDT"), r.result);
        EXPECT_EQ(model::radio.image, before);
    }
}

} // namespace
