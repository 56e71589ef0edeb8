/*
 * Feeds key names to the scripted keyboard, reads them through ui::read_command, and checks which
 * installed hook ran, what state it saw and what the reader returned. SetUp points the hooks at
 * small functions that mostly call record, which appends a copy of the program state to calls. The
 * file-level variables decide what a hook leaves behind, so a test sets them before it types. All
 * of this is global, so SetUp puts it back before each test, and expect_restored looks at the
 * state again once the reader has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/image_layout.hpp"
#include "model/radio.hpp"
#include "state/program_state.hpp"
#include "ui/box_screen_fixture.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"
#include "ui/window.hpp"

namespace {

// What the installed functions saw while they ran.
struct observed_call {
    std::string function;
    int argument = 0;
    std::uint8_t hotkey_active = 0;
    std::uint8_t hotkey_busy = 0;
    std::int16_t help_context = 0;
    std::int16_t help_topic = 0;
    bool window_7_saved = false;
};

std::vector<observed_call> calls;
// Set by a test: what the function does to the program when it runs.
std::int16_t command_left_behind = 1000;
bool quit_on_exit_question = false;
// With a result of 1 the Ctrl+W launch is held back, unless the signalling bit in the radio image
// is set.
int five_tone_result = 0;
bool wide_group_gap = false;

// Copies the state first and then overwrites command_code, so an entry shows what the hook found
// on entry. The write plays the last command the function read before it ended; 0 stands for a
// user who left with Esc.
void record(const char* function, int argument = 0) {
    calls.push_back({function, argument, ui::hotkeys.hotkey_active, ui::hotkeys.hotkey_busy,
                     core::program.help_context, core::program.help_topic,
                     ui::window_holds_snapshot(ui::global_function_window)});
    ui::keyboard.command_code = command_left_behind;
}

class global_test : public ui_test::screen_test {
  protected:
    // The base fixture goes first, and the hooks and values follow, so what is installed here is
    // what the test body meets. The captureless lambdas reach the test's wishes through the
    // file-level variables, which is why a test can change a hook's behaviour without installing
    // it again.
    void SetUp() override {
        screen_test::SetUp();
        calls.clear();
        command_left_behind = 1000;
        quit_on_exit_question = false;
        five_tone_result = 0;
        wide_group_gap = false;
        model::radio.reset();
        ui::global_hooks.help_viewer = [] { record("help"); };
        ui::global_hooks.exit_question = [] {
            record("exit");
            core::program.quit_requested = quit_on_exit_question ? 1 : 0;
        };
        ui::global_hooks.save_current_file = [] { record("save"); };
        ui::global_hooks.launch_subprogram = [](int function) { record("launch", function); };
        ui::global_hooks.five_tone_check = [] {
            record("five-tone");
            return five_tone_result;
        };
        ui::global_hooks.wide_group_gap = [] { return wide_group_gap; };
        ui::global_hooks.wide_group_warning = [] { record("warning"); };
        ui::global_hooks.redraw_channel_table = [](int window) { record("redraw", window); };
        // These two numbers stand for the screen's own help position. They differ from the 10, 9,
        // 4 and 7 used by the function keys, so a value that was not put back shows up.
        // expect_restored repeats them, and both places must change together.
        core::program.help_context = 129;
        core::program.help_topic = 266;
    }

    std::vector<std::string> functions() const {
        std::vector<std::string> names;
        for (const observed_call& c : calls) names.push_back(c.function);
        return names;
    }
    // Call it after the outermost read_command has returned; inside a hook the flags are still set
    // and the checks would fail.
    void expect_restored() const {
        EXPECT_EQ(ui::hotkeys.hotkey_active, 0);
        EXPECT_EQ(ui::hotkeys.hotkey_busy, 0);
        EXPECT_EQ(core::program.help_context, 129);
        EXPECT_EQ(core::program.help_topic, 266);
        EXPECT_FALSE(ui::window_holds_snapshot(ui::global_function_window));
    }
};

TEST_F(global_test, f1_opens_help_and_the_screen_gets_minus_99) {
    screen.type("F1");
    EXPECT_EQ(ui::read_command(), -99);
    ASSERT_EQ(functions(), std::vector<std::string>{"help"});
    EXPECT_EQ(calls[0].hotkey_active, ui::hotkey::help);
    EXPECT_EQ(calls[0].help_context, 129); // help shows the screen's own topic
    expect_restored();
}

TEST_F(global_test, leaving_help_with_esc_only_ends_help) {
    // The 0 that help leaves in command_code does not reach the screen. Ctrl+R behaves
    // differently: there a 0 left by the function is returned.
    command_left_behind = 0;
    screen.type("F1");
    EXPECT_EQ(ui::read_command(), -99); // the dialog under help stays open and redraws
}

TEST_F(global_test, f3_f4_f5_run_with_their_help_numbers_and_state) {
    struct row {
        const char* key;
        const char* function;
        std::uint8_t active;
        std::int16_t topic;
        bool saves_window_7;
    };
    const row rows[] = {
        {"F3", "exit", ui::hotkey::exit_question, 9, true},
        {"F4", "save", ui::hotkey::file_function, 4, true},
        {"F5", "launch", ui::hotkey::subprogram_2, 7, false},
    };
    for (const row& r : rows) {
        // Emptied for each row, because the checks below read calls[0].
        calls.clear();
        screen.type(r.key);
        EXPECT_EQ(ui::read_command(), -99) << r.key;
        ASSERT_EQ(calls.size(), 1u) << r.key;
        EXPECT_EQ(calls[0].function, r.function);
        EXPECT_EQ(calls[0].hotkey_active, r.active);
        EXPECT_EQ(calls[0].hotkey_busy, 1);
        EXPECT_EQ(calls[0].help_context, 10);
        EXPECT_EQ(calls[0].help_topic, r.topic);
        EXPECT_EQ(calls[0].window_7_saved, r.saves_window_7) << r.key;
        expect_restored();
    }
    // The loop cleared the list before its last row, so calls[0] is now the F5 entry.
    EXPECT_EQ(calls[0].argument, 2); // F5 starts function 2
}

TEST_F(global_test, a_quit_unwinds_every_screen_with_0) {
    quit_on_exit_question = true;
    screen.type("F3");
    // The hook left 1000 in command_code, but the quit request outweighs both that and the usual
    // -99.
    EXPECT_EQ(ui::read_command(), 0);
    EXPECT_EQ(core::program.quit_requested, 1);
}

TEST_F(global_test, while_the_exit_question_is_open_only_help_is_served) {
    // This hook reads from the same script as the test. The outer call takes F3, and the two calls
    // in here take F4 and F1 before the outer one returns -99.
    ui::global_hooks.exit_question = [] {
        record("exit");
        EXPECT_EQ(ui::read_command(), 4);   // F4: passes unchanged
        EXPECT_EQ(ui::read_command(), -99); // F1: help opens
    };
    screen.type("F3 F4 F1");
    EXPECT_EQ(ui::read_command(), -99);
    EXPECT_EQ(functions(), (std::vector<std::string>{"exit", "help"}));
    // Help replaced the active marker while it ran inside the exit question; expect_restored then
    // shows that both levels have been undone.
    EXPECT_EQ(calls[1].hotkey_active, ui::hotkey::help);
    expect_restored();
}

TEST_F(global_test, help_does_not_open_inside_help) {
    ui::global_hooks.help_viewer = [] {
        record("help");
        // The second F1 comes back as its plain command 1, so the viewer can treat it like an
        // ordinary key.
        EXPECT_EQ(ui::read_command(), 1);
    };
    screen.type("F1 F1");
    EXPECT_EQ(ui::read_command(), -99);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(global_test, file_keys_wait_while_a_file_function_is_busy) {
    // No hook is running here: the busy flag alone makes the three keys return their own codes 4,
    // 3 and 5.
    ui::hotkeys.hotkey_busy = 1; // a file menu function runs
    screen.type("F4 F3 F5");
    EXPECT_EQ(ui::read_command(), 4);
    EXPECT_EQ(ui::read_command(), 3);
    EXPECT_EQ(ui::read_command(), 5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(global_test, ctrl_r_starts_function_6_and_redraws_the_table_after_esc) {
    screen.type("Ctrl+R");
    EXPECT_EQ(ui::read_command(), -99);
    ASSERT_EQ(functions(), std::vector<std::string>{"launch"});
    EXPECT_EQ(calls[0].argument, 6);
    EXPECT_EQ(calls[0].hotkey_active, ui::hotkey::subprogram_6_or_7);
    EXPECT_TRUE(calls[0].window_7_saved);
    // One Ctrl+R gives two commands, -99 for the function and -5 when Ctrl is released. The second
    // read takes the release out of the queue before more keys are typed.
    EXPECT_EQ(ui::read_command(), -5);
    expect_restored();

    calls.clear();
    command_left_behind = 0; // the user came back with Esc
    screen.type("Ctrl+R");
    EXPECT_EQ(ui::read_command(), 0);
    EXPECT_EQ(functions(), (std::vector<std::string>{"launch", "redraw"}));
    EXPECT_EQ(calls[1].argument, ui::global_function_window);
}

TEST_F(global_test, ctrl_w_checks_five_tone_codes_and_wide_groups_first) {
    struct row {
        int five_tone;
        bool dtmf;
        bool gap;
        std::vector<std::string> expected;
    };
    const row rows[] = {
        {0, false, false, {"five-tone", "launch"}},
        {1, false, false, {"five-tone"}},          // problem with sequential tone: stop
        {1, true, false, {"five-tone", "launch"}}, // problem does not matter with DTMF
        {0, false, true, {"five-tone", "warning"}},
    };
    for (const row& r : rows) {
        calls.clear();
        five_tone_result = r.five_tone;
        wide_group_gap = r.gap;
        // The whole byte is written, so the row's dtmf value replaces what the row before left
        // there.
        model::radio.image[model::model_option_byte] = r.dtmf ? model::signalling_type_bit : 0;
        screen.type("Ctrl+W");
        EXPECT_EQ(ui::read_command(), -99);
        EXPECT_EQ(ui::read_command(), -5); // Ctrl released
        EXPECT_EQ(functions(), r.expected);
        if (r.expected.back() == "launch") {
            EXPECT_EQ(calls.back().argument, 7);
        }
        expect_restored();
    }
}

TEST_F(global_test, without_installed_functions_the_keys_do_nothing_harmful) {
    // Empties the hooks that SetUp installed, so the keys are still taken but have nothing to
    // call.
    ui::global_hooks = ui::global_function_hooks{};
    screen.type("F1 F3 F4 F5 Ctrl+R Ctrl+W");
    // Eight reads for six keys: F1, F3, F4 and F5 give one command each, while Ctrl+R and Ctrl+W
    // give -99 and then -5 for the release.
    for (int expected : {-99, -99, -99, -99, -99, -5, -99, -5})
        EXPECT_EQ(ui::read_command(), expected);
    EXPECT_EQ(core::program.quit_requested, 0);
    EXPECT_FALSE(ui::window_holds_snapshot(ui::global_function_window));
}

} // namespace
