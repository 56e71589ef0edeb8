/*
 * Edits the table of receive and transmit frequency pairs directly in the radio image, and offers
 * the storing procedure for channel records too. A frequency_target is turned into the image
 * offset of a ten-byte block: four bytes receive, four bytes transmit, then one step code for
 * each. Formatting, clearing and storing all work on that block, with 0xFF marking absent data and
 * offset 0 meaning that there is no target. The editor redraws from the image on every pass, and
 * only Enter hands a typed text to store_frequency. A transmit frequency depends on its receive
 * frequency: it can't be stored without one and is cleared together with it.
 */
#include "signalling/frequency_table.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/text/messages.hpp"
#include "model/band_limits.hpp"
#include "model/channel_record.hpp"
#include "model/default_image.hpp"
#include "model/directory.hpp"
#include "model/frequency_digits.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/wait_key.hpp"
#include "ui/window.hpp"

namespace signalling {
namespace {

constexpr std::uint8_t empty_byte = 0xFF;
constexpr std::size_t frequency_bytes = 4;
constexpr std::size_t step_code_byte = 8; // + column

// Layout of the editor.
constexpr int box_x = 21, box_y = 2, box_height = 21;
constexpr int box_width_without_gap = 33;
constexpr int title_message = 662;
constexpr int receive_heading_message = 421, transmit_heading_message = 422;
constexpr const char* unit_text = "[MHz]";
constexpr int heading_row = 5;
constexpr int receive_heading_column = 30;
constexpr int transmit_heading_offset = 42; // + gap
constexpr int first_entry_row = 6;
constexpr int line_column = 24;
constexpr int number_cells = 2;
constexpr int receive_field_column = 30;
// One field to the next is 9 cells, two brackets and the gap.
constexpr int field_pitch = 11; // + gap, from one field to the next
constexpr int min_gap = 3;
constexpr int heading_room = 10; // a longer heading widens the gap
constexpr int key_help_normal = 13, key_help_shift = 0;
constexpr int help_context = 12, help_topic = 264;
constexpr int leaving_messages[] = {342, 343, 344};
constexpr int leaving_box_row = 6;

constexpr int screen_window = 50; // the screen under the editor
constexpr int editor_window = 51;
constexpr int leaving_window = 58;
constexpr int refusal_window = 59;

std::uint8_t* image() {
    return model::radio.image.data();
}

bool all_empty(const std::uint8_t* bytes, std::size_t count) {
    return std::all_of(bytes, bytes + count, [](std::uint8_t b) { return b == empty_byte; });
}

// Keeps the current screen in a window of its own and brings it back after the key, so a refusal
// can appear over whatever the caller has drawn.
void refuse(int message) {
    ui::save_window(refusal_window);
    ui::error_box(message);
    ui::wait_key();
    ui::show_window(refusal_window);
}

// Looks at all nine positions and takes a terminator as not blank, so only a full nine spaces
// count; a shorter run of spaces is caught by text_has_space instead.
bool text_is_blank(const char* text) {
    for (int i = 0; i < frequency_text_width; ++i)
        if (text[i] != ' ') return false;
    return true;
}

bool text_has_space(const char* text) {
    for (int i = 0; i < frequency_text_width && text[i] != '\0'; ++i)
        if (text[i] == ' ') return true;
    return false;
}

// Column 0 wipes all ten bytes, because a transmit frequency may not stand without a receive
// frequency. Column 1 wipes bytes 4-7 and step code byte 9 and leaves the receive side alone.
void clear_frequencies(std::size_t block, const frequency_target& target, int column) {
    std::uint8_t* bytes = image() + block;
    if (column == 0) {
        std::memset(bytes, empty_byte, 2 * frequency_bytes + 2);
        return;
    }
    std::memset(bytes + frequency_bytes, empty_byte, frequency_bytes);
    bytes[step_code_byte + 1] = empty_byte;
    // A channel's transmit tone goes with its transmit frequency. The block starts at the receive
    // frequency field, so subracting that field's offset leads back to the start of the record.
    if (target.mode == frequency_mode::channel)
        model::write_word(model::radio.image,
                          block - model::receive_frequency_field + model::transmit_tone_word,
                          model::no_tone);
}

// --- The editor's picture --------------------------------------------------------

struct editor_layout {
    char receive_heading[64];
    char transmit_heading[64];
    int gap;
};

editor_layout layout_of_editor() {
    editor_layout l{};
    std::snprintf(l.receive_heading, sizeof l.receive_heading, "%s %s",
                  core::message_text(receive_heading_message), unit_text);
    std::snprintf(l.transmit_heading, sizeof l.transmit_heading, "%s %s",
                  core::message_text(transmit_heading_message), unit_text);
    // Both headings widen the same gap, each by what it has beyond 10 characters, unit included.
    // Lengths of 12 and 15 give 3 + 2 + 5 = 10.
    l.gap = min_gap;
    for (const char* heading : {l.receive_heading, l.transmit_heading}) {
        const int length = static_cast<int>(std::strlen(heading));
        if (length > heading_room) l.gap += length - heading_room;
    }
    return l;
}

// With the smallest gap of 3 the receive field is in column 30 and the transmit field in column 30
// + 14 = 44.
int field_column(const editor_layout& l, int column) {
    return receive_field_column + (l.gap + field_pitch) * column;
}

void draw_entry(int w, const editor_layout& l, int entry) {
    char line[80];
    // The empty string printed with width l.gap yields the gap itself. The frequencies are then
    // written over the blank cells, so an absent one leaves its brackets empty.
    std::snprintf(line, sizeof line, "%2d : [         ]%*s[         ]", entry + 1, l.gap, "");
    const int y = first_entry_row + entry;
    ui::put_text(w, line_column, y, line);
    const frequency_target target{frequency_mode::table, entry, 0, 0};
    for (int column = 0; column < frequency_columns; ++column) {
        char cell[frequency_text_width + 1];
        format_frequency_cell(target, column, cell);
        ui::put_text(w, field_column(l, column), y, cell);
    }
}

void draw_editor(const editor_layout& l) {
    const int w = editor_window;
    ui::save_window(w);
    // Each picture starts again from the screen saved on entry, so that window has to be filled
    // before the first call.
    ui::copy_window(w, screen_window);
    ui::draw_titled_box(w, box_x, box_y, l.gap + box_width_without_gap, box_height, title_message);
    ui::put_text(w, receive_heading_column, heading_row, l.receive_heading);
    ui::put_text(w, l.gap + transmit_heading_offset, heading_row, l.transmit_heading);
    for (int entry = 0; entry < frequency_table_rows; ++entry) draw_entry(w, l, entry);
    // Marks just the entry number; the selected cell gets its colour from the field editor.
    ui::set_cell_attrs(w, line_column, first_entry_row + frequency_table.row,
                       ui::colours.attr_select, number_cells);
    ui::show_key_help(w, key_help_normal, key_help_shift);
    ui::show_window(w);
}

void show_leaving_notice() {
    ui::message_list list;
    list.window = leaving_window;
    list.y = leaving_box_row;
    list.attr = ui::colours.attr_dialog;
    list.heading = ui::list_heading::none;
    list.messages = leaving_messages;
    list.count = static_cast<int>(std::size(leaving_messages));
    list.centred = true;
    list.closing_line = true;
    ui::message_list_box(list);
}

// Enter on a cell: stores an edited text; a clear or a refusal keeps the
// cursor where it is (after bringing back the defaults when the table became
// empty), anything else moves to the next cell.
void enter_cell(char* text, int input_result) {
    auto& s = frequency_table;
    // A result of -1 skips the storing, so Enter simply walks on to the next cell.
    if (input_result != -1) {
        const frequency_target target{frequency_mode::table, s.row, 0, 0};
        if (store_frequency(text, target, s.column, input_result) != frequency_store::stored) {
            // The table counts as empty when no entry has a receive frequency. This is looked at
            // after a refusal as well as after a clear.
            bool any_present = false;
            for (int entry = 0; entry < frequency_table_rows; ++entry)
                any_present = any_present || frequency_entry_present(entry);
            if (!any_present) model::load_default_frequency_table();
            return;
        }
    }
    // Enter goes from receive to transmit, then to the receive cell of the next entry, and from
    // the last entry back to the first.
    if (s.column == 0) {
        s.column = 1;
    } else {
        s.column = 0;
        s.row = (s.row + 1) % frequency_table_rows;
    }
}

} // namespace

std::size_t frequency_block_offset(const frequency_target& target) {
    if (target.mode == frequency_mode::channel) {
        const std::uint16_t record = model::get_channel_record_offset(target.group, target.channel);
        // The 0 for a missing channel must be passed on before the field offset is added,
        // otherwise the sum would look like a valid block.
        return record == 0 ? 0 : record + model::receive_frequency_field;
    }
    // An entry out of range is moved to the nearest end: -1 becomes 0 and 16 becomes 15. Table
    // mode therefore stays inside the table.
    const int entry = std::clamp(target.entry, 0, frequency_table_rows - 1);
    return model::frequency_table +
           model::frequency_table_entry_size * static_cast<std::size_t>(entry);
}

void format_frequency_cell(const frequency_target& target, int column, char* out) {
    // Written first so that each early return leaves an empty text.
    out[0] = '\0';
    if (target.mode == frequency_mode::channel &&
        model::live_channel_record(target.group, target.channel) == 0)
        return;
    const std::size_t block = frequency_block_offset(target);
    if (block == 0) return;
    const std::uint8_t* bytes = image() + block + frequency_bytes * (column == 0 ? 0 : 1);
    // Absent means that all four bytes are 0xFF; a partly filled value is still formatted.
    if (all_empty(bytes, frequency_bytes)) return;
    model::format_frequency(bytes, out);
}

// Stricter than the test in format_frequency_cell: one 0xFF among the four receive bytes is enough
// to make the entry count as absent.
bool frequency_entry_present(int entry) {
    const frequency_target target{frequency_mode::table, entry, 0, 0};
    const std::uint8_t* bytes = image() + frequency_block_offset(target);
    return std::none_of(bytes, bytes + frequency_bytes,
                        [](std::uint8_t b) { return b == empty_byte; });
}

int store_frequency(char* text, const frequency_target& target, int column, int input_result) {
    const std::size_t block = frequency_block_offset(target);
    if (block == 0) return frequency_store::cleared_or_refused;
    const bool transmit = column != 0;
    // Comes before the test for an emptied cell, so even clearing a transmit cell brings up the
    // refusal when there is no receive frequency.
    if (transmit && all_empty(image() + block, frequency_bytes)) {
        refuse(receive_first_message);
        return frequency_store::cleared_or_refused;
    }
    // Must precede the test for spaces, which would refuse nine spaces as a bad frequency instead
    // of clearing the cell.
    if (input_result == 0 || text_is_blank(text)) {
        clear_frequencies(block, target, column);
        return frequency_store::cleared_or_refused;
    }
    if (text_has_space(text)) {
        refuse(bad_frequency_message);
        return frequency_store::cleared_or_refused;
    }
    // Clamps the text in place before it is converted, so the caller's buffer and the converted
    // number agree.
    model::clamp_frequency_text(text);
    const std::uint32_t hertz = model::hertz_from_mhz(std::strtod(text, nullptr));
    const model::step_choice step =
        model::choose_step(hertz, model::band_code(), transmit, core::program.switch_step != 0);
    std::uint8_t* bytes = image() + block;
    // Stores the frequency that choose_step returned, which need not equal the typed one, in units
    // of 10 Hz. 145.12500 MHz is 145125000 Hz and is packed as 14512500, matching the five
    // decimals shown.
    model::pack_frequency(bytes + frequency_bytes * (transmit ? 1 : 0), step.hertz / 10);
    // The step code belongs to the frequency just packed: byte 8 for receive, byte 9 for transmit.
    // The other column's bytes stay as they are.
    bytes[step_code_byte + (transmit ? 1 : 0)] = static_cast<std::uint8_t>(step.code);
    return frequency_store::stored;
}

void frequency_table_editor() {
    core::program.help_context = help_context;
    core::program.help_topic = help_topic;
    // Measured once, since the headings stay the same while the editor runs.
    const editor_layout l = layout_of_editor();
    // Spaces are typed; an emptied cell, or nine spaces, clears the entry.
    ui::field_editor.space_cycles = 0;
    ui::save_window(screen_window);
    for (;;) {
        draw_editor(l);
        auto& s = frequency_table;
        char text[frequency_text_width + 1];
        // Rereads the image on each pass, so after a refusal or an arrow key the cell shows the
        // stored value and not the typed text.
        format_frequency_cell({frequency_mode::table, s.row, 0, 0}, s.column, text);
        const int result = ui::edit_clearable_field(
            field_column(l, s.column), first_entry_row + s.row, ui::colours.attr_dialog,
            frequency_text_width, ui::field_type::digits_space, text);
        switch (ui::keyboard.command_code) {
            case ui::command::enter:
                enter_cell(text, result);
                break;
            case ui::command::up:
                s.row = (s.row + frequency_table_rows - 1) % frequency_table_rows;
                break;
            case ui::command::down:
                s.row = (s.row + 1) % frequency_table_rows;
                break;
            case ui::command::left:
            case ui::command::right:
                // With two columns, Left and Right both amount to switching to the other one.
                s.column = 1 - s.column;
                break;
            case ui::command::escape:
            case ui::command::alt_alone:
                // The notice is drawn over the editor, and only then is the screen from before the
                // editor put back.
                show_leaving_notice();
                ui::show_window(screen_window);
                return;
            default:
                break;
        }
    }
}

} // namespace signalling
