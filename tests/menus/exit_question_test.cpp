/*
 * Answers the exit question with scripted keys and checks the quit flag, the command code and that
 * a planted state file is gone. A second test starts without that file and expects no beep.
 */
#include "launch_fixture.hpp"
#include "menus/exit_question.hpp"

namespace {

using launch_test::launch;

struct exit_case {
    const char* keys;
    int quit;
    int command;
};

class exit_answer : public launch, public ::testing::WithParamInterface<exit_case> {};

TEST_P(exit_answer, sets_quit_and_always_deletes_a_leftover_state_file) {
    const exit_case& c = GetParam();
    std::ofstream(root / files::state_file_name) << "left behind";
    screen.type(c.keys);
    menus::ask_exit();
    EXPECT_EQ(core::program.quit_requested, c.quit);
    EXPECT_EQ(ui::keyboard.command_code, c.command);
    EXPECT_FALSE(exists(files::state_file_name));
}

// N and Esc both leave quit at 0 and differ only in the command code; the file goes in either
// case.
INSTANTIATE_TEST_SUITE_P(exit_question, exit_answer,
                         ::testing::Values(exit_case{"Y", 1, ui::command::escape},
                                           exit_case{"N", 0, ui::command::global_function_ran},
                                           exit_case{"Esc", 0, ui::command::escape}));

TEST_F(launch, exit_without_a_state_file_is_no_error) {
    screen.type("N");
    menus::ask_exit();
    EXPECT_EQ(beeps(), 0);
}

} // namespace
