// A headless screen with fresh ui state and a small generated language file:
// message n reads "M<n>" (cut to its width) unless a test names its text.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/text/messages.hpp"
#include "model/feedback.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/video.hpp"
#include "state/program_state.hpp"
#include "support/language.hpp"
#include "support/screen_state.hpp"
#include "support/video_page.hpp"
#include "ui/clock.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/cursor.hpp"
#include "ui/field_editor.hpp"
#include "ui/global_functions.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace ui_test {

// Texts the tests look for; every other message is "M<n>".
inline const std::map<int, std::string> named_messages = {
    {31, "Move"},
    {32, "Select"},
    {35, "Space"},
    {36, "Enter"},
    {40, "Edit"},
    {41, "Esc"},
    {46, "Back"},
    {42, "Alt"},
    {47, "Menu"},
    {76, "Warning"},
    {78, "Yes"},
    {79, "No"},
    {82, "Error"},
    {83, "Wrong directory"},
    {85, "Drive not ready"},
    {95, "Disk is write-protected"},
    {96, "Not enough space on the disk"},
    {118, "No spaces allowed"},
    {586, "off"},
    {606, "Press any key"},
};

inline void load_language(const std::map<int, std::string>& texts = named_messages) {
    support::load_language_file(support::generated_language_file(texts));
}

class screen_test : public ::testing::Test {
  protected:
    void SetUp() override {
        support::reset_screen_state();
        saved_feedback = model::feedback;
        load_language();
        core::program.clock_suppressed = 1; // tests of the clock switch it on
    }
    void TearDown() override {
        ui::release_all_windows();
        model::feedback = saved_feedback;
    }

    // The presented row, characters only.
    std::string row(int y) const { return screen.row_text(y); }
    std::string cells(int x, int y, int n) const { return screen.row_text(y).substr(x, n); }
    static std::string live_cells(int x, int y, int n) { return support::live_cells(x, y, n); }
    static std::uint8_t live_attr(int x, int y) { return support::live_attribute(x, y); }
    // Puts a text onto the live screen (characters only).
    static void put_on_screen(int x, int y, const std::string& text) {
        ui::screen_put_text(x, y, text.c_str());
    }

    platform::headless_backend screen;
    model::feedback_hooks saved_feedback;
};

} // namespace ui_test
