// The serial-port setup: the choice and its keys, and the machine with a
// single serial port.
#include <string>

#include "setup_fixture.hpp"

namespace setup_test {
namespace {

// One row of the key table. Ports count from zero, so 0 is COM1 and 1 is COM2. The script runs
// after the Enter that opens the item, and the name becomes part of the test name, so it must be
// unique and hold only letters, digits and underscores.
struct port_case {
    const char* name;
    int start_port;
    const char* script;
    int port;
    bool bar_closed; // a stored choice closes the menu bar
};

class serial_port_keys : public setup, public ::testing::WithParamInterface<port_case> {};

TEST_P(serial_port_keys, choose_and_store_the_port) {
    // The port must be set before the item is opened, because the dialog starts its choice from
    // it.
    core::program.serial_port = static_cast<std::uint8_t>(GetParam().start_port);
    EXPECT_EQ(run_item(serial_port_item, GetParam().script), GetParam().bar_closed);
    EXPECT_EQ(core::program.serial_port, GetParam().port);
}

// The arrows and Space toggle between two ports, so Space twice from 0 goes to 1 and back to 0. A
// digit chooses and stores at once, without Enter. Esc and Alt both drop a moved choice, but only
// Esc closes the bar.
INSTANTIATE_TEST_SUITE_P(
    setup, serial_port_keys,
    ::testing::Values(port_case{"right_then_enter", 0, "Right Enter", 1, true},
                      port_case{"left_toggles_too", 0, "Left Enter", 1, true},
                      port_case{"space_twice_is_back", 0, "Space Space Enter", 0, true},
                      port_case{"shift_space_toggles", 1, "Shift+Space Enter", 0, true},
                      port_case{"digit_two_acts_as_enter", 0, "2", 1, true},
                      port_case{"digit_one_acts_as_enter", 1, "1", 0, true},
                      port_case{"f10_chooses_com1", 1, "F10 Enter", 0, true},
                      port_case{"esc_keeps_the_port", 0, "Right Esc", 0, true},
                      port_case{"alt_keeps_the_port_and_the_menu", 0, "Right Alt", 0, false},
                      port_case{"other_keys_are_ignored", 0, "X 5 Down Enter", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(setup, serial_port_dialog_marks_the_current_port) {
    core::program.serial_port = 1;
    run_item(serial_port_item, "");
    EXPECT_EQ(cells(39, 8, 20), "[ COM1 ]    [ COM2 ]");
    EXPECT_NE(screen.row_text(6).find(core::message_text(507)), std::string::npos);
    // The second button covers columns 51 to 58. Column 56 is left out because its digit has a
    // colour of its own, checked below.
    for (int x : {52, 53, 54, 55, 57})
        EXPECT_EQ(screen.attribute(x, 8), ui::colours.attr_select) << x;
    EXPECT_EQ(screen.attribute(41, 8), ui::colours.attr_dialog);
    // The selecting digits: the hot-key colour on the background they stand on.
    EXPECT_EQ(screen.attribute(56, 8), 0x7F);
    EXPECT_EQ(screen.attribute(44, 8), 0x02);
    EXPECT_EQ(core::program.help_context, 14);
    EXPECT_EQ(core::program.help_topic, 329);
}

TEST_F(setup, one_serial_port_forces_com1_with_a_warning) {
    platform::set_serial_port_count(1);
    EXPECT_FALSE(menus::serial_port_count_ok());
    // Starting from COM2 makes the forced change to 0 visible.
    core::program.serial_port = 1;
    run_item(serial_port_item, "");
    EXPECT_TRUE(screen.screen_contains(core::message_text(505)));
    EXPECT_TRUE(screen.screen_contains(core::message_text(506)));
    EXPECT_EQ(core::program.serial_port, 0);
    EXPECT_FALSE(screen.screen_contains("[ COM1 ]"));

    // One key ends the warning; Esc closes the bar as from the pull-down.
    EXPECT_TRUE(run_item(serial_port_item, "Esc"));
    EXPECT_EQ(core::program.serial_port, 0);
}

TEST_F(setup, com2_in_the_settings_of_a_one_port_machine_starts_as_com1) {
    core::program.serial_port = 1;
    // Written while two ports are reported, so the file holds port 1.
    core::write_settings();
    ASSERT_TRUE(fs::exists(root / "VORTAN.BK"));

    platform::set_serial_port_count(1);
    // A value that neither outcome uses, so the 0 below must come from the reading.
    core::program.serial_port = 0xFF;
    core::read_settings();
    EXPECT_EQ(core::program.serial_port, 0);

    // The same file gives COM2 again, which shows that the fallback changed only the value in
    // memory.
    platform::set_serial_port_count(2);
    core::read_settings();
    EXPECT_EQ(core::program.serial_port, 1);
}

} // namespace
} // namespace setup_test
