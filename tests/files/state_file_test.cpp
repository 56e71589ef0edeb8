/*
 * Checks the state file, which write_image_file makes when given a function code other than 0 and
 * which carries the editing state along with the image. The tests fill the global state, write the
 * file and then either inspect its bytes or load them back, whole, cut short or altered. One table
 * of offsets, variables and values serves to fill the state, check the layout and check what was
 * restored, so the three cannot drift apart.
 */
#include <cstring>
#include <string>

#include "file_fixture.hpp"
#include "model/image_history.hpp"

namespace {

using files_fixture::file_test;
using files_fixture::record;

// Each one-byte field of the state file with the variable it carries.
struct single_byte_field {
    std::size_t offset;
    // Points at the live global, so an entry can set it before a save and read it after a load.
    std::uint8_t* variable;
    // Positions need values inside their tables, because a load turns others into 0 and the round
    // trip would fail.
    std::uint8_t value;
};

// Offset 50 is not in the table because its variable does not come back: fill_state sets
// runtime_option to 9, the file holds 9, yet it is 0 after a load.
std::vector<single_byte_field> single_byte_fields() {
    auto& p = core::program;
    auto& e = edit::edit_positions;
    auto& m = menus::menu_positions;
    auto& r = model::radio;
    return {
        {31, &p.switch_memmap, 1},
        {32, &p.switch_step, 1},
        {33, &p.switch_scr, 1},
        {34, &p.sibling_reserved_34, 0xA4},
        {35, &e.current_column, 3},
        {36, &e.cursor_line, 9},
        {37, &e.current_channel, 12},
        {38, &e.current_group, 4},
        {39, &p.main_mode, 1},
        {40, &m.current_menu, 5},
        {41, &m.remembered_item[0], 2},
        {42, &m.remembered_item[1], 3},
        {43, &m.remembered_item[2], 4},
        {44, &m.remembered_item[3], 5},
        {45, &m.remembered_item[4], 6},
        {46, &m.remembered_item[5], 7},
        {47, &p.in_wide_group, 1},
        {51, &p.subprogram_started, 1},
        {52, &p.sibling_byte_52, 0xB2},
        {53, &p.sibling_reserved_53, 0xB3},
        {54, &p.sibling_reserved_54, 0xB4},
        {55, &r.runtime_byte_55, 0xB5},
        {56, &e.header_field, 1},
        {57, &e.header_mode, 1},
    };
}

class state_file : public file_test {
  protected:
    void fill_state() {
        make_default_image(6);
        model::radio.image[0x3000] = 0x42;
        model::radio.multi_group_option = 1;
        model::radio.extension_block[5] = 'X';
        std::strcpy(model::radio.extension_code.data(), "12AB9");
        // The two blocks run in opposite directions, so swapping them would show. Entry 700 is 188
        // (700 - 512) in the group names and 67 (255 - 188) in the channel names.
        for (std::size_t i = 0; i < 1024; ++i) {
            model::radio.group_names[i] = static_cast<std::uint8_t>(i);
            model::radio.channel_names[i] = static_cast<std::uint8_t>(255 - i % 256);
        }
        std::strcpy(core::program.data_file_name.data(), "FIELD.DAT");
        for (std::size_t i = 0; i < 15; ++i)
            core::program.sibling_reserved_text[i] = static_cast<std::uint8_t>(0xC0 + i);
        for (const auto& f : single_byte_fields()) *f.variable = f.value;
        // Row 6 gives a mobile_family of 1, so this 0 is wrong on purpose: a load that took the
        // value over instead of working it out would be noticed. It must come after
        // make_default_image.
        model::radio.mobile_family = 0;
        model::radio.layout_mirror = 0;
        model::radio.runtime_option = 9;
    }
};

TEST_F(state_file, WrittenFileHasEveryFieldInPlace) {
    fill_state();
    ASSERT_EQ(files::write_image_file("A:\\VORTAN.TMP", 6), 0);
    const auto saved = read_host("VORTAN.TMP");
    // The size follows from the layout: 63 bytes of fields, two name blocks of 1024 up to 2111,
    // the image of 32768 up to 34879, one option byte, and 396 bytes from 34880 on, where the
    // extension block starts.
    ASSERT_EQ(saved.size(), 35276u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.data())), "FIELD.DAT");
    // FIELD.DAT takes 9 of the 15 bytes of the name field; the rest must be zero, and the reserved
    // text follows at 15.
    for (std::size_t i = 9; i < 15; ++i) EXPECT_EQ(saved[i], 0);
    for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(saved[15 + i], 0xC0 + i);
    EXPECT_EQ(saved[30], 6);
    for (const auto& f : single_byte_fields()) EXPECT_EQ(saved[f.offset], f.value) << f.offset;
    EXPECT_EQ(saved[48], 0);
    EXPECT_EQ(saved[50], 9);
    // The code is stored as five characters without a terminator, since the group names begin
    // right after it at 63.
    EXPECT_EQ(std::string(saved.begin() + 58, saved.begin() + 63), "12AB9");
    EXPECT_EQ(saved[63 + 700], model::radio.group_names[700]);
    EXPECT_EQ(saved[1087 + 700], model::radio.channel_names[700]);
    EXPECT_EQ(std::memcmp(&saved[2111], model::radio.image.data(), 32768), 0);
    EXPECT_EQ(saved[34879], 1);
    EXPECT_EQ(saved[34880 + 5], 'X');
    // The identification field is not filled for the state file, nor the name changed.
    EXPECT_EQ(model::radio.image[model::identification_field], 0xFF);
    EXPECT_STREQ(core::program.data_file_name.data(), "FIELD.DAT");
}

