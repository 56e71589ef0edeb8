// A headless screen with help files of the test's own on drive A: (program
// directory A:\PROG), the help buffer of start-up, a fresh viewer and a model
// whose conditions the test sets.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "help/help_buffer.hpp"
#include "help/help_file.hpp"
#include "help/help_viewer.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"
#include "state/program_state.hpp"
#include "text/temp_drive.hpp"
#include "ui/box_screen_fixture.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"
#include "ui/key_help.hpp"

namespace help_test {

struct help_entry {
    std::string title;
    std::vector<std::string> lines;
};

// "\0title\n" then each line with its line feed.
inline std::vector<std::uint8_t> help_file_bytes(const std::vector<help_entry>& entries,
                                                 const char* line_end = "\n") {
    std::string text = "generated help file\n";
    for (const help_entry& entry : entries) {
        text += '\0';
        text += entry.title + line_end;
        for (const std::string& line : entry.lines) text += line + line_end;
    }
    return {text.begin(), text.end()};
}

// Entries "T<first>" ... with one line "topic <n> line <k>" per text line.
inline std::vector<help_entry> numbered_entries(int first_topic, int count, int lines = 3) {
    std::vector<help_entry> entries;
    for (int e = 0; e < count; ++e) {
        help_entry entry{"T" + std::to_string(first_topic + e), {}};
        for (int k = 0; k < lines; ++k)
            entry.lines.push_back("topic " + std::to_string(first_topic + e) + " line " +
                                  std::to_string(k));
        entries.push_back(entry);
    }
    return entries;
}

class help_screen_test : public ui_test::screen_test {
  protected:
    void SetUp() override {
        screen_test::SetUp();
        model::radio.reset();
        help::help_file.reset();
        ASSERT_EQ(help::allocate_help_buffer(), 0);
        std::snprintf(core::program.program_dir.data(), core::program.program_dir.size(),
                      "A:\\PROG");
        for (int f = 0; f < help::help_file_count; ++f)
            std::snprintf(core::program.help_file_names[f].data(),
                          core::program.help_file_names[f].size(), "VORTAN_%d.HLP", f + 1);
        ui::global_hooks.help_viewer = help::open_help_viewer;
    }
    void TearDown() override {
        help::help_buffer.reset();
        screen_test::TearDown();
    }

    void write_help_file(int file, const std::vector<std::uint8_t>& bytes) {
        drive.write("PROG/VORTAN_" + std::to_string(file) + ".HLP", bytes);
    }
    void write_help_file(int file, const std::vector<help_entry>& entries) {
        write_help_file(file, help_file_bytes(entries));
    }
    // Every file with numbered entries for all its topics.
    void write_all_help_files(int lines = 3) {
        const int first_topics[] = {0, 2, 50, 100, 180, 300};
        const int counts[] = {2, 48, 50, 80, 120, 45};
        for (int f = 0; f < help::help_file_count; ++f)
            write_help_file(f + 1, numbered_entries(first_topics[f], counts[f], lines));
    }

    // The model conditions of the lists.
    static void set_model(bool mobile, bool eight_channel, int signalling_type, bool multi_group,
                          int destination = 0) {
        model::radio.mobile_family = mobile ? 1 : 0;
        model::radio.eight_channel = eight_channel ? 1 : 0;
        auto& option = model::radio.image[model::model_option_byte];
        option = static_cast<std::uint8_t>(signalling_type ? option | model::signalling_type_bit
                                                           : option & ~model::signalling_type_bit);
        model::radio.image[model::destination_band_byte] =
            static_cast<std::uint8_t>(destination << 4);
        model::radio.multi_group_option = multi_group ? 1 : 0;
    }

    // F1 with the help numbers of a screen, then the keys of the script; the
    // command the screen receives, or 1000 when the script ran out inside.
    int press_f1(std::int16_t context, std::int16_t topic, const std::string& keys) {
        core::program.help_context = context;
        core::program.help_topic = topic;
        screen.type(keys.empty() ? "F1" : "F1 " + keys);
        try {
            return ui::read_command();
        } catch (const platform::script_exhausted&) {
            return ui::command::none;
        }
    }

    // The key line the pair shows.
    static std::string key_help_text(int normal_row) {
        char text[ui::key_help_buffer_size] = {};
        ui::compose_key_help(text, ui::key_help_table::normal, normal_row);
        std::string line(text);
        line.resize(80, ' ');
        return line;
    }

    // Row y from column x, n cells, trailing spaces dropped.
    std::string trimmed(int x, int y, int n) const {
        std::string s = cells(x, y, n);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    fixture::temp_drive drive;
};

} // namespace help_test
