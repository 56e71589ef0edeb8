// The setup dialogs reached through menu 4 of the menu bar, over a drawn main
// edit screen, with drive A: a temporary directory that is also the current
// one. A:\VORTAN holds the shipped language file and six help files.
#pragma once
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings_file.hpp"
#include "edit/edit_actions.hpp"
#include "edit/main_screen.hpp"
#include "menu_fixture.hpp"
#include "menus/setup_dialogs.hpp"
#include "platform/dos.hpp"
#include "platform/video.hpp"
#include "support/flat_test_name.hpp"

namespace setup_test {

namespace fs = std::filesystem;

// Items of menu 4.
constexpr int serial_port_item = 0;
constexpr int colours_item = 1;
constexpr int language_item = 2;
constexpr int sibling_dir_item = 3;

// The built-in colour set in colour-table order.
constexpr std::array<std::uint8_t, 10> builtin_table = {0x1F, 0x6F, 0x5F, 0x2F, 0x3F,
                                                        0x4E, 0x7F, 0x7F, 0x0E, 0x01};

inline void latch_critical_error(int code) {
    if (core::program.critical_error) return;
    core::program.critical_error = code == platform::critical_code::write_protected   ? 1
                                   : code == platform::critical_code::drive_not_ready ? 2
                                                                                      : 3;
}

inline std::string shipped_language() {
    std::ifstream in(std::string(VORTAN_SOURCE_DIR) + "/data/VORTAN.LNG", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class setup : public menu_test::menu_bar {
  public:
    void SetUp() override {
        menu_bar::SetUp();
        root = fs::temp_directory_path() /
               ("vortan_setup_" + std::to_string(::getpid()) + "_" + support::flat_test_name());
        fs::remove_all(root);
        fs::create_directories(root);
        platform::unmap_all_drives();
        platform::map_drive('A', root.string());
        platform::set_current_drive(0);
        previous_handler = platform::set_critical_error_handler(latch_critical_error);
        platform::set_serial_port_count(2);
        make_language_directory("VORTAN", shipped_language());
        set_text(core::program.program_dir, "A:\\VORTAN");
        set_text(core::program.sibling_dir, "A:\\VORTAN");
        set_text(core::program.sibling_program_name, "TRUVO.EXE");
        for (int i = 0; i < 6; ++i)
            set_text(core::program.help_file_names[static_cast<std::size_t>(i)],
                     "VORTAN_" + std::to_string(i + 1) + ".HLP");
        // The colours as start-up leaves them: the built-in set in the table,
        // the plain set in use.
        ui::load_builtin_colours();
        ui::load_plain_colours();
        core::program.colour_scheme = 1;
        saved_edit_actions = edit::edit_actions;
        edit::edit_actions.draw_menu_bar = menus::draw_menu_bar;
        edit::draw_main_edit_screen();
    }
    void TearDown() override {
        edit::edit_actions = saved_edit_actions;
        platform::set_critical_error_handler(previous_handler);
        platform::unmap_all_drives();
        platform::set_serial_port_count(2);
        platform::set_monochrome_adapter(false);
        std::error_code ignored;
        fs::remove_all(root, ignored);
        menu_bar::TearDown();
    }

    template <std::size_t N>
    static void set_text(std::array<char, N>& field, const std::string& text) {
        field.fill('\0');
        text.copy(field.data(), N - 1);
    }
    static std::string text_of(const std::array<char, 30>& field) { return field.data(); }

    // A directory below A:\ with the six help files and, unless the text is
    // empty, a language file.
    void make_language_directory(const std::string& name, const std::string& language) {
        fs::create_directories(root / name);
        for (int i = 1; i <= 6; ++i)
            std::ofstream(root / name / ("VORTAN_" + std::to_string(i) + ".HLP"))
                .write("\0Help\n", 6);
        if (!language.empty())
            std::ofstream(root / name / "VORTAN.LNG", std::ios::binary) << language;
    }

    // Opens item of menu 4 with Enter over a freshly drawn main screen, then
    // the script. True when the menu bar closed (the setup stored a change or
    // was left with Esc).
    bool run_item(int item, const std::string& script) {
        edit::draw_main_edit_screen();
        menus::menu_positions.current_menu = 4;
        menus::menu_positions.remembered_item[4] = static_cast<std::uint8_t>(item);
        return run("Enter " + script);
    }

    // Video memory now: what the main loop gets back after the bar closed.
    std::uint8_t video_attribute(int x, int y) const {
        return platform::video_memory()[y * ui::row_bytes + 2 * x + 1];
    }

    static std::string video_row(int y) {
        std::string row;
        for (int x = 0; x < 80; ++x) {
            const std::uint8_t ch = platform::video_memory()[y * ui::row_bytes + 2 * x];
            row += ch == 0 ? ' ' : static_cast<char>(ch);
        }
        return row;
    }

    fs::path root;
    platform::critical_error_handler previous_handler = nullptr;
    edit::edit_action_hooks saved_edit_actions;
};

} // namespace setup_test
