// The loop of the channel form: the field input of the selected line, storing
// on Enter, line selection, channel and group moves with the table following,
// and the commands that open the dialogs from the form.
#include <cstdio>
#include <cstring>

#include "edit/cell_editor.hpp"
#include "edit/channel_form.hpp"
#include "edit/copy_dialogs.hpp"
#include "edit/edit_actions.hpp"
#include "edit/field_locks.hpp"
#include "edit/main_table.hpp"
#include "edit/table_movement.hpp"
#include "edit/tone_list.hpp"
#include "edit/transmit_dialogs.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/feedback.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"
#include "ui/sound.hpp"
#include "ui/window.hpp"

namespace edit {
namespace {

constexpr int name_bytes = 8;
constexpr std::uint8_t full_channel_count_bit = 0x80;
constexpr std::uint8_t no_option_number_bit = 0x80; // in image 0x00AD
constexpr int group_record_rows = 1;
constexpr int channel_record_rows = 3;
constexpr std::uint8_t last_group_list_group = 7;
constexpr std::uint8_t last_table_line = 15;
constexpr int last_first_shown = 112; // the table shows channels 113-128 at most

auto& p() {
    return edit_positions;
}

// The position is read at each call, so the result follows every move. The callers take 0 as "no
// live channel" and must test for it before using the result as an offset.
std::uint16_t live_record() {
    return model::live_channel_record(p().current_group, p().current_channel);
}

void set_command(int code) {
    ui::keyboard.command_code = static_cast<std::int16_t>(code);
}

// --- The input of one line -----------------------------------------------------------

struct typed_input {
    int width;
    int type;
    bool steps_end_input; // next and previous value end the input unchanged
};

// The field input of a typed kind; width 0 for a field without input (a
// choice, a locked field, a name without room).
typed_input input_of(channel_field field) {
    // The widths match the buffers store_typed_field asks for: 9 characters and a NUL for its 10
    // bytes, 5 and a NUL for its 6.
    switch (field) {
        case channel_field::receive_frequency:
        case channel_field::transmit_frequency:
            return {9, ui::field_type::digits_space, false};
        case channel_field::receive_tone:
        case channel_field::transmit_tone:
            return {5, ui::field_type::tone, false};
        case channel_field::channel_name: {
            // The split takes room from the typed part: a split of 3 leaves 5 characters, 8 leaves
            // none and so no input. A value above 8 counts as no split and gives all 8.
            const std::uint8_t split = model::name_split();
            return {split > name_bytes ? name_bytes : name_bytes - split, ui::field_type::name,
                    false};
        }
        case channel_field::channel_id:
            return {model::id_mode() == 1 ? 3 : 10, ui::field_type::digits, true};
        case channel_field::option_number:
            return {3, ui::field_type::digits, true};
        case channel_field::dtmf_code_a:
        case channel_field::dtmf_code_b:
            return {16, ui::field_type::dtmf, true};
        default:
            return {0, 0, false};
    }
}

bool is_tone(channel_field field) {
    return field == channel_field::receive_tone || field == channel_field::transmit_tone;
}
bool is_frequency(channel_field field) {
    return field == channel_field::receive_frequency || field == channel_field::transmit_frequency;
}

// The text the field input starts from: the shown value without its padding;
// the option number as its digits only.
void starting_text(catalogue which, int kind, channel_field field, char* out, std::size_t size) {
    out[0] = '\0';
    if (field == channel_field::option_number) {
        // A missing record is read as 0xFF, the same as a channel without a number, so both start
        // from an empty input.
        const std::uint16_t record = live_record();
        const std::uint8_t number =
            record ? model::radio.image[record + model::option_number_byte] : 0xFF;
        if (number != 0xFF) std::snprintf(out, size, "%u", static_cast<unsigned>(number));
        return;
    }
    const field_text shown =
        format_channel_field(which, kind, p().current_group, p().current_channel, true);
    // The size passed in is the input width plus one, so a longer shown text is cut to what the
    // field can hold.
    std::snprintf(out, size, "%s", shown.text);
    for (std::size_t n = std::strlen(out); n > 0 && out[n - 1] == ' '; --n) out[n - 1] = '\0';
}

// The 8-byte name the catalogue stores: the input in front, the stored bytes
// behind the field width kept (0xFF read as zero bytes).
void build_name_buffer(const char* typed, int width, char* name) {
    // The buffer needs 9 bytes. Clearing it first puts zero bytes between a short input and the
    // kept part: with width 5, typed "AB" and stored bytes "XYZ" behind it, the result is "AB",
    // three zero bytes, then "XYZ". A strlen of it sees "AB" alone, so the kept part must be read
    // by position.
    std::memset(name, 0, name_bytes + 1);
    std::memcpy(name, typed,
                std::strlen(typed) < static_cast<std::size_t>(width)
                    ? std::strlen(typed)
                    : static_cast<std::size_t>(width));
    const std::uint16_t record =
        model::get_channel_record_offset(p().current_group, p().current_channel);
    // Without a record there is nothing to keep, and the rest stays zero.
    if (record == 0) return;
    for (int i = width; i < name_bytes; ++i) {
        const std::uint8_t c = model::radio.image[record + model::channel_name_field + i];
        name[i] = c == 0xFF ? '\0' : static_cast<char>(c);
    }
}

bool tone_frequency_exists(channel_field field) {
    const std::uint16_t record = live_record();
    if (record == 0) return false;
    return field == channel_field::receive_tone || model::has_transmit_frequency(record);
}

// Next value on a tone line: the LV/MLV list; a choice becomes the input and
// is stored as by Enter.
int offer_tone_list(channel_field field, char* text, int result) {
    // The field input has already ended when this runs; any command other than F2 passes through
    // with its result untouched.
    if (ui::keyboard.command_code != ui::command::f2 || !tone_frequency_exists(field))
        return result;
    char buffer[8] = {};
    // Pads the text with blanks to 5 characters and cuts it there, since exactly 5 bytes are
    // copied back after a choice.
    std::snprintf(buffer, sizeof buffer, "%-5.5s", text);
    if (!edit::run_tone_list(buffer)) {
        // Alt alone would close the whole form in dispatch. Here it ended just the list, so it is
        // replaced by a command without effect.
        if (ui::keyboard.command_code == ui::command::alt_alone) set_command(no_effect_command);
        return result;
    }
    std::memcpy(text, buffer, 5);
    text[5] = '\0';
    // Enter together with a result above 0 sends the chosen tone through store_line, so it gets
    // the same checks and line advance as a typed one.
    set_command(ui::command::enter);
    return 1;
}

struct line_input {
    // -1 means unchanged. It stays so on lines without input, where Enter then just moves to the
    // next line.
    int result = -1;
    char text[field_text_capacity] = {};
};

// Runs the field input of the selected line, or reads one command on a line
// without input. The command is left in ui::keyboard.command_code.
line_input read_line(catalogue which, int kind) {
    line_input in;
    const channel_field field = field_of_kind(which, kind);
    const std::uint16_t record = live_record();
    typed_input input = input_of(field);
    // The lock rules read the channel's record, so they are not asked for an empty channel. Its
    // typed lines keep their input, which lets a frequency be entered there.
    if (record != 0 && field_locked(field, record)) input.width = 0;
    if (input.width == 0) {
        ui::read_command();
        return in;
    }
    // Measured anew for each input, because the value widths depend on the current channel and
    // decide where the input must sit.
    const form_line_list lines = form_lines(which);
    const form_geometry g = measure_form(lines, p().current_group, p().current_channel);
    const form_line_place place = place_of_line(lines, g, channel_form.selected_line);
    starting_text(which, kind, field, in.text, static_cast<std::size_t>(input.width) + 1);
    // Tells the shared field editor whether this kind can be stepped. It is set for this one call
    // and cleared right after it, or later inputs would inherit the setting.
    ui::field_editor.space_cycles = input.steps_end_input ? 1 : 0;
    // Emptying a field and Enter stores none, except for the channel ID,
    // which always needs a value: there the old one comes back.
    const auto edit =
        field == channel_field::channel_id ? ui::edit_field : ui::edit_clearable_field;
    in.result =
        edit(place.value_x, place.row, ui::colours.attr_dialog, input.width, input.type, in.text);
    ui::field_editor.space_cycles = 0;
    if (is_tone(field)) in.result = offer_tone_list(field, in.text, in.result);
    if (field == channel_field::channel_name) {
        char name[name_bytes + 1];
        // Replaces the typed text by the full 8-byte name while the result stays that of the
        // input. This also happens for an unchanged name, where store_line ignores the buffer.
        build_name_buffer(in.text, input.width, name);
        std::memcpy(in.text, name, sizeof name);
    }
    return in;
}

// --- Enter -------------------------------------------------------------------------------

void advance_line(const form_line_list& lines) {
    channel_form.selected_line = (channel_form.selected_line + 1) % lines.count;
}

// The first count with bit 7 set is 128: 127 channels still leave room for one more.
bool channel_memory_full() {
    return (model::total_channel_count() & full_channel_count_bit) != 0;
}

void store_line(catalogue which, int kind, line_input& in, const form_line_list& lines) {
    const channel_field field = field_of_kind(which, kind);
    // An unchanged line stores nothing, so walking down the form with Enter leaves the image as it
    // is.
    if (in.result == -1 || input_of(field).width == 0) return advance_line(lines);
    const std::uint8_t g = p().current_group, ch = p().current_channel;
    if (is_frequency(field)) {
        // Only text entered on a channel that does not exist yet would need new room. An existing
        // channel can still be changed in a full memory, and emptying is let through. After the
        // error the selection stays on the line.
        if (!model::channel_exists(g, ch, true) && in.result != 0 && channel_memory_full()) {
            model::report_error(channel_memory_full_message);
            return;
        }
        store_typed_field(which, kind, in.text, g, ch, in.result);
        return advance_line(lines);
    }
    // The other fields move on only when the value was stored, so a refused one stays selected for
    // another try.
    if (store_typed_field(which, kind, in.text, g, ch, in.result) == store_result::stored)
        advance_line(lines);
}

// --- Channel and group moves ------------------------------------------------------------

std::uint8_t last_channel_of_mode() {
    switch (current_table_mode()) {
        case table_mode::full:
            return 127;
        case table_mode::full_wide:
        case table_mode::eight_channel_wide:
            return 15;
        default:
            return 7;
    }
}

std::uint8_t first_ordinary_group() {
    const std::uint8_t count = model::wide_group_count();
    // The wide groups take the lowest numbers: a count of 2 makes group 2 the first ordinary one.
    // 0xFF is read as no wide groups.
    return count == 0xFF ? 0 : count;
}

// The table's cursor line follows the channel: one line per step, the table
// scrolling by one line at its ends; in the short tables the line is the channel.
void go_to_channel(int channel) {
    const int step = channel - p().current_channel;
    int line = p().cursor_line + step;
    if (current_table_mode() != table_mode::full) line = channel;
    if (line < 0) line = 0;
    if (line > last_table_line) line = last_table_line;
    if (line > channel) line = channel;
    if (channel - line > last_first_shown) line = channel - last_first_shown;
    p().current_channel = static_cast<std::uint8_t>(channel);
    p().cursor_line = static_cast<std::uint8_t>(line);
}

enum class moved { no, channel, group };

moved move_in_group_list(int command) {
    const std::uint8_t group = p().current_group;
    switch (command) {
        case ui::command::page_up:
            // Page Up goes to the next higher number, which in the table lies downwards, so the
            // two directions are swapped. The ends are tested here because the form beeps there.
            if (group >= last_group_list_group) break;
            apply_movement(ui::command::down);
            return moved::group;
        case ui::command::page_down:
            if (group <= first_ordinary_group()) break;
            apply_movement(ui::command::up);
            return moved::group;
        default:
            apply_movement(command); // Home and End: the first ordinary group and group 7
            return moved::group;
    }
    ui::beep(1);
    return moved::no;
}

moved move_channel(int command) {
    // In the group list the groups take the place of the channels, so the same four keys move
    // between groups.
    if (is_group_list_mode()) return move_in_group_list(command);
    const int channel = p().current_channel;
    const int last = last_channel_of_mode();
    switch (command) {
        case ui::command::page_up:
            // At either end the switch is left for the beep below, and the answer "no" keeps
            // clean_up_after_move from touching anything.
            if (channel >= last) break;
            go_to_channel(channel + 1);
            return moved::channel;
        case ui::command::page_down:
            if (channel <= 0) break;
            go_to_channel(channel - 1);
            return moved::channel;
        case ui::command::home:
            go_to_channel(0);
            p().cursor_line = 0;
            return moved::channel;
        default:
            go_to_channel(last);
            return moved::channel;
    }
    ui::beep(1);
    return moved::no;
}

// The code usage follows the codes of the channel that is now current, except
// after Home to channel 0, End to channel 127 and the group moves of the
// eight-channel models.
void clean_up_after_move(int command, moved how) {
    if (how == moved::no) return;
    // Comes before the exceptions, so the flag is renewed after every move that happened, even
    // where the code usage is left alone.
    model::recompute_wide_group_flag();
    const std::uint8_t channel = p().current_channel;
    if (command == ui::command::home && channel == 0) return;
    // Concerns the full table only: in the short tables End reaches channel 15 or 7, and the code
    // usage is adjusted there.
    if (command == ui::command::end && channel == 127) return;
    if (how == moved::group && model::is_eight_channel_model()) return;
    fix_code_usage(p().current_group, channel);
}

// --- Commands that open other screens ---------------------------------------------------

void before_dialog(int topic) {
    core::program.help_context = field_help_context;
    // Topic 0 keeps the topic of the selected line. Nothing has to be put back afterwards, as the
    // form loop sets both values on each pass.
    if (topic != 0) core::program.help_topic = static_cast<std::int16_t>(topic);
}

void show_record_map(std::uint16_t offset, int rows) {
    if (edit_actions.show_record_map)
        edit_actions.show_record_map(offset, rows);
    else
        ui::beep(1);
}

bool group_exists() {
    return model::channel_exists(p().current_group, 0, false);
}

// Returns true when the table changed or a screen was shown over the form.
bool run_other_screen(int command) {
    switch (command) {
        case ui::command::f11:
            // The record maps work only with the memory map switch on. Without it, or without a
            // record to show, the key is ignored silently.
            if (!core::program.switch_memmap || !group_exists()) return false;
            show_record_map(model::get_group_record_offset(p().current_group), group_record_rows);
            return true;
        case ui::command::f12:
            if (!core::program.switch_memmap ||
                !model::channel_exists(p().current_group, p().current_channel, true))
                return false;
            show_record_map(
                model::get_channel_record_offset(p().current_group, p().current_channel),
                channel_record_rows);
            return true;
        case ui::command::shift_f(10):
            if (is_group_list_mode()) return false;
            // Closing or inserting a gap changes which channels the table shows, so the caller is
            // told to compose the background again. The group list has no channel position to do
            // this at.
            model::close_channel_gap(p().current_group, p().current_channel);
            return true;
        case ui::command::shift_f(9):
            if (is_group_list_mode()) return false;
            model::insert_channel_gap(p().current_group, p().current_channel);
            return true;
        case ui::command::shift_f(8):
            if (model::is_eight_channel_model() || multi_group_on() || !group_exists())
                return false;
            before_dialog(dialog_help_topic::group_copy);
            run_group_copy_dialog();
            return true;
        case ui::command::shift_f(5): {
            const std::uint16_t record = live_record();
            // The dialog starts from a receive tone; a channel whose tone word holds no_tone has
            // none to offer, and the command is ignored.
            if (record == 0 ||
                model::read_word(model::radio.image, record + model::receive_tone_word) ==
                    model::no_tone)
                return false;
            before_dialog(dialog_help_topic::transmit_tone);
            run_transmit_tone_dialog();
            return true;
        }
        case ui::command::shift_f(4):
            if (live_record() == 0) return false;
            before_dialog(dialog_help_topic::transmit_frequency);
            run_transmit_frequency_dialog();
            return true;
        case ui::command::shift_f(3):
            if (is_group_list_mode() || live_record() == 0) return false;
            before_dialog(dialog_help_topic::channel_copy);
            run_channel_copy_dialog_over(draw_form_panel);
            return true;
        default:
            return false;
    }
}

// --- The loop ------------------------------------------------------------------------------

bool clock_hidden_by_form() {
    // True when the form leaves out no line. The ID form is then at its tallest, 19 lines and 4
    // more rows, 23 in all.
    return !model::is_eight_channel_model() &&
           (model::radio.image[model::model_option_byte] & no_option_number_bit) == 0;
}

void keep_selection_inside(const form_line_list& lines) {
    if (channel_form.selected_line >= lines.count) channel_form.selected_line = lines.count - 1;
    if (channel_form.selected_line < 0) channel_form.selected_line = 0;
}

// One command of the form; false when it closes the form. follow is set when
// the table background must be composed afresh.
bool dispatch(catalogue which, int kind, line_input& in, const form_line_list& lines,
              bool& follow) {
    // Copied before anything runs, because dialogs and inputs opened from here can put another
    // code into the shared keyboard state.
    const int command = ui::keyboard.command_code;
    // A reference, so the arrow keys below change the selection of the form itself.
    int& line = channel_form.selected_line;
    switch (command) {
        case ui::command::escape:
        case ui::command::alt_alone:
            return false;
        case ui::command::f2:
        case ui::command::previous_value:
            // An empty channel has no value to step; the key is then used up without a beep.
            if (live_record() != 0)
                step_choice_field(which, kind, p().current_group, p().current_channel, command);
            follow = true;
            return true;
        case ui::command::enter:
            store_line(which, kind, in, lines);
            follow = true;
            return true;
        case ui::command::up:
            line = line == 0 ? lines.count - 1 : line - 1;
            return true;
        case ui::command::down:
            line = line + 1 >= lines.count ? 0 : line + 1;
            return true;
        case ui::command::left:
        case ui::command::right:
            line = line_in_other_column(lines, line);
            return true;
        case ui::command::page_up:
        case ui::command::page_down:
        case ui::command::home:
        case ui::command::end: {
            const moved how = move_channel(command);
            clean_up_after_move(command, how);
            follow = true;
            return true;
        }
        case ui::command::f7:
        case ui::command::f8: {
            const std::uint8_t group = p().current_group;
            apply_movement(command);
            // F7 and F8 count as a group move only if the group number really differs afterwards.
            // At an end of the range the clean-up is skipped.
            const bool changed = p().current_group != group;
            clean_up_after_move(command, changed ? moved::group : moved::no);
            follow = true;
            return true;
        }
        case ui::command::global_function_ran:
            follow = true;
            return true;
        default:
            // A command nobody knows also ends here and leaves the form open.
            if (run_other_screen(command)) follow = true;
            return true;
    }
}

} // namespace

void run_channel_form() {
    const catalogue which = current_catalogue();
    // Kept so that the clock returns to its earlier state on leaving, even if it was already
    // suppressed.
    const std::uint8_t clock_was_suppressed = core::program.clock_suppressed;
    if (clock_hidden_by_form()) core::program.clock_suppressed = 1;
    // Must be taken before the first drawing, as it is what the screen gets back at the end.
    ui::save_window(form_under_window);
    bool follow = true;
    for (;;) {
        // Renewed at the top of each pass, since the locks depend on the wide group and both the
        // drawing and the input ask them.
        model::recompute_wide_group_flag();
        const form_line_list lines = form_lines(which);
        keep_selection_inside(lines);
        const int kind = lines.kinds[channel_form.selected_line];
        core::program.help_context = field_help_context;
        core::program.help_topic = static_cast<std::int16_t>(field_help_topic(which, kind));
        draw_channel_form(form_window, channel_form.selected_line, follow);
        // Cleared after the drawing that used it, so the next pass composes the background only if
        // dispatch asks for it.
        follow = false;
        line_input in = read_line(which, kind);
        // Tested before dispatch: when the program is to end, the text just typed is dropped and
        // not stored.
        if (core::program.quit_requested) break;
        if (!dispatch(which, kind, in, lines, follow)) break;
    }
    if (ui::window_holds_snapshot(form_background_window)) ui::drop_window(form_background_window);
    ui::show_window(form_under_window);
    core::program.clock_suppressed = clock_was_suppressed;
    // The channel the form is left on gets its code usage adjusted too, even if it was reached by
    // Home or End and passed over then.
    fix_code_usage(p().current_group, p().current_channel);
}

} // namespace edit
