// The menu bar on the headless backend with the shipped language file, a
// default image of a chosen model row, and a recorder of beeps and of the hooks
// a test fills.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/messages.hpp"
#include "menus/menu_bar.hpp"
#include "menus/menu_definitions.hpp"
#include "model/default_image.hpp"
#include "model/feedback.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/headless/headless_backend.hpp"
#include "state/edit_state.hpp"
#include "state/menu_state.hpp"
#include "state/program_state.hpp"
#include "support/language.hpp"
#include "support/model_image.hpp"
#include "support/screen_state.hpp"
#include "ui/clock.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/global_functions.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace menu_test {

constexpr std::uint8_t full_mobile = 2;            // RM-500 E
constexpr std::uint8_t eight_channel_portable = 8; // RP-310 E

// What the recorders were asked to do.
struct calls {
    std::vector<std::string> actions;
    std::vector<int> arguments;
};
inline calls recorded;

inline void record(const char* action, int argument = 0) {
    recorded.actions.emplace_back(action);
    recorded.arguments.push_back(argument);
}

class menu_bar : public ::testing::Test {
  public:
    void SetUp() override {
        support::reset_screen_state();
        edit::edit_positions.reset();
        menus::menu_positions.reset();
        saved_feedback = model::feedback;
        model::feedback = model::feedback_hooks{};
        model::feedback.beep = [](int) { record("beep"); };
        support::load_shipped_language();
        core::program.clock_suppressed = 1;
        recorded = calls{};
        use_model(full_mobile, true);
    }
    void TearDown() override {
        ui::release_all_windows();
        model::feedback = saved_feedback;
    }

    // The default image of a model row with a signalling type; menus rebuilt.
    static void use_model(std::uint8_t row, bool dtmf, bool multi_group = false) {
        model::radio.reset();
        support::build_model_image(row, 0xFB);
        auto& option = model::radio.image[model::model_option_byte];
        option = static_cast<std::uint8_t>(dtmf ? option | 0x04 : option & ~0x04);
        model::radio.multi_group_option = multi_group ? 1 : 0;
        menus::build_menus();
    }

    static std::vector<int> items_of(int menu) {
        const menus::menu_definition& d = menus::menu_definitions.menus[menu];
        std::vector<int> messages;
        for (int i = 0; i < d.count; ++i) messages.push_back(d.entries[i].message);
        return messages;
    }

    // The bar run as the main loop runs it, over a saved main screen.
    // Returns true when the bar returned (rather than the script running out).
    bool run(const std::string& script) {
        screen.type(script);
        ui::save_window(0);
        bool returned = true;
        try {
            menus::run_menu_bar();
        } catch (const platform::script_exhausted&) {
            returned = false;
        }
        ui::release_all_windows();
        return returned;
    }

    std::string cells(int x, int y, int n) const { return screen.row_text(y).substr(x, n); }

    platform::headless_backend screen;
    model::feedback_hooks saved_feedback;
};

} // namespace menu_test
