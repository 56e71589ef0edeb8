/*
 * Drives the check that compares the M and K digits used in stored codes with two count bytes in
 * the radio image and asks a question when a count is too low. Codes and counts go into the image
 * first, then the answer keys are queued, because the check runs through to its answer inside one
 * call. Some tests call the check directly, others reach it by leaving the settings editor or
 * through Ctrl+W. Results are read back from the image, the keyboard's command code, the beeps and
 * the recorded launches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signalling/five_tone_check.hpp"
#include "signalling/five_tone_codes.hpp"
#include "signalling/five_tone_settings.hpp"
#include "two_tone_and_five_tone_fixture.hpp"

namespace tone_signalling_test {
namespace {

constexpr std::size_t m_digits = 0x24D;
constexpr std::size_t k_digits = 0x255;

// Lives outside the fixture because the launch hook is a plain function with no test object to
// write to.
std::vector<int> launched;
void record_launch(int function_code) {
    launched.push_back(function_code);
}

class five_tone_check : public tone_screen {
  protected:
    void SetUp() override {
        tone_screen::SetUp();
        // The vector outlives each test object, so launches left from an earlier test would break
        // the checks for an empty list.
        launched.clear();
    }
    // Runs the check on a script answering its question; the script must
    // end with the answer.
    int check(const std::string& answer) {
        screen.type(answer);
        ui::save_window(0);
        const int result = signalling::check_five_tone_codes();
        ui::release_all_windows();
        return result;
    }
    // Scans the two code areas, 0x5200 to 0x527F and 0x5300 to 0x539F. The gap between them holds
    // other data and is left out.
    static bool all_codes_empty() {
        for (std::size_t a = 0x5200; a < 0x5280; ++a)
            if (byte_at(a) != 0xFF) return false;
        for (std::size_t a = 0x5300; a < 0x53A0; ++a)
            if (byte_at(a) != 0xFF) return false;
        return true;
    }
};

TEST_F(five_tone_check, sufficient_counts_go_on_without_a_question) {
    // Uses two M's and one K, exactly the counts set below, so a count equal to the use is
    // sufficient.
    signalling::store_five_tone_code(2, "1MM2K");
    model::radio.image[m_digits] = 2;
    model::radio.image[k_digits] = 1;
    // The empty script is part of the proof: a question would ask for a key and throw
    // script_exhausted.
    EXPECT_EQ(check(""), signalling::code_check::go_on);
    EXPECT_EQ(beeps(), 0u);
}

struct answer_case {
    const char* answer;
    int result;
    std::uint8_t m_after, k_after;
    bool codes_cleared;
    std::int16_t command_after;
};

// A code with two M's and one with seven K's; the counts are 1 and 0.
const answer_case answers[] = {
    {"Y", signalling::code_check::go_on, 1, 0, true, ui::command::none},
    {"Enter", signalling::code_check::unresolved, 1, 0, false, ui::command::none},
    {"Alt", signalling::code_check::unresolved, 1, 0, false, ui::command::none},
    {"Esc", signalling::code_check::unresolved, 2, 5, false, ui::command::escape},
};

TEST_F(five_tone_check, the_three_answers_clear_keep_or_raise) {
    for (const answer_case& c : answers) {
        use_model(full_mobile, false);
        // Codes and the M count are written again for each row, because Y clears the codes and Esc
        // raises the counts.
        signalling::store_five_tone_code(0, "12M3M");
        signalling::store_five_tone_code(9, "KKKKKKK");
        model::radio.image[m_digits] = 1;
        screen.clear_records();
        EXPECT_EQ(check(c.answer), c.result) << c.answer;
        EXPECT_EQ(byte_at(m_digits), c.m_after) << c.answer;
        // Esc raises M from 1 to the 2 that "12M3M" uses, but K from 0 only to 5 although seven
        // are used, since 5 is the highest K count.
        EXPECT_EQ(byte_at(k_digits), c.k_after) << c.answer;
        EXPECT_EQ(all_codes_empty(), c.codes_cleared) << c.answer;
        EXPECT_EQ(ui::keyboard.command_code, c.command_after) << c.answer;
        EXPECT_EQ(beeps(), 2u) << c.answer;
    }
}

TEST_F(five_tone_check, the_question_names_the_short_counts) {
    signalling::store_five_tone_code(0, "KK");
    screen.type("");
    ui::save_window(0);
    // With no key to read, the check stops at its question and leaves it on the screen for the two
    // text searches.
    EXPECT_THROW(signalling::check_five_tone_codes(), platform::script_exhausted);
    EXPECT_TRUE(screen.screen_contains("M/K digit counts too low."));
    EXPECT_TRUE(screen.screen_contains("Clear all codes? (Esc: raise counts)"));
}

TEST_F(five_tone_check, esc_twice_raises_the_m_count_and_leaves_the_editor) {
    signalling::store_five_tone_code(4, "1M2M3");
    model::radio.image[m_digits] = 1;
    // The first Esc leaves the editor and so starts the check; the second answers the question.
    EXPECT_TRUE(run(signalling::run_five_tone_settings_editor, "Esc Esc"));
    EXPECT_EQ(byte_at(m_digits), 2);
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
}

TEST_F(five_tone_check, no_keeps_the_editor_open_and_yes_leaves_it) {
    signalling::store_five_tone_code(4, "1M2M3");
    model::radio.image[m_digits] = 1;
    EXPECT_FALSE(run(signalling::run_five_tone_settings_editor, "Esc Enter"));
    EXPECT_NE(row(4).find("5-Tone"), std::string::npos);
    EXPECT_EQ(byte_at(m_digits), 1);
    EXPECT_TRUE(run(signalling::run_five_tone_settings_editor, "Esc Y"));
    EXPECT_TRUE(all_codes_empty());
    // This is the Esc that left the editor; the check called on its own leaves no command after Y.
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
}

TEST_F(five_tone_check, ctrl_w_while_the_question_is_open_asks_nothing_more) {
    ui::global_hooks.launch_subprogram = record_launch;
    signalling::store_five_tone_code(4, "1M2M3");
    model::radio.image[m_digits] = 1;
    EXPECT_EQ(check("Ctrl+W Enter"), signalling::code_check::unresolved);
    EXPECT_TRUE(launched.empty());
    // Two beeps are one question's worth, so Ctrl+W did not open a second one.
    EXPECT_EQ(beeps(), 2u);
    EXPECT_FALSE(signalling::five_tone_check.question_open);
}

TEST_F(five_tone_check, ctrl_w_writes_the_radio_only_after_the_check) {
    ui::global_hooks.launch_subprogram = record_launch;
    install_tone_hooks();
    signalling::store_five_tone_code(4, "1M2M3");
    model::radio.image[m_digits] = 1;
    screen.type("Enter");
    ui::save_window(0);
    // One M is allowed and two are used, so the question appears, Enter leaves it unresolved and
    // nothing is launched.
    ui::run_global_functions(ui::command::ctrl_w);
    EXPECT_TRUE(launched.empty());

    // Now the count matches the use. The script is used up, so this second Ctrl+W must launch
    // without asking.
    model::radio.image[m_digits] = 2;
    ui::run_global_functions(ui::command::ctrl_w);
    EXPECT_EQ(launched, std::vector<int>{7});
}

} // namespace
} // namespace tone_signalling_test
