// edit_byte: the cursor byte of a memory map view, overwritten by typing
// hexadecimal digits and written into the image on Enter.
#include <cstdio>

#include "memmap/memory_map.hpp"
#include "memmap/memory_map_frame.hpp"
#include "model/radio.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"
#include "ui/window.hpp"

namespace memmap {
namespace {

constexpr int byte_window = 58;

// The commands that end the editing of one byte: leaving, storing, and every
// key that moves the cursor or the view.
constexpr std::int16_t ending_commands[] = {
    ui::command::escape,    ui::command::enter, ui::command::alt_alone, ui::command::up,
    ui::command::down,      ui::command::left,  ui::command::right,     ui::command::page_up,
    ui::command::page_down, ui::command::home,  ui::command::end,
};

bool ends_byte_edit(int code) {
    // After an undo or redo the view shows bytes that are out of date.
    if (code == ui::command::global_function_ran && ui::hotkeys.image_replaced) return true;
    for (const std::int16_t ending : ending_commands)
        if (code == ending) return true;
    return false;
}

// The value of a hexadecimal digit character, -1 for any other character.
int hex_digit_value(unsigned ch) {
    if (ch >= '0' && ch <= '9') return static_cast<int>(ch - '0');
    if (ch >= 'A' && ch <= 'F') return static_cast<int>(ch - 'A' + 10);
    if (ch >= 'a' && ch <= 'f') return static_cast<int>(ch - 'a' + 10);
    return -1;
}

void show_value(int x, int y, std::uint8_t attr, std::uint8_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value);
    ui::save_window(byte_window);
    ui::put_text_attr(byte_window, x, y, attr, text);
    ui::show_window(byte_window);
}

} // namespace

int edit_byte(int start, int cursor, int rows) {
    auto& image = model::radio.image;
    if (cursor < 0 || cursor > last_address || cursor < start) return ui::command::escape;
    const int offset = cursor - start;
    const int x = first_value_column + 3 * (offset % bytes_per_row);
    const int y = bottom_dump_row(rows) - offset / bytes_per_row;
    auto value = image[static_cast<std::size_t>(cursor)];
    show_value(x, y, ui::colours.attr_input, value);
    int code = ui::command::none;
    for (;;) {
        code = ui::read_command();
        if (ends_byte_edit(code)) break;
        const int digit = hex_digit_value(ui::keyboard.key_char);
        if (digit < 0) continue;
        value = static_cast<std::uint8_t>((value << 4) | digit);
        show_value(x, y, ui::colours.attr_input, value);
    }
    if (code == ui::command::enter) image[static_cast<std::size_t>(cursor)] = value;
    show_value(x, y, ui::colours.attr_dialog, image[static_cast<std::size_t>(cursor)]);
    return code;
}

} // namespace memmap
