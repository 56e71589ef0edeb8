// A headless screen with a generated language file and a default image (a
// 128-channel mobile in the ID layout unless a test chooses another model),
// for screen tests of the channel forms and the channel dialogs. Boxes are
// recorded instead of shown; every beep reaches the headless speaker.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/text/messages.hpp"
#include "edit/channel_form.hpp"
#include "edit/edit_actions.hpp"
#include "edit/field_catalogue.hpp"
#include "edit/tone_list.hpp"
#include "model/channel_codes.hpp"
#include "model/channel_record.hpp"
#include "model/default_image.hpp"
#include "model/directory.hpp"
#include "model/feedback.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/video.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "support/language.hpp"
#include "support/model_image.hpp"
#include "support/screen_state.hpp"
#include "support/video_page.hpp"
#include "ui/clock.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/global_functions.hpp"
#include "ui/key_line.hpp"
#include "ui/sound.hpp"
#include "ui/window.hpp"

namespace form_test {

// Message n reads "M<n>" unless named here.
inline const std::map<int, std::string> named_messages = {
    {552, "-"}, {601, "Grp"}, {602, "Ch"}, {17, "Receive"}, {18, "Transmit"},
};

// extra names more messages (or other texts for the named ones).
inline void load_language(const std::map<int, std::string>& extra = {}) {
    std::map<int, std::string> texts = named_messages;
    for (const auto& [number, text] : extra) texts[number] = text;
    support::load_language_file(support::generated_language_file(texts));
}

inline std::vector<int> boxes;

class form_screen_test : public ::testing::Test {
  protected:
    void SetUp() override {
        support::reset_screen_state();
        edit::edit_positions.reset();
        edit::channel_form.reset();
        saved_feedback = model::feedback;
        saved_actions = edit::edit_actions;
        model::feedback = model::feedback_hooks{};
        model::feedback.error_message = [](int m) { boxes.push_back(m); };
        model::feedback.beep = [](int n) { ui::beep(n); };
        boxes.clear();
        load_language();
        core::program.clock_suppressed = 1;
        use_model(2);
        set_layout(true);
    }
    void TearDown() override {
        ui::release_all_windows();
        model::feedback = saved_feedback;
        edit::edit_actions = saved_actions;
    }

    // The default image of a model row with its first offered band.
    static void use_model(std::uint8_t row, std::uint8_t multi_group = 0,
                          std::uint8_t wide_groups = 0xFF) {
        model::radio.reset();
        model::blank_image();
        // Option byte bit 7 clear: the option number is shown.
        support::build_model_image(row, 0x7B, 0, multi_group);
        model::radio.image[model::wide_group_count_byte] = wide_groups;
        model::recompute_wide_group_flag();
    }
    static void set_layout(bool id_layout) {
        auto& b = model::radio.image[model::model_option_byte];
        b = static_cast<std::uint8_t>(id_layout ? b | 0x04 : b & ~0x04);
    }
    static void set_option_number_hidden(bool hidden) {
        auto& b = model::radio.image[model::model_option_byte];
        b = static_cast<std::uint8_t>(hidden ? b | 0x80 : b & ~0x80);
    }

    // Stores a receive frequency, creating the channel.
    static std::uint16_t make_channel(std::uint8_t g, std::uint8_t ch,
                                      const char* mhz = "146.52000") {
        char text[16];
        std::strcpy(text, mhz);
        EXPECT_EQ(edit::store_typed_field(edit::catalogue::id_layout, 0, text, g, ch,
                                          static_cast<int>(std::strlen(text))),
                  0);
        return model::get_channel_record_offset(g, ch);
    }
    static void store(int kind, const char* typed, std::uint8_t g, std::uint8_t ch) {
        char text[32] = {};
        std::strncpy(text, typed, sizeof text - 1);
        EXPECT_EQ(edit::store_typed_field(edit::current_catalogue(), kind, text, g, ch,
                                          static_cast<int>(std::strlen(typed))),
                  0);
    }
    static void select(std::uint8_t g, std::uint8_t ch, std::uint8_t line = 0) {
        edit::edit_positions.current_group = g;
        edit::edit_positions.current_channel = ch;
        edit::edit_positions.cursor_line = line;
        model::recompute_wide_group_flag();
    }

    // Runs a screen on a key script; the script must end with the closing key.
    template <typename Screen>
    void run(const char* script, Screen screen_function) {
        screen.type(script);
        ASSERT_NO_THROW(screen_function());
        EXPECT_EQ(screen.pending_events(), 0u);
    }

    std::size_t beeps() const { return screen.beeps().size(); }
    std::string cells(int x, int y, int n) const { return screen.row_text(y).substr(x, n); }
    // The video page as the program left it (after a screen closed).
    static std::string live_cells(int x, int y, int n) { return support::live_cells(x, y, n); }
    static std::uint8_t byte(std::size_t offset) { return model::radio.image[offset]; }

    platform::headless_backend screen;
    model::feedback_hooks saved_feedback;
    edit::edit_action_hooks saved_actions;
};

} // namespace form_test
