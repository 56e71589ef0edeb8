// The memory map on the headless backend with the shipped language file and
// the built-in colour set, so that the input colour (6Fh) and the dialog
// colour (7Fh) of a byte can be told apart.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/text/messages.hpp"
#include "memmap/memory_map.hpp"
#include "model/radio.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/video.hpp"
#include "state/program_state.hpp"
#include "ui/clock.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"
#include "ui/key_line.hpp"
#include "ui/window.hpp"

namespace memmap_test {

constexpr std::uint8_t input_colour = 0x6F;
constexpr std::uint8_t dialog_colour = 0x7F;
constexpr int top_dump_row = 6;
constexpr int bottom_dump_row = 21;

inline void load_shipped_language() {
    static const std::vector<std::uint8_t> file = [] {
        std::ifstream in(std::string(VORTAN_SOURCE_DIR) + "/data/VORTAN.LNG", std::ios::binary);
        return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}};
    }();
    if (!core::message_table.buffer) {
        ASSERT_EQ(core::allocate_messages(), 0);
    }
    ASSERT_EQ(core::load_messages_from_bytes(file.data(), file.size()), 0);
}

// Each image byte holds the low byte of its address, so every cell of the
// dump says where it is.
inline void fill_image_with_addresses() {
    for (std::size_t i = 0; i < model::radio.image.size(); ++i)
        model::radio.image[i] = static_cast<std::uint8_t>(i);
}

class memory_map : public ::testing::Test {
  public:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        core::program.reset();
        ui::windows.reset();
        ui::keyboard.reset();
        ui::hotkeys.reset();
        ui::global_hooks = ui::global_function_hooks{};
        ui::key_line.reset();
        ui::clock_line.reset();
        ui::load_builtin_colours();
        load_shipped_language();
        core::program.clock_suppressed = 1;
        model::radio.reset();
        fill_image_with_addresses();
    }
    void TearDown() override { ui::release_all_windows(); }

    // A view run with a key script: its result, or 1000 (no command) when the
    // script ran out while the view was still open.
    int run_full(const std::string& script) {
        screen.type(script);
        try {
            return memmap::show_memory_map();
        } catch (const platform::script_exhausted&) {
            ui::release_all_windows();
            return ui::command::none;
        }
    }
    int run_record(std::uint16_t offset, int rows, const std::string& script) {
        screen.type(script);
        try {
            return memmap::show_record_map(offset, rows);
        } catch (const platform::script_exhausted&) {
            ui::release_all_windows();
            return ui::command::none;
        }
    }

    std::string cells(int x, int y, int n) const { return screen.row_text(y).substr(x, n); }
    // The cursor address over the column header.
    std::string cursor_address() const { return cells(10, 4, 6); }
    // The two hexadecimal digits of byte column c (0-15) on a screen row.
    std::string value_at(int column, int row) const { return cells(18 + 3 * column, row, 2); }
    std::uint8_t value_attr(int column, int row) const {
        return screen.attribute(18 + 3 * column, row);
    }

    // A character of video memory now (the backend sees the page only when
    // the program waits, and a closing view does not wait again).
    static std::uint8_t video_char(int x, int y) {
        return platform::video_memory()[y * ui::row_bytes + 2 * x];
    }

    platform::headless_backend screen;
};

} // namespace memmap_test
