// Screen tests of the file functions: a headless screen with the real boxes
// and questions, drive A: a temporary directory (data_dir A:\), and the
// critical-error latch of the program.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "files/data_file_format.hpp"
#include "files/file_list.hpp"
#include "files/file_operations.hpp"
#include "files/image_file.hpp"
#include "model/default_image.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/dos.hpp"
#include "state/edit_state.hpp"
#include "support/critical_error_latch.hpp"
#include "support/flat_test_name.hpp"
#include "ui/box_screen_fixture.hpp"
#include "ui/feedback_boxes.hpp"

namespace file_screen {

namespace fs = std::filesystem;

// Starts from the shared texts and adds those of the file boxes; a number that is already there is
// replaced. Tests search the screen for some of these strings, so a change here has to be made
// there too.
inline std::map<int, std::string> file_messages() {
    std::map<int, std::string> texts = ui_test::named_messages;
    texts[50] = "File List";
    texts[77] = "Clear all data?";
    texts[81] = "Directory";
    texts[86] = "Open file";
    texts[93] = "Save file";
    texts[94] = "The file exists!";
    texts[100] = "No file name entered.";
    texts[101] = "Delete file";
    texts[327] = "Two-Line Text";
    return texts;
}

using support::latch_critical_error;

// Gives a test its own host directory as drive A: and resets the global program state, which would
// otherwise carry over from the test before. File names passed to the helpers are relative to
// root.
class file_screen_test : public ui_test::screen_test {
  protected:
    void SetUp() override {
        screen_test::SetUp();
        ui_test::load_language(file_messages());
        model::feedback = ui::feedback_boxes();
        // The process number and the test name keep tests that run at the same time out of each
        // other's directory.
        root = fs::temp_directory_path() / ("vortan_file_screen_" + std::to_string(::getpid()) +
                                            "_" + support::flat_test_name());
        fs::create_directories(root);
        // Mappings left from elsewhere are dropped first, so A: is the one drive mapped. Drive
        // numbers count from 0, which is A:.
        platform::unmap_all_drives();
        platform::map_drive('A', root.string());
        platform::set_current_drive(0);
        // The handler found here is kept and put back in TearDown, so the latch does not stay
        // installed after the test.
        previous_handler = platform::set_critical_error_handler(latch_critical_error);
        model::radio.reset();
        model::build_default_image(true);
        // The flags are derived from the image, so this has to follow the building of the default
        // image.
        model::recompute_model_flags();
        edit::edit_positions.reset();
        files::file_dialogs.reset();
        files::image_files.reset();
        files::load_hooks = files::image_file_hooks{};
        std::strcpy(core::program.data_dir.data(), "A:\\");
        std::strcpy(core::program.data_file_name.data(), "VORTAN.DAT");
    }
    void TearDown() override {
        platform::set_critical_error_handler(previous_handler);
        platform::unmap_all_drives();
        std::error_code ignored;
        // A test may have taken the write permission from root, and an ordinary user could not
        // delete its entries then. The error code overloads keep a failed clean-up from throwing.
        fs::permissions(root, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
        screen_test::TearDown();
    }

    // A data file as the program saves it, with a two-line text.
    void make_data_file(const std::string& name, const std::string& comment = "") {
        std::array<std::uint8_t, files::data_file_size> bytes{};
        files::build_data_file(bytes);
        // The field is filled with 0xFF first, so a shorter text is followed by 0xFF bytes. The
        // text must fit in comment_size bytes, because the copy below does not check its length.
        std::memset(bytes.data() + files::comment_offset, 0xFF, files::comment_size);
        std::memcpy(bytes.data() + files::comment_offset, comment.data(), comment.size());
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void make_numbered_files(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            // Three digits with leading zeros make byte order equal to number order up to F999:
            // F009 comes before F010.
            std::snprintf(name, sizeof name, "F%03d.DAT", i);
            // One byte is enough where a test looks at names alone; such a file is no loadable
            // data file.
            std::ofstream(root / name) << "x";
        }
    }
    bool exists(const std::string& name) const { return fs::exists(root / name); }
    std::uintmax_t size_of(const std::string& name) const { return fs::file_size(root / name); }

    // Runs a dialog until its script runs out; the screen then shows it.
    template <typename Run>
    void run_until_waiting(Run run) {
        // A dialog that returns before the script is used up throws nothing and so fails the test
        // here.
        EXPECT_THROW(run(), platform::script_exhausted);
    }

    // The name shown on list row r (0-9) and whether it carries the bar.
    std::string list_name(int r) const { return trimmed(cells(59, 5 + r, 12)); }
    bool list_row_selected(int r) const {
        // Looks at the first cell of the name only, not at the whole width of the bar.
        return screen.attribute(59, 5 + r) == ui::colours.attr_select;
    }
    // Cuts blanks at the end only; leading ones stay, so a text drawn too far right still fails a
    // comparison.
    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    int beeps() const { return static_cast<int>(screen.beeps().size()); }

    fs::path root;
    platform::critical_error_handler previous_handler = nullptr;
};

} // namespace file_screen