TEST_F(state_file, RoundTripRestoresTheWholeState) {
    fill_state();
    // These copies are the reference for the comparison after the load, since the resets below
    // wipe the originals.
    const auto image = model::radio.image;
    const auto group_names = model::radio.group_names;
    const auto channel_names = model::radio.channel_names;
    const auto sibling_text = core::program.sibling_reserved_text;
    ASSERT_EQ(files::write_image_file("A:\\VORTAN.TMP", 7), 0);

    // Everything is cleared between the save and the load, so a field that the load misses keeps
    // its reset value and fails below.
    model::radio.reset();
    core::program.reset();
    edit::edit_positions.reset();
    menus::menu_positions.reset();
    files::state_file.reset();
    ASSERT_EQ(files::read_image_file("A:\\VORTAN.TMP", true), 0);

    EXPECT_EQ(files::state_file.function_code, 7);
    EXPECT_STREQ(core::program.data_file_name.data(), "FIELD.DAT");
    EXPECT_EQ(core::program.sibling_reserved_text, sibling_text);
    for (const auto& f : single_byte_fields()) EXPECT_EQ(*f.variable, f.value) << f.offset;
    EXPECT_EQ(model::radio.image, image);
    EXPECT_EQ(model::radio.group_names, group_names);
    EXPECT_EQ(model::radio.channel_names, channel_names);
    EXPECT_STREQ(model::radio.extension_code.data(), "12AB9");
    EXPECT_EQ(model::radio.multi_group_option, 1);
    EXPECT_EQ(model::radio.extension_block[5], 'X');
    // Recomputed from the image rather than taken from the file.
    EXPECT_EQ(model::radio.mobile_family, 1);
    EXPECT_EQ(model::radio.eight_channel, 0);
    EXPECT_EQ(model::radio.runtime_option, 0);
    EXPECT_EQ(model::radio.layout_mirror, 0);
    EXPECT_EQ(ui::keyboard.command_code, 0);
    EXPECT_EQ(record.menu_rebuilds, 1);
}

TEST_F(state_file, IncompleteStateFileResumesNothing) {
    fill_state();
    ASSERT_EQ(files::write_image_file("A:\\VORTAN.TMP", 6), 0);
    auto bytes = read_host("VORTAN.TMP");
    // The cuts fall at telling places: an empty file, one that ends just before the function code
    // at 30, one that ends just before the image at 2111, and one that lacks its last byte.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{30}, std::size_t{2111}, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        write_host("VORTAN.TMP", {bytes.begin(), bytes.begin() + static_cast<long>(length)});
        // Reset again on each pass, so that what one length might have left behind cannot hide in
        // the next.
        model::radio.reset();
        core::program.reset();
        edit::edit_positions.reset();
        EXPECT_EQ(files::read_image_file("A:\\VORTAN.TMP", true), 2);
        // A reset image is 0xFF throughout, so another value would mean that part of the short
        // file was taken over before it was refused. ASSERT stops at the first such byte instead
        // of reporting thousands.
        for (std::uint8_t b : model::radio.image) ASSERT_EQ(b, 0xFF);
        EXPECT_EQ(core::program.data_file_name[0], 0);
        EXPECT_EQ(edit::edit_positions.cursor_line, 0);
        // The failure is told by the return code 2 alone; no error message is recorded.
        EXPECT_TRUE(record.error_messages.empty());
    }
}

TEST_F(state_file, PositionsOutsideTheTablesComeBackToZero) {
    fill_state();
    ASSERT_EQ(files::write_image_file("A:\\VORTAN.TMP", 6), 0);
    auto bytes = read_host("VORTAN.TMP");
    bytes[36] = 16;                     // cursor line
    bytes[37] = 128;                    // channel
    bytes[38] = 200;                    // group
    bytes[40] = 6;                      // menu
    std::memset(bytes.data(), 'N', 15); // a name without its terminator
    // The altered bytes are loaded straight from memory, without writing them to a file first. Bad
    // positions are no reason to refuse the load, which still returns 0.
    ASSERT_EQ(files::load_state_file_bytes(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(edit::edit_positions.cursor_line, 0);
    EXPECT_EQ(edit::edit_positions.current_channel, 0);
    EXPECT_EQ(edit::edit_positions.current_group, 0);
    EXPECT_EQ(menus::menu_positions.current_menu, 0);
    // All 15 bytes of the field were N, so the load has to end the name itself: 14 characters stay
    // and the last byte becomes the terminator.
    EXPECT_EQ(std::strlen(core::program.data_file_name.data()), 14u);
}

TEST_F(state_file, an_image_handed_back_begins_a_new_history_and_counts_as_unsaved) {
    fill_state();
    ASSERT_EQ(files::write_image_file("A:\\VORTAN.TMP", 6), 0);
    const auto bytes = read_host("VORTAN.TMP");
    model::history_restart();
    model::radio.image[0x3001] = 0x17; // an edit before the hand-over
    // Closes the edit as one step that could be undone.
    model::history_boundary();
    // Without a step to lose, the count of 0 after the load would prove nothing, so the test stops
    // here if there is none.
    ASSERT_EQ(model::history_undo_count(), 1u);

    ASSERT_EQ(files::load_state_file_bytes(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(model::history_undo_count(), 0u);
    // Asks for an undo as well as for the count, so an old step cannot be applied to the new
    // image.
    EXPECT_FALSE(model::history_undo()) << "the edit of the other image is gone";
    EXPECT_TRUE(model::image_unsaved()) << "no file holds what the sibling program made";
}

} // namespace
