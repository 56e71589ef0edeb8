// The colour scheme: the plain set or the user's colours, which the colour
// editor changes. A monochrome display keeps the plain set.
#include "core/text/hotkey.hpp"
#include "core/text/messages.hpp"
#include "menus/setup_colour_preview.hpp"
#include "menus/setup_dialogs.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/sound.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace menus {
namespace {

// The same window that refresh_colour_background replaces, so the picture put back at the end is
// already in the new colours after a change of scheme.
constexpr int saved_window = colour_background_window;
constexpr int dialog_window = 61;
constexpr int user_choice_message = 510;
constexpr int plain_choice_message = 511;
constexpr int user_choice = 0;
constexpr int plain_choice = 1;

// Help numbers of the choice: the plain set has a topic, the user colours a
// section of their own.
struct choice_help {
    std::int16_t context, topic;
};
// Indexed by the choice: entry 0 belongs to the user colours, entry 1 to the plain set.
constexpr choice_help choice_help_numbers[] = {{1410, 1000}, {141, 330}};

struct text_line {
    int row;
    const char* text;
};
constexpr text_line monochrome_lines[] = {{10, "Error !!"},
                                          {12, "Can not Setup Color."},
                                          {13, "This Display is Monochrome CRT."},
                                          {15, "Press any key."}};

void refuse_on_monochrome() {
    const int w = dialog_window;
    ui::save_window(saved_window);
    ui::save_window(w);
    ui::draw_box(w, 18, 8, 36, 10, ui::colours.attr_warning);
    for (const text_line& line : monochrome_lines)
        ui::put_text_attr(w, 20, line.row, ui::colours.attr_warning, line.text);
    ui::show_window(w);
    ui::beep(2);
    ui::wait_key();
    ui::show_window(saved_window);
    // Set after the wait, so the key that closed the warning is not left behind as a command.
    ui::keyboard.command_code = ui::command::escape;
    core::program.colour_scheme = 1;
}

// Builds the whole dialog again from the saved background on each pass, so the highlight of the
// previous choice does not remain.
void draw_choice_dialog(int choice) {
    ui::save_window(dialog_window);
    ui::copy_window(dialog_window, saved_window);
    draw_colour_choice(dialog_window, choice);
    ui::show_window(dialog_window);
}

// The choice whose selecting letter was typed, or -1.
int choice_of_key() {
    const int messages[] = {user_choice_message, plain_choice_message};
    for (int choice = 0; choice < 2; ++choice) {
        char letter = 0;
        core::hotkey_letter(core::message_text(messages[choice]), letter);
        // The test for 0 keeps a text without a hot key from matching a key_char of 0. The cast
        // keeps letters above 127 from turning negative in the comparison.
        if (letter != 0 && ui::keyboard.key_char == static_cast<unsigned char>(letter))
            return choice;
    }
    return -1;
}

// With two choices, left and right come to the same thing: each moves to the other one.
bool toggles(int code) {
    return code == ui::command::left || code == ui::command::right || code == ui::command::f2 ||
           code == ui::command::previous_value;
}

} // namespace

void setup_colours() {
    auto& program = core::program;
    if (program.mono_display) return refuse_on_monochrome();
    ui::save_window(saved_window);
    // A stored scheme other than 1 counts as the user colours.
    int choice = program.colour_scheme == 1 ? plain_choice : user_choice;
    for (;;) {
        // Set on each pass because the help follows the highlighted choice.
        program.help_context = choice_help_numbers[choice].context;
        program.help_topic = choice_help_numbers[choice].topic;
        draw_choice_dialog(choice);
        const int code = ui::read_command();
        // Leaves before this pass stores anything, with command_code as the key left it.
        if (program.quit_requested || code == ui::command::escape || code == ui::command::alt_alone)
            break;
        if (toggles(code)) choice = 1 - choice;
        // A typed letter only moves the highlight; unlike the digit in the serial port dialog, it
        // still needs Enter to take effect.
        if (choice_of_key() >= 0) choice = choice_of_key();
        if (code != ui::command::enter) continue;
        if (choice == plain_choice) {
            program.colour_scheme = 1;
            // The plain colours must be loaded before the refresh, which draws with whatever roles
            // are current.
            ui::load_plain_colours();
            refresh_colour_background();
            ui::keyboard.command_code = ui::command::escape;
            break;
        }
        // Stored before the editor runs, so the user scheme stays selected even when the editor is
        // left with Alt.
        program.colour_scheme = 0;
        program.help_context = choice_help_numbers[user_choice].context;
        program.help_topic = choice_help_numbers[user_choice].topic;
        // Any result other than escape, such as -3 for Alt, goes round the loop and offers the
        // choice again with the user colours highlighted.
        if (run_colour_editor() == ui::command::escape) {
            ui::keyboard.command_code = ui::command::escape;
            break;
        }
    }
    ui::show_window(saved_window);
}

} // namespace menus
