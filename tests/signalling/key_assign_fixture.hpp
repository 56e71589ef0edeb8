// The feature editors on the headless backend: the shipped language file and
// the default image of a chosen model row and signalling type.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/messages.hpp"
#include "model/default_image.hpp"
#include "model/feedback.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/headless/headless_backend.hpp"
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

namespace feature_test {

// Model rows of the four key classes.
constexpr std::uint8_t eight_channel_mobile = 0; // RM-510 E
constexpr std::uint8_t full_mobile = 2;          // RM-500 E
constexpr std::uint8_t eight_channel_portable = 8;
constexpr std::uint8_t full_portable = 10; // RP-320 E

// The default image of a model row; dtmf chooses the signalling type.
inline void use_model(std::uint8_t row, bool dtmf) {
    model::radio.reset();
    support::build_model_image(row, dtmf ? 0xFF : 0xFB);
}

inline void set_destination(std::uint8_t destination) {
    auto& b = model::radio.image[model::destination_band_byte];
    b = static_cast<std::uint8_t>((destination << 4) | (b & 0x0F));
}

class feature_screen : public ::testing::Test {
  protected:
    void SetUp() override {
        support::reset_screen_state();
        ui::load_builtin_colours();
        saved_feedback = model::feedback;
        model::feedback = model::feedback_hooks{};
        model::feedback.beep = [](int n) { beeps += n; };
        beeps = 0;
        support::load_shipped_language();
        core::program.clock_suppressed = 1;
        use_model(full_mobile, true);
    }
    void TearDown() override {
        ui::release_all_windows();
        model::feedback = saved_feedback;
    }

    // Runs a screen over a saved main screen with a key script; true when the
    // screen returned before the script ran out.
    template <typename Screen>
    bool run(Screen screen_function, const std::string& script) {
        screen.type(script);
        ui::save_window(0);
        bool returned = true;
        try {
            screen_function();
        } catch (const platform::script_exhausted&) {
            returned = false;
        }
        ui::release_all_windows();
        return returned;
    }

    std::string cells(int x, int y, int n) const { return screen.row_text(y).substr(x, n); }
    static std::uint8_t& image(std::size_t offset) { return model::radio.image[offset]; }

    platform::headless_backend screen;
    model::feedback_hooks saved_feedback;
    static inline int beeps = 0;
};

} // namespace feature_test
