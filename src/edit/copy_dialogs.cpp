/*
 * Copies a channel or a whole group to another place in the radio image and runs the two dialogs
 * that ask for the destination. Each dialog loops over a redraw from the screen saved at opening,
 * one number input and the command that ended it. It stays open after a copy, with the entered
 * number as the next proposal, and ends only on Escape or Alt alone. Destination channels are
 * created through the model first and their contents copied afterwards, so record offsets are
 * looked up after the additions. Numbers are 0-based inside and 1-based on screen.
 */
#include "edit/copy_dialogs.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/text/messages.hpp"
#include "edit/main_table.hpp"
#include "model/channel_codes.hpp"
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
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/window.hpp"

namespace edit {
namespace {

// Also used in copy_group as the bound of the channel loops and as the largest total number of
// channels.
constexpr int group_count = 128;
constexpr int number_cells = 3;
constexpr int dialog_line_column = 31;
constexpr int dialog_line_row = 9;
constexpr int narrow_box_width = 30;
constexpr int wide_box_width = 48;
constexpr int box_height = 5;
constexpr int narrow_field_column = 53;
constexpr int group_field_column = 61;
constexpr int channel_field_column = 72;
constexpr int channel_copy_title = 370;
constexpr int group_copy_title = 373;
constexpr int group_label = 601;
constexpr int channel_label = 602;
constexpr int key_help_normal = 10;
constexpr int key_help_shift = 4;

auto& img() {
    return model::radio.image;
}

// --- Copying --------------------------------------------------------------------

void copy_side_tables(std::uint8_t from_block, std::uint8_t to_block) {
    // These tables are indexed by the channel's block, not by its record offset, so copying the
    // record alone would leave the new channel with whatever its block held.
    std::memcpy(&img()[model::id_entry_offset(to_block)],
                &img()[model::id_entry_offset(from_block)], model::channel_id_entry_size);
    for (const model::dtmf_code code : {model::dtmf_code::a, model::dtmf_code::b})
        std::memcpy(&img()[model::dtmf_entry_offset(code, to_block)],
                    &img()[model::dtmf_entry_offset(code, from_block)], model::dtmf_entry_size);
    model::write_block_flag(model::flag_kind::channel, to_block,
                            model::read_block_flag(model::flag_kind::channel, from_block));
}

// A new destination channel made a copy of the source channel: record, its own
// numbers, name-table entry and side tables.
void fill_copied_channel(std::uint8_t source_group, std::uint8_t source_channel, std::uint8_t group,
                         std::uint8_t channel) {
    const std::uint16_t from = model::get_channel_record_offset(source_group, source_channel);
    const std::uint16_t to = model::get_channel_record_offset(group, channel);
    // Offset 0 means that there is no record; nothing is written then.
    if (from == 0 || to == 0) return;
    std::memmove(&img()[to], &img()[from], model::channel_record_size);
    // The record copy brought the source's numbers along, so they are replaced after it. They are
    // stored 1-based: channel index 4 of group index 0 gets 5 and 1.
    img()[to + model::channel_number_byte] = static_cast<std::uint8_t>(channel + 1);
    img()[to + model::channel_group_byte] = static_cast<std::uint8_t>(group + 1);
    const std::uint8_t position = model::find_directory_position(group, channel);
    // A position outside the directory has no name-table entry. The name is read from the new
    // record, which already holds the source's name at this point.
    if (position < model::directory_positions)
        std::memcpy(&model::radio.channel_names[position * model::name_length],
                    &img()[to + model::record_name], model::name_length);
    copy_side_tables(model::channel_block_of(source_group, source_channel),
                     model::channel_block_of(group, channel));
}

// A group lives only while it has channels: replacing the only channel of a
// group would otherwise free the group record and lose its name and flag.
struct kept_group {
    // Stays false when there is nothing to save, which turns restore_group into a no-op.
    bool kept = false;
    std::uint8_t record_tail[model::group_record_size - 2] = {}; // bytes 2-15
    std::uint8_t flag = 0;
    std::uint8_t name_entry[model::name_length] = {};
};

// Must run before the channel is deleted. The caller has checked that the channel exists, so a
// count of 1 means it is the one about to be replaced; with more channels the group survives by
// itself and nothing is saved.
kept_group keep_group_of_last_channel(std::uint8_t group) {
    kept_group kept;
    const std::uint16_t record = model::get_group_record_offset(group);
    if (record == 0 || model::group_channel_count(group) != 1) return kept;
    kept.kept = true;
    std::memcpy(kept.record_tail, &img()[record + 2], sizeof kept.record_tail);
    kept.flag = model::test_group_flag(group);
    const std::uint8_t block = model::group_block_of(group);
    if (block < model::record_slots)
        std::memcpy(kept.name_entry, &model::radio.group_names[block * model::name_length],
                    model::name_length);
    return kept;
}

void restore_group(std::uint8_t group, const kept_group& kept) {
    // Looked up again instead of being remembered, because the group record may have been freed
    // and created anew in between. The same holds for the block below.
    const std::uint16_t record = model::get_group_record_offset(group);
    if (!kept.kept || record == 0) return;
    std::memcpy(&img()[record + 2], kept.record_tail, sizeof kept.record_tail);
    model::write_flag(group, 0, model::flag_kind::group, kept.flag);
    const std::uint8_t block = model::group_block_of(group);
    if (block < model::record_slots)
        std::memcpy(&model::radio.group_names[block * model::name_length], kept.name_entry,
                    model::name_length);
}

} // namespace

channel_copy_limits current_channel_copy_limits() {
    const bool wide = core::program.in_wide_group != 0;
    const bool multi_group = model::radio.multi_group_option != 0;
    if (model::is_eight_channel_model()) {
        const int per_group = wide ? 16 : 8;
        // Example: with the multi-group option and two wide groups the limit is 8 + 15 * 2 = 38
        // channels; without the option it is 8.
        const int limit =
            multi_group ? static_cast<std::uint8_t>(8 + 15 * model::wide_group_count()) : 8;
        return {per_group, false, limit};
    }
    // The only case that offers a group field. In the others the copy stays within the source
    // group.
    if (!multi_group) return {128, true, 128};
    const int per_group = wide ? 16 : 128;
    return {per_group, false, per_group};
}

// Returns 0 after a copy and 1 when the channel could not be added. Source and destination must
// differ, because an existing destination is deleted before the source is read;
// enter_channel_number checks this.
int copy_channel(std::uint8_t source_group, std::uint8_t source_channel, std::uint8_t group,
                 std::uint8_t channel, int memory_limit) {
    kept_group kept;
    // Replacing a channel does not raise the total, so the memory limit is tested only for a new
    // destination.
    if (model::channel_exists(group, channel, true)) {
        kept = keep_group_of_last_channel(group);
        model::delete_channel(group, channel);
    } else if (model::total_channel_count() >= memory_limit) {
        model::report_error(memory_full_message);
        return 1;
    }
    if (model::add_channel(group, channel) != 0) return 1;
    // Needs the group record that add_channel has just brought back; before that call there may be
    // no record to restore into.
    restore_group(group, kept);
    fill_copied_channel(source_group, source_channel, group, channel);
    return 0;
}

int copy_group(std::uint8_t source_group, std::uint8_t group) {
    // Counts the channels as they will be after the destination's own are gone: a total of 100
    // with 40 in the source and 20 in the destination gives 120 and fits, while 5 in the
    // destination gives 135 and is refused. The test precedes the deletion, so a refused copy
    // leaves the destination as it was.
    const int after = model::total_channel_count() + model::group_channel_count(source_group) -
                      model::group_channel_count(group);
    if (after > group_count) {
        model::report_error(memory_full_message);
        return 1;
    }
    // Empties the destination so that channels the source lacks do not remain. The source must be
    // another group, or it would be emptied here too.
    for (int ch = 0; ch < group_count; ++ch)
        model::delete_channel(group, static_cast<std::uint8_t>(ch));
    for (int ch = 0; ch < group_count; ++ch) {
        const auto channel = static_cast<std::uint8_t>(ch);
        if (!model::channel_exists(source_group, channel, true)) continue;
        if (model::add_channel(group, channel) != 0) break;
        fill_copied_channel(source_group, channel, group, channel);
    }
    // Looked up only now because a destination group has a record only once it has a channel. A
    // source without channels ends at the test below, with the destination left empty.
    const std::uint16_t from = model::get_group_record_offset(source_group);
    const std::uint16_t to = model::get_group_record_offset(group);
    if (from == 0 || to == 0) return 0;
    model::write_flag(group, 0, model::flag_kind::group, model::test_group_flag(source_group));
    // Byte 0 of the destination record is left as it is. The name-table entry below is taken from
    // this record, so it has to follow the copy.
    std::memmove(&img()[to + 1], &img()[from + 1], model::group_record_size - 1);
    const std::uint8_t block = model::group_block_of(group);
    if (block < model::record_slots)
        std::memcpy(&model::radio.group_names[block * model::name_length],
                    &img()[to + model::record_name], model::name_length);
    return 0;
}

// --- The dialog frame --------------------------------------------------------------

void open_dialog() {
    // Must come before anything of the dialog is drawn, since each redraw and the closing start
    // from this picture.
    ui::save_window(dialog_snapshot_window);
}

void begin_dialog_redraw() {
    ui::save_window(dialog_window);
    // Puts the clean screen back into the dialog window, so numbers and messages of the previous
    // round do not show through.
    ui::copy_window(dialog_window, dialog_snapshot_window);
}

void close_dialog() {
    // The old screen has to be visible again before the edit window is saved; in the other order
    // the edit window would take in the dialog.
    ui::show_window(dialog_snapshot_window);
    ui::save_window(edit_window);
    show_table_key_help(edit_window);
    ui::show_window(edit_window);
}

namespace {

// --- Number fields ------------------------------------------------------------------

struct number_field {
    int x;
    int proposal; // 0-based
    int limit;    // numbers run 1..limit
};

// "%3d" of a 0-based number + 1 (numbers here stay below 1000).
void format_number(int number, char* out4) {
    // Needs room for four characters, three cells and the terminator. The remainder keeps the
    // number within three digits; 4 becomes "5" with two leading spaces.
    std::snprintf(out4, number_cells + 1, "%3u", static_cast<unsigned>(number + 1) % 1000u);
}

// Runs the field input of a number field; returns its result with the command
// in ui::keyboard.command_code.
int read_number(const number_field& field, char* text) {
    // The input starts with the proposal in its text, so Enter without typing accepts the proposed
    // number.
    format_number(field.proposal, text);
    ui::field_editor.space_cycles = 0;
    ui::field_editor.enter_starts_action = 1; // the copy
    return ui::edit_field(field.x, dialog_line_row, ui::colours.attr_dialog, number_cells,
                          ui::field_type::digits, text);
}

// Characters the user typed hold a space: message box 540.
bool typed_space(const char* text, int result) {
    // Looks at the first result characters only, because the proposal itself is padded with
    // spaces: an untouched "  5" with result 0 passes, while "1 5" with result 3 is refused.
    for (int i = 0; i < result && text[i] != '\0'; ++i)
        if (text[i] == ' ') {
            model::report_error(bad_number_message);
            return true;
        }
    return false;
}

// The entered number, 0-based: above the limit it becomes the limit with a
// beep, 0 becomes 1.
int entered_number(const char* text, int limit) {
    // Leading spaces are skipped, and a text without digits counts as 0. With a limit of 16, "20"
    // beeps and returns 15, and "0" returns 0, the first number.
    int n = std::atoi(text);
    if (n > limit) {
        n = limit;
        model::report_beep(1);
    }
    if (n < 1) n = 1;
    return n - 1;
}

// Wraps at both ends: with a limit of 16, F2 goes from 15 to 0 and the other command from 0 to 15.
// Adding the limit first keeps the remainder from going negative. Any command but F2 steps back,
// so callers test with steps() first.
int stepped(int proposal, int limit, int command) {
    return command == ui::command::f2 ? (proposal + 1) % limit : (proposal + limit - 1) % limit;
}

bool closes(int command) {
    return command == ui::command::escape || command == ui::command::alt_alone;
}

bool steps(int command) {
    return command == ui::command::f2 || command == ui::command::previous_value;
}

void put_number(int x, int number) {
    char text[number_cells + 1];
    format_number(number, text);
    ui::put_text(dialog_window, x, dialog_line_row, text);
}

// --- Channel copy -------------------------------------------------------------------

struct channel_copy {
    channel_copy_limits limits;
    std::uint8_t source_group, source_channel;
    int group, channel; // the proposal
    // Becomes true only when limits.group_field is set, since Left and Right are ignored
    // otherwise.
    bool on_group_field;
    // Draws what lies under the dialog; null stands for the main table.
    dialog_background background;
};

void draw_channel_copy(const channel_copy& d) {
    begin_dialog_redraw();
    const int w = dialog_window;
    if (d.background) {
        d.background(w);
    } else {
        draw_table_lines(w, first_shown_channel());
        highlight_row_number(w);
        draw_title_rows(w);
    }
    char line[96];
    if (d.limits.group_field) {
        ui::draw_titled_box(w, dialog_box_column, dialog_box_row, wide_box_width, box_height,
                            channel_copy_title);
        char group[8], channel[8];
        std::snprintf(group, sizeof group, "%d", d.source_group + 1);
        std::snprintf(channel, sizeof channel, "%d", d.source_channel + 1);
        // The field columns depend on this format. With labels of at most 4 cells the bracket
        // interiors start at offsets 30 and 41, which from column 31 gives 61 and 72.
        std::snprintf(line, sizeof line, "%4s %3s %4s %3s ----> %4s [   ] %4s [   ]",
                      core::message_text(group_label), group, core::message_text(channel_label),
                      channel, core::message_text(group_label), core::message_text(channel_label));
        ui::put_text(w, dialog_line_column, dialog_line_row, line);
        // Both numbers are drawn because the input covers only the active field; the narrow box
        // has a single field, which the input fills itself.
        put_number(group_field_column, d.group);
        put_number(channel_field_column, d.channel);
    } else {
        ui::draw_titled_box(w, dialog_box_column, dialog_box_row, narrow_box_width, box_height,
                            channel_copy_title);
        char channel[8];
        std::snprintf(channel, sizeof channel, "%d", d.source_channel + 1);
        // Here the bracket interior starts at offset 22, so column 31 + 22 = 53 is the field
        // column of the narrow box.
        std::snprintf(line, sizeof line, "%4s %3s   ----> %4s[   ]",
                      core::message_text(channel_label), channel,
                      core::message_text(channel_label));
        ui::put_text(w, dialog_line_column, dialog_line_row, line);
    }
    ui::show_key_help(w, key_help_normal, key_help_shift);
    ui::show_window(w);
}

number_field active_field(const channel_copy& d) {
    // A group number runs to 128 whatever the channel limit is.
    if (d.on_group_field) return {group_field_column, d.group, group_count};
    const int x = d.limits.group_field ? channel_field_column : narrow_field_column;
    return {x, d.channel, d.limits.channels_per_group};
}

void enter_channel_number(channel_copy& d, const char* text) {
    // Stored before the comparison, so the number becomes the next proposal even when nothing is
    // copied. Choosing the source itself has to stop here, because copy_channel would delete it.
    d.channel = entered_number(text, d.limits.channels_per_group);
    const int group = d.limits.group_field ? d.group : d.source_group;
    if (group == d.source_group && d.channel == d.source_channel) return;
    copy_channel(d.source_group, d.source_channel, static_cast<std::uint8_t>(group),
                 static_cast<std::uint8_t>(d.channel), d.limits.memory_limit);
}

} // namespace

void run_channel_copy_dialog_over(dialog_background background) {
    const auto& p = edit_positions;
    channel_copy d{current_channel_copy_limits(),
                   p.current_group,
                   p.current_channel,
                   p.current_group,
                   p.current_channel,
                   false,
                   background};
    open_dialog();
    for (;;) {
        draw_channel_copy(d);
        const number_field field = active_field(d);
        char text[number_cells + 1];
        const int result = read_number(field, text);
        // Read straight after the input, because the command lives in shared keyboard state.
        const int command = ui::keyboard.command_code;
        if (closes(command)) break;
        if (steps(command)) {
            // Steps from the stored proposal, not from the typed text, which is dropped when the
            // round ends.
            const int next = stepped(field.proposal, field.limit, command);
            (d.on_group_field ? d.group : d.channel) = next;
        } else if ((command == ui::command::left || command == ui::command::right) &&
                   d.limits.group_field) {
            d.on_group_field = !d.on_group_field;
        } else if (command == ui::command::enter && !typed_space(text, result)) {
            // Enter on the group field only fixes the group and moves on to the channel field; the
            // copy needs a second Enter there. A text refused by typed_space changes nothing, and
            // the next round shows the old proposal again.
            if (d.on_group_field) {
                d.group = entered_number(text, group_count);
                d.on_group_field = false;
            } else {
                enter_channel_number(d, text);
            }
        }
    }
    close_dialog();
}

void run_channel_copy_dialog() {
    run_channel_copy_dialog_over(nullptr);
}

// --- Group copy ------------------------------------------------------------------------

namespace {

void draw_group_copy(std::uint8_t source) {
    begin_dialog_redraw();
    const int w = dialog_window;
    draw_table_lines(w, first_shown_channel());
    highlight_row_number(w);
    draw_title_rows(w);
    // The number field stays blank here, as read_number fills it with the proposal.
    ui::draw_titled_box(w, dialog_box_column, dialog_box_row, narrow_box_width, box_height,
                        group_copy_title);
    char group[8], line[96];
    std::snprintf(group, sizeof group, "%d", source + 1);
    std::snprintf(line, sizeof line, "%4s %3s   ----> %4s[   ]", core::message_text(group_label),
                  group, core::message_text(group_label));
    ui::put_text(w, dialog_line_column, dialog_line_row, line);
    ui::show_key_help(w, key_help_normal, key_help_shift);
    ui::show_window(w);
}

} // namespace

void run_group_copy_dialog() {
    const std::uint8_t source = edit_positions.current_group;
    // Begins at the source group, so Enter straight after opening copies nothing.
    int proposal = source;
    open_dialog();
    for (;;) {
        draw_group_copy(source);
        char text[number_cells + 1];
        const int result = read_number({narrow_field_column, proposal, group_count}, text);
        const int command = ui::keyboard.command_code;
        if (closes(command)) break;
        if (steps(command)) {
            proposal = stepped(proposal, group_count, command);
        } else if (command == ui::command::enter && !typed_space(text, result)) {
            proposal = entered_number(text, group_count);
            // Copying a group onto itself would lose it, since copy_group deletes the
            // destination's channels first.
            if (proposal != source) copy_group(source, static_cast<std::uint8_t>(proposal));
        }
    }
    close_dialog();
}

} // namespace edit
