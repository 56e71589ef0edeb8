// Overwriting bytes: hexadecimal digits build the value, Enter writes it, any
// move leaves the byte as it was; the record views and their limits.
#include <cstdio>
#include <string>

#include "edit/edit_actions.hpp"
#include "edit/main_screen.hpp"
#include "memory_map_fixture.hpp"
#include "model/default_image.hpp"
#include "model/directory.hpp"
#include "model/model_table.hpp"
#include "state/edit_state.hpp"

namespace memmap_test {
namespace {

// An empty or short script runs out while the view is open, so run_full closes the windows but
// leaves the last drawn page to be checked. The typed 1 shows as 01 in the input colour while the
// image still holds 00.
TEST_F(memory_map, digits_shift_into_the_shown_value_until_enter_writes_it) {
    model::radio.image[0] = 0x00;
    run_full("1");
    EXPECT_EQ(value_at(0, bottom_dump_row), "01");
    EXPECT_EQ(value_attr(0, bottom_dump_row), input_colour);
    EXPECT_EQ(model::radio.image[0], 0x00);

    // Each run opens the view afresh from the image, so the lone 1 of the run before is gone: 00
    // becomes 01, then 1A.
    run_full("1 A");
    EXPECT_EQ(value_at(0, bottom_dump_row), "1A");
    EXPECT_EQ(model::radio.image[0], 0x00);

    // Enter stores the value and steps right, which is why byte 0 is back in the dialog colour and
    // the cursor reads 0001.
    run_full("1 A Enter");
    EXPECT_EQ(model::radio.image[0], 0x1A);
    EXPECT_EQ(value_at(0, bottom_dump_row), "1A");
    EXPECT_EQ(value_attr(0, bottom_dump_row), dialog_colour);
    EXPECT_EQ(cursor_address(), "[0001]");
}

// The value keeps two digits: of F 0 0 D, the F and the first 0 are shifted out and 0D remains for
// address 3.
TEST_F(memory_map, only_the_last_two_digits_count) {
    run_full("Right*3 F 0 0 D Enter");
    EXPECT_EQ(model::radio.image[3], 0x0D);
}

// Letters are queued with text(), which can't be mixed into one run_full script, so the view is
// called directly. The closing Esc makes it return normally instead of running out of keys. Each
// Enter steps right, so the three values land in bytes 0 to 2.
TEST_F(memory_map, every_hexadecimal_letter_and_lower_case_are_taken) {
    run_full("Up");
    screen.clear_script();
    screen.text("bc");
    screen.type("Enter");
    screen.text("de");
    screen.type("Enter");
    screen.text("F9");
    screen.type("Enter Esc");
    memmap::show_memory_map();
    EXPECT_EQ(model::radio.image[0x00], 0xBC);
    EXPECT_EQ(model::radio.image[0x01], 0xDE);
    EXPECT_EQ(model::radio.image[0x02], 0xF9);
}

// The help topic must be set before the view starts reading keys; SetUp resets the program state,
// so it does not carry over to the next test.
TEST_F(memory_map, lower_case_letters_count_where_the_key_reader_keeps_them) {
    core::program.help_topic = ui::lower_case_topic_1;
    screen.text("ab");
    screen.type("Enter Esc");
    memmap::show_memory_map();
    EXPECT_EQ(model::radio.image[0], 0xAB);
}

// None of the keys between 4 and 2 may move the cursor or drop the pending digit, otherwise the 2
// would not complete 42 in byte 0.
TEST_F(memory_map, other_keys_leave_the_typed_value_alone) {
    run_full("4 G Space Tab F2 Z 2 Enter");
    EXPECT_EQ(model::radio.image[0], 0x42);
}

class moves_after_digits : public memory_map, public ::testing::WithParamInterface<const char*> {};

// Up Right puts the cursor on 0011, which holds 11 from the fixture. The pending 77 would show up
// there if the move under test stored it.
TEST_P(moves_after_digits, leave_the_byte_unchanged) {
    const std::string script = std::string("Up Right 7 7 ") + GetParam();
    EXPECT_EQ(run_full(script), ui::command::none) << "the view is still open";
    EXPECT_EQ(model::radio.image[0x11], 0x11);
}

INSTANTIATE_TEST_SUITE_P(memmap, moves_after_digits,
                         ::testing::Values("Right", "Left", "Up", "Down", "PgUp", "PgDn", "Home",
                                           "End"));

// The result escape, unlike none, proves that the view closed by itself with 55 still pending.
TEST_F(memory_map, esc_after_digits_writes_nothing) {
    EXPECT_EQ(run_full("5 5 Esc"), ui::command::escape);
    EXPECT_EQ(model::radio.image[0], 0x00);
}

// Byte 7FFF starts as FF, so 01 can only come from the write. Enter has no next byte to step to
// and the cursor stays.
TEST_F(memory_map, the_last_byte_of_the_image_can_be_written) {
    run_full("End 0 1 Enter");
    EXPECT_EQ(model::radio.image[0x7FFF], 0x01);
    EXPECT_EQ(cursor_address(), "[7FFF]");
}

// --- Record views ----------------------------------------------------------------

constexpr std::uint16_t channel_record = 0x2030;
// Both record offsets are multiples of 16, so a record starts in column 0 and its rows match the
// row labels.
constexpr std::uint16_t group_record = 0x1010;

// Three rows cover 48 bytes, 2030 to 205F, with the lowest address on screen row 8 and the highest
// row on 6.
TEST_F(memory_map, channel_record_view_shows_three_rows_bottom_up) {
    run_record(channel_record, memmap::channel_record_rows, "");
    EXPECT_NE(screen.row_text(2).find("Channel Data Memory Map"), std::string::npos);
    EXPECT_EQ(cells(11, 8, 54), "203_ \xB3 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F");
    EXPECT_EQ(cells(11, 7, 9), "204_ \xB3 40");
    EXPECT_EQ(cells(11, 6, 54), "205_ \xB3 50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F");
    EXPECT_EQ(cursor_address(), "[2030]");
    EXPECT_EQ(value_attr(0, 8), input_colour);
    EXPECT_EQ(screen.character(9, 9), 0xC8); // bottom frame under the third row
    EXPECT_EQ(screen.character(67, 6), ' '); // no scroll markers
}

TEST_F(memory_map, group_record_view_is_one_row) {
    run_record(group_record, memmap::group_record_rows, "Right*2");
    EXPECT_NE(screen.row_text(2).find("Group Data Memory Map"), std::string::npos);
    EXPECT_EQ(cells(11, 6, 9), "101_ \xB3 10");
    EXPECT_EQ(screen.character(9, 7), 0xC8);
    EXPECT_EQ(cursor_address(), "[1012]");
    EXPECT_EQ(value_attr(2, 6), input_colour);
}

// The row count also picks the record: 1 means the group record, any other value the channel
// record.
struct record_case {
    const char* name;
    int rows;
    const char* script;
    const char* address;
};

class record_moves : public memory_map, public ::testing::WithParamInterface<record_case> {};

TEST_P(record_moves, stay_inside_the_record) {
    const std::uint16_t offset = GetParam().rows == 1 ? group_record : channel_record;
    run_record(offset, GetParam().rows, GetParam().script);
    EXPECT_EQ(cursor_address(), GetParam().address);
}

// Up goes to higher addresses, as in the full view. For channel_end_then_down, End goes to the
// last byte, 2030 + 2F = 205F, and Down takes off 10h, giving 204F. Moves that would leave the
// record keep the cursor where it is.
INSTANTIATE_TEST_SUITE_P(
    memmap, record_moves,
    ::testing::Values(record_case{"group_end", 1, "End", "[101F]"},
                      record_case{"group_right_at_the_end", 1, "End Right Enter", "[101F]"},
                      record_case{"group_up_does_nothing", 1, "Up", "[1010]"},
                      record_case{"channel_up_twice", 3, "Up Up", "[2050]"},
                      record_case{"channel_up_on_the_top_row", 3, "Right Up*3", "[2051]"},
                      record_case{"channel_down_on_the_bottom_row", 3, "Right Down", "[2031]"},
                      record_case{"channel_end_then_down", 3, "End Down", "[204F]"},
                      record_case{"channel_left_at_zero", 3, "Left", "[2030]"},
                      record_case{"channel_paging_does_nothing", 3, "Up PgUp PgDn", "[2040]"},
                      record_case{"channel_home", 3, "End Home", "[2030]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two rows up and one column right is 2030 + 21h = 2051. The byte after it must still hold its
// fixture value 52, so that the write touches one byte only.
TEST_F(memory_map, a_record_byte_is_written_where_the_cursor_stands) {
    EXPECT_EQ(run_record(channel_record, 3, "Up Up Right 0 C Enter Esc"), ui::command::escape);
    EXPECT_EQ(model::radio.image[channel_record + 0x21], 0x0C);
    EXPECT_EQ(model::radio.image[channel_record + 0x22], (channel_record + 0x22) & 0xFF);
}

// Position (9, 1) would hold the frame corner; 0 there means the old screen is back, and no window
// may keep a saved background.
TEST_F(memory_map, a_record_view_leaves_with_alt_and_restores_the_screen) {
    EXPECT_EQ(run_record(group_record, 1, "Alt"), ui::command::alt_alone);
    EXPECT_EQ(video_char(9, 1), 0);
    for (int w = 0; w < ui::window_count; ++w) EXPECT_FALSE(ui::window_holds_snapshot(w)) << w;
}

// Three rows from 7FF0 would end at 801F, beyond the last byte 7FFF. The script is empty, so a
// view that did open would give none instead of escape.
TEST_F(memory_map, a_record_reaching_past_the_image_is_not_shown) {
    EXPECT_EQ(run_record(0x7FF0, 3, ""), ui::command::escape);
    EXPECT_EQ(video_char(9, 1), 0);
}

struct main_screen_case {
    const char* name;
    int command;
    bool channel;
};

class main_screen_keys : public memory_map,
                         public ::testing::WithParamInterface<main_screen_case> {};

// F11 and F12 of the main edit screen open the record views once installed.
TEST_P(main_screen_keys, open_the_record_of_the_current_group_or_channel) {
    // The fixture's address pattern is replaced by a default image with one channel added, so that
    // group 0 and its channel 0 have records to show.
    model::radio.reset();
    model::build_default_image(true);
    model::recompute_model_flags();
    ASSERT_EQ(model::add_channel(0, 0), 0);
    edit::edit_positions.reset();
    // SetUp does not reset the edit hooks, so they are saved here and put back at the end for the
    // tests that follow.
    const edit::edit_action_hooks saved = edit::edit_actions;
    edit::edit_actions.show_record_map = memmap::show_record_map;
    core::program.switch_memmap = 1;
    // The key is queued first because the view reads its keys inside the dispatch call, which
    // returns once the view has closed.
    screen.type("Esc");
    edit::dispatch_table_command(GetParam().command);
    const std::uint16_t offset = GetParam().channel ? model::get_channel_record_offset(0, 0)
                                                    : model::get_group_record_offset(0);
    ASSERT_NE(offset, 0);
    char address[8];
    std::snprintf(address, sizeof address, "[%04X]", offset);
    // The view is closed by now, but the backend still holds the page from its last wait for a
    // key.
    EXPECT_EQ(cursor_address(), address);
    EXPECT_NE(screen.row_text(2).find(GetParam().channel ? "Channel Data Memory Map"
                                                         : "Group Data Memory Map"),
              std::string::npos);
    EXPECT_EQ(screen.pending_events(), 0u) << "Esc closed the view";
    edit::edit_actions = saved;
}

INSTANTIATE_TEST_SUITE_P(memmap, main_screen_keys,
                         ::testing::Values(main_screen_case{"f11_group", ui::command::f11, false},
                                           main_screen_case{"f12_channel", ui::command::f12, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace memmap_test
