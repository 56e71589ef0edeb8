// The serial port of the radio cable: COM1 or COM2. A machine with only one
// port gets COM1 and a warning instead of the choice.
#include "core/text/messages.hpp"
#include "menus/setup_dialogs.hpp"
#include "platform/dos.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace menus {
namespace {

constexpr int saved_window = 62;
constexpr int dialog_window = 63;
constexpr std::int16_t setup_help_context = 14;
constexpr std::int16_t serial_port_topic = 329;
constexpr int prompt_message = 507;
// Bits 9 to 11, a three-bit count once shifted down by 9.
constexpr std::uint16_t serial_port_bits = 0x0E00;
constexpr int serial_port_shift = 9;

// Where each choice stands in the text "[ COM1 ]    [ COM2 ]" at column 39.
struct port_choice {
    int selection_column; // six cells " COMn "
    int digit_column;     // the selecting digit, in the hot-key colour
    char digit;
};
// The text starts at column 39 with its bracket, so the first selection covers 40 to 45 and its
// digit stands at 44. The second bracket is 12 cells further on, at 51, which gives 52 and 56. A
// change to the text or its column must be carried into these numbers.
constexpr port_choice port_choices[] = {{40, 44, '1'}, {52, 56, '2'}};

void draw_port_dialog(int choice) {
    const int w = dialog_window;
    const auto& c = ui::colours;
    ui::save_window(w);
    ui::draw_box(w, 30, 4, 38, 7, c.attr_dialog);
    ui::put_text(w, 31, 6, core::message_text(prompt_message));
    ui::put_text(w, 39, 8, "[ COM1 ]    [ COM2 ]");
    for (int port = 0; port < 2; ++port) {
        const port_choice& p = port_choices[port];
        const std::uint8_t attr = port == choice ? c.attr_select : c.attr_dialog;
        // The six cells include the digit, so the hot-key character has to be put after this call
        // or its own colour would be overwritten.
        ui::set_cell_attrs(w, p.selection_column, 8, attr, 6);
        ui::put_hotkey_char(w, p.digit_column, 8, attr, static_cast<std::uint8_t>(p.digit));
    }
    ui::show_key_help(w, 51, 6);
    ui::show_window(w);
}

// The port a typed digit chooses, or -1.
int port_of_key() {
    for (int port = 0; port < 2; ++port)
        if (ui::keyboard.key_char == static_cast<std::uint16_t>(port_choices[port].digit))
            return port;
    return -1;
}

bool toggles(int code) {
    return code == ui::command::left || code == ui::command::right || code == ui::command::f2 ||
           code == ui::command::previous_value;
}

} // namespace

// An equipment word of 0x0400 gives 2 after the shift and passes; 0x0200 gives 1 and fails.
bool serial_port_count_ok() {
    return ((platform::equipment_word() & serial_port_bits) >> serial_port_shift) > 1;
}

void setup_serial_port() {
    auto& program = core::program;
    if (!serial_port_count_ok()) {
        // With fewer than two ports the setting is forced to 0, which is COM1, before the warning
        // appears, whatever was stored earlier.
        program.serial_port = 0;
        ui::save_window(saved_window);
        ui::fixed_warning_box();
        ui::read_command();
        ui::show_window(saved_window);
        return;
    }
    ui::save_window(saved_window);
    // A stored value other than 1 is shown as COM1.
    int choice = program.serial_port == 1 ? 1 : 0;
    for (;;) {
        program.help_context = setup_help_context;
        program.help_topic = serial_port_topic;
        draw_port_dialog(choice);
        int code = ui::read_command();
        // Leaves with serial_port untouched, even if the highlight was moved.
        if (program.quit_requested || code == ui::command::escape || code == ui::command::alt_alone)
            break;
        // A port digit chooses and confirms in one step: typing 2 makes choice 1 and turns the
        // local code into Enter, so the value is stored in this same pass. Other digits fall
        // through and only redraw the dialog.
        if (code == ui::command::digit && port_of_key() >= 0) {
            choice = port_of_key();
            code = ui::command::enter;
        }
        if (toggles(code)) choice = 1 - choice;
        // F10 returns the highlight to COM1 but stores nothing until Enter.
        if (code == ui::command::f10) choice = 0;
        if (code != ui::command::enter) continue;
        program.serial_port = static_cast<std::uint8_t>(choice);
        // Replaces the Enter or digit still in command_code, as the menu bar closes on this value
        // after a stored change.
        ui::keyboard.command_code = ui::command::escape;
        break;
    }
    ui::drop_window(saved_window);
}

} // namespace menus
