// A temporary directory mapped as drive A: (data_dir A:\), a critical-error
// latch like the program's, and recorders of the boxes, beeps and questions
// sent through the feedback table.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/image_file.hpp"
#include "files/state_file_format.hpp"
#include "model/default_image.hpp"
#include "model/feedback.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/dos.hpp"
#include "state/edit_state.hpp"
#include "state/menu_state.hpp"
#include "state/program_state.hpp"
#include "support/critical_error_latch.hpp"
#include "support/model_image.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"

namespace files_fixture {

// What the code under test sent out, in order of the calls, together with the answers the yes/no
// question gives back. A test sets the answers before the call and reads the lists after it.
struct recorded {
    std::vector<int> error_messages;
    std::vector<int> critical_errors;
    std::vector<int> questions; // first message of each question
    int answer = 1;             // what the question answers
    std::int16_t command_after_question = ui::command::none;
    int menu_rebuilds = 0;
    int tone_window_recomputes = 0;
};

// The hooks below are lambdas without captures, so they can reach only a global object. As an
// inline variable it is a single object, even when several test files include this header.
inline recorded record;

using support::latch_critical_error;

class file_test : public ::testing::Test {
  protected:
    std::filesystem::path root;

    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string. Each test
        // gets a new directory of its own.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vortan-files-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // Drives are unmapped first so that A: is the only one left; the tests of a missing drive
        // depend on Q: not existing.
        platform::unmap_all_drives();
        platform::map_drive('A', root.string());
        platform::set_current_drive(0);
        previous_handler = platform::set_critical_error_handler(latch_critical_error);

        // These objects are global and outlive a test, so each one is reset here before the data
        // directory is set.
        model::radio.reset();
        core::program.reset();
        edit::edit_positions.reset();
        menus::menu_positions.reset();
        ui::keyboard.reset();
        ui::hotkeys.reset();
        files::image_files.reset();
        files::state_file.reset();
        std::strcpy(core::program.data_dir.data(), "A:\\");

        record = recorded{};
        saved_feedback = model::feedback;
        // Starting from a default table keeps hooks of an earlier test out; only the three set
        // below record anything.
        model::feedback = model::feedback_hooks{};
        model::feedback.error_message = [](int m) { record.error_messages.push_back(m); };
        model::feedback.critical_error = [](int c) { record.critical_errors.push_back(c); };
        model::feedback.ask_yes_no = [](int, int first, int, int) {
            record.questions.push_back(first);
            // The command code is set before the answer is returned, because the loader looks at
            // both after a refusal.
            ui::keyboard.command_code = record.command_after_question;
            return record.answer;
        };
        files::load_hooks.rebuild_menus = [] { ++record.menu_rebuilds; };
        files::load_hooks.recompute_tone_windows = [] { ++record.tone_window_recomputes; };
    }

    void TearDown() override {
        // The load hooks go back to their defaults, while the feedback table and the error handler
        // get back what SetUp found.
        files::load_hooks = files::image_file_hooks{};
        model::feedback = saved_feedback;
        platform::set_critical_error_handler(previous_handler);
        platform::unmap_all_drives();
        // With an error code the removal does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The default image a new file of the model row gets.
    static void make_default_image(std::uint8_t row) {
        // The image is blanked first, so that nothing from an earlier image remains where the
        // build writes no value.
        model::blank_image();
        support::build_model_image(row, 0xFB);
    }

    // The file is written straight to the host directory, past the drive mapping and the code
    // under test. An existing file of that name is replaced, and binary mode keeps the bytes
    // unchanged.
    void write_host(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(root / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> read_host(const std::string& name) const {
        std::ifstream in(root / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool host_exists(const std::string& name) const { return std::filesystem::exists(root / name); }

  private:
    model::feedback_hooks saved_feedback{};
    platform::critical_error_handler previous_handler = nullptr;
};

} // namespace files_fixture
