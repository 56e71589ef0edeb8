// The two-tone and five-tone editors on the headless backend: the shipped
// language file, the default image of a chosen model row and signalling type,
// the editors' hooks installed and their remembered positions reset.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/messages.hpp"
#include "files/image_file.hpp"
#include "model/default_image.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/video.hpp"
#include "signalling/five_tone_check.hpp"
#include "signalling/five_tone_code_list.hpp"
#include "signalling/five_tone_codes.hpp"
#include "signalling/five_tone_settings.hpp"
#include "signalling/tone_windows.hpp"
#include "signalling/two_tone_settings.hpp"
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
#include "ui/window.hpp"

namespace tone_signalling_test {

constexpr std::uint8_t eight_channel_mobile = 0;   // RM-510 E
constexpr std::uint8_t full_mobile = 2;            // RM-500 E
constexpr std::uint8_t eight_channel_portable = 8; // RP-310 E
constexpr std::uint8_t full_portable = 10;         // RP-320 E

// The default image of a model row; dtmf chooses the signalling type.
inline void use_model(std::uint8_t row, bool dtmf) {
    model::radio.reset();
    support::build_model_image(row, dtmf ? 0xFF : 0xFB);
}

inline std::uint16_t word_at(std::size_t offset) {
    return model::read_word(model::radio.image, offset);
}
inline std::uint8_t byte_at(std::size_t offset) {
    return model::radio.image[offset];
}

// The hooks through which the rest of the program reaches the tone editors,
// filled as core::install_hooks fills them.
inline void install_tone_hooks() {
    ui::global_hooks.five_tone_check = signalling::check_five_tone_codes;
    files::load_hooks.recompute_tone_windows = signalling::recompute_tone_windows;
    ui::field_editor.five_tone_rule = signalling::five_tone_code_accepts;
}

class tone_screen : public ::testing::Test {
  protected:
    void SetUp() override {
        support::reset_screen_state();
        ui::load_builtin_colours();
        signalling::two_tone_editor.reset();
        signalling::five_tone_editor.reset();
        signalling::five_tone_code_list.reset();
        signalling::five_tone_check.reset();
        install_tone_hooks();
        support::load_shipped_language();
        core::program.clock_suppressed = 1;
        use_model(full_mobile, false);
    }
    void TearDown() override { ui::release_all_windows(); }

    // Runs an editor over a blank screen on a key script. True when the
    // editor returned, false when the script ran out first.
    bool run(void (*editor)(), const std::string& script) {
        screen.type(script);
        ui::save_window(0);
        ui::show_window(0);
        bool returned = true;
        try {
            editor();
        } catch (const platform::script_exhausted&) {
            returned = false;
        }
        ui::release_all_windows();
        return returned;
    }

    std::string row(int y) const { return screen.row_text(y); }
    std::string cells(int x, int y, int n) const { return screen.row_text(y).substr(x, n); }
    std::size_t beeps() const { return screen.beeps().size(); }
    // The key line's text (row 24) without trailing spaces.
    std::string key_line() const { return trimmed(screen.row_text(24)); }
    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    // A row of video memory as it is now (after an editor returned, nothing
    // has been presented yet).
    static std::string live_row(int y) { return support::live_cells(0, y, 80); }

    platform::headless_backend screen;
};

} // namespace tone_signalling_test
