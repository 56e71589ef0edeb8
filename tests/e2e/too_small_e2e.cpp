// While the terminal is too small for the screen, only the notice shows, and
// keys must change nothing the user cannot see: they are dropped with a bell, and the screen comes
// back as it was once the terminal fits again. The notice breaks its lines between words.
#include <gtest/gtest.h>

#include <string>

#include "kept_work.hpp"

namespace {

using namespace kept_work;

constexpr const char* notice = "The terminal is too small: VORTAN needs 80 x 25, this one has 44 x "
                               "20. Please enlarge the window.";

TEST(too_small_terminal, drops_the_keys_with_a_bell_and_wraps_its_notice_at_words) {
    scratch_home home;
    e2e::pty_terminal term;
    ASSERT_NO_FATAL_FAILURE(e2e::start_and_type_a_channel(term, home.path));
    term.resize(44, 20);
    ASSERT_TRUE(term.wait_for_text("too small")) << term.screen_text();

    std::string joined;
    for (int row = 0; row < 20 && !term.row_text(row).empty(); ++row) {
        const std::string line = term.row_text(row);
        EXPECT_LE(line.size(), 44u);
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, notice) << "each line ends at a whole word:\n" << term.screen_text();

    // Shift+F10 deletes the channel on the main screen; Del, a digit and Enter
    // would edit the table.
    for (const char* key : {"Shift+F10", "Del", "7", "Enter"}) {
        const int bells = term.bell_count();
        if (std::string(key) == "Shift+F10")
            term.send_key("F10", e2e::mod::shift);
        else if (std::string(key) == "7")
            term.type(key);
        else
            term.send_key(key);
        EXPECT_TRUE(term.wait_until([&] { return term.bell_count() > bells; }, 3000))
            << key << " is dropped with a bell";
    }

    term.resize(80, 25);
    ASSERT_TRUE(term.wait_for_text("146.52000")) << term.screen_text();
    term.pump_for(300);
    EXPECT_TRUE(term.screen_contains("146.52000")) << term.screen_text();
    EXPECT_FALSE(term.screen_contains("[ Yes ]")) << "no question came from the dropped keys";

    // The same key with the screen in view does reach the program.
    term.send_key("F10", e2e::mod::shift);
    ASSERT_TRUE(term.wait_until([&] { return !term.screen_contains("146.52000"); }))
        << term.screen_text();
}

} // namespace
