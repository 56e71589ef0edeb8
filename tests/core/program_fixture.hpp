// The whole program on the headless backend: the shipped language file in
// A:\VORTAN, A:\WORK as the current directory, every screen installed. A run
// starts the program afresh, plays a key script and stops where the script
// ends; the image and the positions are then as the user left them.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/critical_error.hpp"
#include "core/start_up.hpp"
#include "core/text/messages.hpp"
#include "edit/channel_form.hpp"
#include "memmap/memory_map.hpp"
#include "model/radio.hpp"
#include "platform/headless/headless_backend.hpp"
#include "signalling/five_tone_code_list.hpp"
#include "signalling/five_tone_settings.hpp"
#include "signalling/frequency_table.hpp"
#include "signalling/key_assignment.hpp"
#include "signalling/two_line_text.hpp"
#include "signalling/two_tone_settings.hpp"
#include "state/program_state.hpp"
#include "text/temp_drive.hpp"
#include "ui/window.hpp"

namespace program_test {

class whole_program : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(drive.root / "VORTAN" / "DATA");
        std::filesystem::copy_file(std::string(VORTAN_SOURCE_DIR) + "/data/VORTAN.LNG",
                                   drive.root / "VORTAN" / "VORTAN.LNG");
    }
    void TearDown() override { end_run(); }

    // The editors keep their rows for the whole run of the program.
    static void reset_editor_rows() {
        edit::channel_form.reset();
        signalling::two_line_text.reset();
        signalling::frequency_table.reset();
        signalling::key_assignment.reset();
        signalling::two_tone_editor.reset();
        signalling::five_tone_editor.reset();
        signalling::five_tone_code_list.reset();
        memmap::memory_map_view.reset();
    }

    // A fresh start of the program (title screen, first model, or the data
    // file named by its host path) on a script.
    void run(const std::string& script, bool memmap = false, const std::string& data_file = {}) {
        end_run();
        reset_editor_rows();
        screen.clear_script();
        screen.clear_records();
        screen.type(script);
        const char* argv[] = {"vortan", memmap ? "memmap" : data_file.c_str(), data_file.c_str()};
        const int argc = memmap ? (data_file.empty() ? 2 : 3) : (data_file.empty() ? 1 : 2);
        try {
            core::run_program(argc, argv);
        } catch (const platform::script_exhausted&) {
        }
    }

    static void end_run() {
        core::release_messages();
        ui::release_all_windows();
        core::restore_critical_error_handler();
    }

    // The screen for a failure message.
    std::string shown() const { return "\n" + screen.screen_text(); }

    platform::headless_backend screen;
    fixture::temp_drive drive;
};

} // namespace program_test
