/*
 * Checks the 130-byte settings record in both directions: written from the program state and read
 * back, and read from records built byte by byte. The state lives in globals, so the fixture
 * resets program, colours and radio before each test and sets two serial ports. A read fills the
 * program's colour table first; the active screen colours follow that table only when the scheme
 * is 0 and the display is not monochrome.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/settings_file.hpp"
#include "model/radio.hpp"
#include "platform/dos.hpp"
#include "platform/headless/headless_backend.hpp"
#include "state/program_state.hpp"
#include "text/temp_drive.hpp"
#include "ui/colours.hpp"

namespace {

class settings_test : public ::testing::Test {
  protected:
    void SetUp() override {
        core::program.reset();
        ui::colours.reset();
        model::radio.reset();
        platform::set_serial_port_count(2);
    }
    // The port count belongs to the platform layer and outlives the test, so it is put back for
    // whatever runs next.
    void TearDown() override { platform::set_serial_port_count(2); }

    // Clears the whole field before copying at most 29 characters. That guarantees a terminator
    // and leaves no old bytes behind it, which matters because the directories are later compared
    // as whole arrays.
    static void set(std::array<char, 30>& field, const char* text) {
        field.fill('\0');
        std::strncpy(field.data(), text, field.size() - 1);
    }

    platform::headless_backend screen;
    fixture::temp_drive drive;
};

TEST_F(settings_test, a_written_file_restores_colours_port_and_directories) {
    // Entries run from 0x21 to 0x2A, so an active colour shows which entry it came from: 0x26 is
    // entry 5.
    for (std::size_t i = 0; i < 10; ++i)
        core::program.colour_table[i] = static_cast<std::uint8_t>(0x21 + i);
    core::program.colour_scheme = 0;
    core::program.serial_port = 1;
    set(core::program.data_dir, "A:\\RADIOS\\DATA");
    set(core::program.program_dir, "A:\\VORTAN");
    set(core::program.sibling_dir, "C:\\TOOLS");
    core::program.in_wide_group = 1;
    // Exactly 16 characters are copied, without a terminator.
    std::memcpy(core::program.settings_identification.data(), "identification!!", 16);
    for (std::size_t i = 0; i < 8; ++i)
        model::radio.image[0xA7 + i] = static_cast<std::uint8_t>(0xB0 + i);

    core::write_settings();
    const std::vector<std::uint8_t> file = drive.read("WORK/VORTAN.BK");
    ASSERT_EQ(file.size(), 130u);
    EXPECT_EQ(file[10], 0);
    EXPECT_EQ(file[11], 1);
    // Three directories of 28 bytes follow byte 12, so the third starts at 12 + 2 * 28 = 68.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[68])), "C:\\TOOLS");
    EXPECT_EQ(file[96], 0);
    EXPECT_EQ(file[97], 1);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(file[98 + i], 0xB0 + i);
    EXPECT_EQ(file[106], 0);
    for (std::size_t i = 124; i < 130; ++i) EXPECT_EQ(file[i], 0);

    // The copy is taken before the reset, so the values compared below can only have come back
    // through the file.
    const core::program_state written = core::program;
    core::program.reset();
    core::read_settings();
    EXPECT_EQ(core::program.colour_table, written.colour_table);
    EXPECT_EQ(core::program.colour_scheme, 0);
    EXPECT_EQ(core::program.serial_port, 1);
    EXPECT_EQ(core::program.data_dir, written.data_dir);
    EXPECT_EQ(core::program.program_dir, written.program_dir);
    EXPECT_EQ(core::program.sibling_dir, written.sibling_dir);
    EXPECT_EQ(core::program.in_wide_group, 1);
    EXPECT_EQ(core::program.settings_identification, written.settings_identification);
    EXPECT_EQ(ui::colours.attr_screen, 0x21); // the user colours are active
    EXPECT_EQ(ui::colours.attr_warning, 0x26);
}

TEST_F(settings_test, a_short_file_is_ignored_and_a_missing_one_keeps_the_defaults) {
    // One byte short of a full record. Had any of it been used, 0x11 would show up in the scheme
    // or the table.
    std::vector<std::uint8_t> record(129, 0x11);
    drive.write("WORK/VORTAN.BK", record);
    core::program.in_wide_group = 1;
    core::read_settings();
    EXPECT_EQ(core::program.colour_scheme, 1);
    EXPECT_EQ(core::program.colour_table[0], 0);
    EXPECT_EQ(core::program.in_wide_group, 1);

    // Unlike the short file, a missing one does change something: the wide group flag goes back to
    // 0.
    std::filesystem::remove(drive.root / "WORK/VORTAN.BK");
    core::read_settings();
    EXPECT_EQ(core::program.in_wide_group, 0);
}

TEST_F(settings_test, directory_fields_are_cut_to_28_bytes_and_terminated) {
    // Without a cut at 28 bytes, each directory would run on into the next field of the record.
    std::vector<std::uint8_t> record(130, 'D'); // no NUL anywhere
    record[10] = 1;
    record[11] = 0;
    drive.write("WORK/VORTAN.BK", record);
    core::read_settings();
    for (const auto* field :
         {&core::program.data_dir, &core::program.program_dir, &core::program.sibling_dir}) {
        EXPECT_EQ(std::string(field->data()), std::string(28, 'D'));
        EXPECT_EQ((*field)[28], '\0');
        EXPECT_EQ((*field)[29], '\0');
    }
}

TEST_F(settings_test, colours_follow_the_display_and_the_scheme) {
    std::vector<std::uint8_t> record(130, 0);
    for (std::size_t i = 0; i < 10; ++i) record[i] = 0x4A;
    record[10] = 0; // the user's colours
    drive.write("WORK/VORTAN.BK", record);

    // A monochrome display overrides the scheme in the record: 0 is read but 1 is kept.
    core::program.mono_display = 1;
    core::read_settings();
    EXPECT_EQ(core::program.colour_scheme, 1);
    EXPECT_EQ(ui::colours.attr_screen, 0x0F); // plain

    // The reset also clears the monochrome flag, so the same file now brings its own colours.
    core::program.reset();
    core::read_settings();
    EXPECT_EQ(ui::colours.attr_screen, 0x4A);

    record[10] = 1;
    drive.write("WORK/VORTAN.BK", record);
    core::read_settings();
    EXPECT_EQ(ui::colours.attr_screen, 0x0F);
    EXPECT_EQ(core::program.colour_table[0], 0x4A); // the table is kept for the setup
}

TEST_F(settings_test, com2_without_a_second_serial_port_becomes_com1) {
    std::vector<std::uint8_t> record(130, 0);
    record[10] = 1;
    record[11] = 1;
    drive.write("WORK/VORTAN.BK", record);
    platform::set_serial_port_count(1);
    core::read_settings();
    EXPECT_EQ(core::program.serial_port, 0);
    // The file still holds port 1, so a second read with two ports gives COM2 again.
    platform::set_serial_port_count(2);
    core::read_settings();
    EXPECT_EQ(core::program.serial_port, 1);
}

} // namespace
