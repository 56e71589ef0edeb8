// The language directory (with the reload of the language and the rebuilt
// menus and screen) and the update-tool directory.
#include <string>

#include "help/help_file.hpp"
#include "setup_fixture.hpp"

namespace setup_test {
namespace {

// The shipped language with the title of menu 4 replaced.
std::string language_with_setup_title(const std::string& title) {
    // The NUL in front of the title anchors the search to the start of a message, so "Setup"
    // inside a longer text does not match. It is built with an explicit length because a plain
    // literal would end at the NUL. Both line endings are tried: NUL, "Setup" and LF are 7
    // characters, with CR LF they are 8.
    std::string text = shipped_language();
    const std::string old_title = std::string("\0", 1) + "Setup\r\n";
    std::size_t at = text.find(std::string("\0", 1) + "Setup\n");
    std::size_t length = 7;
    if (at == std::string::npos) {
        at = text.find(old_title);
        length = old_title.size();
    }
    EXPECT_NE(at, std::string::npos);
    text.replace(at, length, std::string("\0", 1) + title + "\n");
    return text;
}

// The shipped language without its last message.
std::string language_one_message_short() {
    std::string text = shipped_language();
    // Each message begins with a NUL, so cutting at the last NUL removes that NUL and the text
    // behind it: NUL a NUL b becomes NUL a.
    text.resize(text.rfind('\0'));
    return text;
}

class directory_setup : public setup {
  protected:
    // Clears the field, types the directory and presses Enter.
    static std::string enter_directory(const std::string& directory) {
        // The directory fields are 30-byte arrays, so a stored text has at most 29 characters and
        // 30 deletions empty the field.
        return "Del*30 " + typed(directory) + " Enter";
    }
    // The characters of a text as script tokens.
    static std::string typed(const std::string& text) {
        std::string script;
        for (const char ch : text) {
            if (!script.empty()) script += ' ';
            // A backslash goes into the script by its key name, so "A:\X" becomes "A : Backslash
            // X".
            script += ch == '\\' ? std::string("Backslash") : std::string(1, ch);
        }
        return script;
    }
    int error_heading_rows() const {
        return screen.screen_contains(core::message_text(82)) ? 1 : 0;
    }
};

TEST_F(directory_setup, a_new_language_directory_reloads_the_texts_and_rebuilds_menus_and_screen) {
    // Message 503 is the title of menu 4, so a changed title there shows that the texts came from
    // the new file.
    make_language_directory("OTHER", language_with_setup_title("Options"));
    // Cleared first, so the true value expected below must have been set while the item ran.
    help::help_file.reload = false;
    EXPECT_TRUE(run_item(language_item, enter_directory("A:\\OTHER")));
    EXPECT_EQ(text_of(core::program.program_dir), "A:\\OTHER");
    EXPECT_STREQ(core::message_text(503), "Options");
    EXPECT_TRUE(help::help_file.reload) << "the help files are read from the new directory";
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
    // The main screen drawn again, with the bar in the new language.
    EXPECT_NE(video_row(0).find("Options"), std::string::npos);
    EXPECT_EQ(video_row(0).find("Setup"), std::string::npos);
    EXPECT_NE(video_row(2).find("RM-500"), std::string::npos);
    EXPECT_NE(menus::menu_definitions.menus[4].title_column, 0);
}

TEST_F(directory_setup, the_dialog_shows_the_directory_in_its_field) {
    // With no keys after the opening Enter, the dialog is still on the screen for the checks
    // below.
    run_item(language_item, "");
    const std::string label = std::string(core::message_text(81)) + " : ";
    EXPECT_EQ(cells(14, 9, static_cast<int>(label.size())), label);
    // The label starts in column 14 and " : " takes three more cells, so the field starts at
    // message length + 17.
    const int field = static_cast<int>(std::strlen(core::message_text(81))) + 17;
    EXPECT_EQ(cells(field, 9, 9), "A:\\VORTAN");
    EXPECT_EQ(screen.character(12, 7), 0xC9);
    // This column is message length + 47, exactly 30 cells past the start of the field, so the box
    // grows with the length of the message.
    EXPECT_EQ(screen.character(12 + static_cast<int>(std::strlen(core::message_text(81))) + 35, 7),
              0xBB);
    EXPECT_EQ(core::program.help_context, 14);
    EXPECT_EQ(core::program.help_topic, 339);
}

TEST_F(directory_setup, a_directory_without_the_language_file_keeps_the_old_language) {
    // An empty language text leaves out VORTAN.LNG but still writes the six help files, so the
    // language file is the only thing lacking.
    make_language_directory("NOLANG", "");
    EXPECT_FALSE(run_item(language_item, enter_directory("A:\\NOLANG")));
    EXPECT_TRUE(screen.screen_contains(core::message_text(539)));
    EXPECT_EQ(text_of(core::program.program_dir), "A:\\VORTAN");
    EXPECT_STREQ(core::message_text(503), "Setup");

    // A key ends the box; the dialog goes on with the text as typed.
    screen.clear_script();
    run_item(language_item, enter_directory("A:\\NOLANG") + " X");
    EXPECT_FALSE(screen.screen_contains(core::message_text(539)));
    EXPECT_TRUE(screen.screen_contains("A:\\NOLANG"));
}

TEST_F(directory_setup, a_missing_help_file_refuses_the_directory) {
    make_language_directory("PART", shipped_language());
    // One absent help file out of six is enough for a refusal, with the same message 539 as for an
    // absent language file.
    fs::remove(root / "PART" / "VORTAN_4.HLP");
    run_item(language_item, enter_directory("A:\\PART"));
    EXPECT_TRUE(screen.screen_contains(core::message_text(539)));
    EXPECT_EQ(text_of(core::program.program_dir), "A:\\VORTAN");
}

TEST_F(directory_setup, a_wrong_directory_text_shows_its_own_box_and_editing_goes_on) {
    run_item(language_item, enter_directory("X"));
    EXPECT_TRUE(screen.screen_contains(core::message_text(83)));
    EXPECT_FALSE(screen.screen_contains(core::message_text(539)));
    screen.clear_script();
    // A true result means only that the bar closed, which Esc also causes; the directory check
    // that follows shows that nothing was stored.
    EXPECT_TRUE(run_item(language_item, enter_directory("A:\\NONE") + " X Esc"));
    EXPECT_EQ(text_of(core::program.program_dir), "A:\\VORTAN");
}

TEST_F(directory_setup, a_language_file_that_fails_to_load_keeps_language_and_directory) {
    // All expected files exist here, so the directory gets past the file check and fails only when
    // the texts are loaded. Unlike a refusal for an absent file, this ends the dialog once a key
    // has dismissed the report.
    make_language_directory("SHORT", language_one_message_short());
    EXPECT_TRUE(run_item(language_item, enter_directory("A:\\SHORT") + " X"))
        << "the dialog closes after the report";
    EXPECT_EQ(text_of(core::program.program_dir), "A:\\VORTAN");
    EXPECT_STREQ(core::message_text(503), "Setup");
}

TEST_F(directory_setup, esc_and_alt_leave_the_directory_unchanged) {
    // Three characters are deleted first, so an unchanged directory proves that the edit was
    // dropped and not merely that nothing was typed.
    EXPECT_TRUE(run_item(language_item, "Del*3 Esc"));
    EXPECT_EQ(text_of(core::program.program_dir), "A:\\VORTAN");
    EXPECT_FALSE(run_item(language_item, "Del*3 Alt")) << "Alt keeps the pull-down open";
    EXPECT_EQ(text_of(core::program.program_dir), "A:\\VORTAN");
    EXPECT_FALSE(screen.screen_contains(core::message_text(81) + std::string(" : ")));
}

TEST_F(directory_setup, the_update_tool_directory_is_taken_when_the_tool_is_there) {
    fs::create_directories(root / "TOOLS");
    // The name is in lower case while the settings hold TRUVO.EXE, so the lookup must ignore case
    // even on a host file system that does not.
    std::ofstream(root / "TOOLS" / "truvo.exe") << "x";
    EXPECT_TRUE(run_item(sibling_dir_item, enter_directory("A:\\TOOLS")));
    EXPECT_EQ(text_of(core::program.sibling_dir), "A:\\TOOLS");
    // Both directory dialogs show message 81 as their prompt; the help topic tells them apart, 339
    // for the language and 340 here.
    EXPECT_EQ(core::program.help_topic, 340);
}

TEST_F(directory_setup, a_directory_without_the_update_tool_is_refused) {
    fs::create_directories(root / "EMPTY");
    EXPECT_FALSE(run_item(sibling_dir_item, enter_directory("A:\\EMPTY")));
    EXPECT_TRUE(screen.screen_contains(core::message_text(84)));
    EXPECT_EQ(text_of(core::program.sibling_dir), "A:\\VORTAN");
}

TEST_F(directory_setup, every_setup_choice_is_kept_in_the_settings_file) {
    make_language_directory("OTHER", shipped_language());
    fs::create_directories(root / "TOOLS");
    std::ofstream(root / "TOOLS" / "TRUVO.EXE") << "x";
    run_item(serial_port_item, "2");
    // The fixture starts with scheme 1 and 0x1F as the first table entry; these keys lead to
    // scheme 0 and 0x10, so both values differ from the start.
    run_item(colours_item, "Left Enter Tab Esc");
    run_item(language_item, enter_directory("A:\\OTHER"));
    run_item(sibling_dir_item, enter_directory("A:\\TOOLS"));
    core::write_settings();

    // The state is reset between writing and reading, so that the values below come from the file
    // and not from memory.
    core::program.reset();
    core::read_settings();
    // Port 1 survives the reading only because the fixture reports two serial ports; with one port
    // it would be read as 0.
    EXPECT_EQ(core::program.serial_port, 1);
    EXPECT_EQ(core::program.colour_scheme, 0);
    EXPECT_EQ(core::program.colour_table[0], 0x10);
    EXPECT_EQ(text_of(core::program.program_dir), "A:\\OTHER");
    EXPECT_EQ(text_of(core::program.sibling_dir), "A:\\TOOLS");
}

} // namespace
} // namespace setup_test
