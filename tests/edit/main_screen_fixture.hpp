// The main edit screen on the headless backend with the shipped language
// file, the real boxes of ui, and a default image of a chosen model row.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/messages.hpp"
#include "edit/edit_actions.hpp"
#include "edit/field_catalogue.hpp"
#include "edit/main_screen.hpp"
#include "model/channel_record.hpp"
#include "model/default_image.hpp"
#include "model/directory.hpp"
#include "model/feedback.hpp"
#include "model/image_history.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/headless/headless_backend.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "support/language.hpp"
#include "support/model_image.hpp"
#include "support/screen_state.hpp"
#include "ui/clock.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/feedback_boxes.hpp"
#include "ui/field_editor.hpp"
#include "ui/global_functions.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace main_screen_test {

// Model rows used by the tests.
constexpr std::uint8_t eight_channel_mobile = 0; // RM-510 E
constexpr std::uint8_t full_mobile = 2;          // RM-500 E
constexpr std::uint8_t full_mobile_ne = 3;       // RM-500 (N)E: no switch 0 column

class main_screen : public ::testing::Test {
  public:
    void SetUp() override {
        support::reset_screen_state();
        edit::edit_positions.reset();
        saved_actions = edit::edit_actions;
        edit::edit_actions = edit::edit_action_hooks{};
        saved_feedback = model::feedback;
        model::feedback = ui::feedback_boxes();
        support::load_shipped_language();
        core::program.clock_suppressed = 1;
        std::strcpy(core::program.data_file_name.data(), "VORTAN.DAT");
        use_model(full_mobile);
    }
    void TearDown() override {
        ui::release_all_windows();
        model::feedback = saved_feedback;
        edit::edit_actions = saved_actions;
    }

    // The default image of a model row in the ID layout, no channels.
    static void use_model(std::uint8_t row) {
        model::radio.reset();
        support::build_model_image(row, 0xFB);
        set_id_layout(true);
        model::history_restart(); // as after New: nothing unsaved
    }
    static void set_id_layout(bool on) {
        auto& b = model::radio.image[model::model_option_byte];
        b = static_cast<std::uint8_t>(on ? b | 0x04 : b & ~0x04);
    }
    // The multi-group option with a number of wide groups.
    static void use_multi_group(std::uint8_t wide_groups) {
        model::radio.multi_group_option = 1;
        model::radio.image[model::wide_group_count_byte] = wide_groups;
    }
    // A channel with a receive frequency, made as the user makes one.
    static void add_channel(std::uint8_t group, std::uint8_t channel,
                            const char* frequency = "146.52000") {
        char text[16];
        std::snprintf(text, sizeof text, "%s", frequency);
        ASSERT_EQ(edit::store_typed_field(edit::catalogue::id_layout, 0, text, group, channel, 9),
                  0);
    }
    static void place(std::uint8_t group, std::uint8_t channel, std::uint8_t line,
                      std::uint8_t column = 0) {
        auto& p = edit::edit_positions;
        p.current_group = group;
        p.current_channel = channel;
        p.cursor_line = line;
        p.current_column = column;
        model::recompute_wide_group_flag();
    }

    // Runs the screen on a key script; the script ends the run.
    void run(const std::string& script) {
        screen.type(script);
        try {
            edit::run_main_edit_screen();
        } catch (const platform::script_exhausted&) {
        }
        ui::release_all_windows();
    }

    std::string row(int y) const { return screen.row_text(y); }
    std::string cells(int x, int y, int n) const { return screen.row_text(y).substr(x, n); }
    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }

    platform::headless_backend screen;
    model::feedback_hooks saved_feedback;
    edit::edit_action_hooks saved_actions;
};

} // namespace main_screen_test
