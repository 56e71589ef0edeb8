// The program in locales that are not UTF-8: every cell stays one byte and
// one column, so the 80 x 25 screen keeps its shape, and the frames are drawn
// with the terminal's line graphics (the alternate character set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/scratch_directory.hpp"
#include "harness/pty_terminal.hpp"

namespace {

namespace fs = std::filesystem;

struct scratch_directory : support::scratch_directory {
    scratch_directory() : support::scratch_directory("/tmp/vortan-locale-XXXXXX") {}
};

// A Latin-1 locale compiled into the directory from the system's locale
// sources; false when the system cannot build one.
bool compile_latin1_locale(const fs::path& dir) {
    const std::string command = "localedef -i en_US -f ISO-8859-1 '" +
                                (dir / "en_US.ISO-8859-1").string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 || fs::exists(dir / "en_US.ISO-8859-1" / "LC_CTYPE");
}

struct locale_case {
    const char* name;
    const char* lang;
    bool needs_compiled_locale;
};

class non_utf8_locale : public testing::TestWithParam<locale_case> {};

TEST_P(non_utf8_locale, screens_keep_80_by_25_with_line_drawing) {
    const locale_case& c = GetParam();
    scratch_directory home;
    e2e::launch_options options;
    options.program = VORTAN_PROGRAM_PATH;
    options.working_directory = home.path.string();
    options.environment = {{"TERM", "xterm"},
                           {"HOME", home.path.string()},
                           {"XDG_DATA_HOME", (home.path / "data").string()},
                           {"LANG", c.lang}};
    options.unset_environment = {"LC_ALL", "LC_CTYPE"};
    if (c.needs_compiled_locale) {
        const fs::path locales = home.path / "locales";
        fs::create_directories(locales);
        if (!compile_latin1_locale(locales)) GTEST_SKIP() << "localedef cannot build " << c.lang;
        options.environment.emplace_back("LOCPATH", locales.string());
    }

    e2e::pty_terminal term;
    ASSERT_TRUE(term.start(options));
    ASSERT_TRUE(term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE", 5)) << term.screen_text();
    // The double frame of the title screen, drawn with the line graphics.
    EXPECT_EQ(term.cell(0, 0).text, "\u250C");
    EXPECT_EQ(term.cell(79, 0).text, "\u2510");
    EXPECT_EQ(term.cell(0, 12).text, "\u2502");
    EXPECT_EQ(term.cell(79, 12).text, "\u2502");
    EXPECT_EQ(term.cell(0, 24).text, "\u2514");
    EXPECT_EQ(term.cell(79, 24).text, "\u2518");
    EXPECT_EQ(term.cell(40, 24).text, "\u2500");

    term.send_key("Enter");
    ASSERT_TRUE(term.wait_for_text("FREQ (MHz)")) << term.screen_text();
    term.send_key("F1");
    ASSERT_TRUE(term.wait_for_text("The frequency the channel receives on")) << term.screen_text();
    // Nothing shifted: the frame's right edge is in the last column of every
    // framed row, and the date line sits in the bottom edge.
    for (int row = 2; row < 23; ++row) {
        const std::string edge = term.cell(79, row).text;
        EXPECT_TRUE(edge == "\u2502" || edge == "\u2524") << row << ": " << term.row_text(row);
    }
    EXPECT_NE(term.row_text(23).find("]\u2500"), std::string::npos) << term.row_text(23);
    // No byte of the output is outside ASCII.
    for (const char ch : term.output())
        ASSERT_LT(static_cast<unsigned char>(ch), 0x80u) << "byte outside ASCII";

    term.send_key("Esc");
    ASSERT_TRUE(term.wait_until([&] {
        return !term.screen_contains("The frequency the channel receives on");
    })) << term.screen_text();
    term.send_key("F3");
    ASSERT_TRUE(term.wait_for_text("Yes")) << term.screen_text();
    term.type("Y");
    ASSERT_TRUE(term.wait_for_exit()) << term.screen_text();
    EXPECT_EQ(term.exit_status(), 0);
    EXPECT_FALSE(term.alternate_screen());
}

INSTANTIATE_TEST_SUITE_P(, non_utf8_locale,
                         testing::Values(locale_case{"C", "C", false},
                                         locale_case{"POSIX", "POSIX", false},
                                         locale_case{"Latin1", "en_US.ISO-8859-1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
