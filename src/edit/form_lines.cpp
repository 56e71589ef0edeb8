/*
 * Works out the shape of a channel form from the layout, the model and the channel on show.
 * form_lines picks the kinds, measure_form sizes the columns from the real label and value texts,
 * and place_of_line turns a line number into screen cells with both results. A geometry therefore
 * fits only the list and channel it was measured for. The key help goes another way: it looks the
 * line number up in the ID layout, even while the option form is shown.
 */
#include "edit/form_lines.hpp"

#include <algorithm>
#include <cstring>

#include "core/text/messages.hpp"
#include "edit/field_locks.hpp"
#include "edit/main_table.hpp"
#include "model/channel_codes.hpp"
#include "model/channel_marks.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/form_layout.hpp"

namespace edit {
namespace {

constexpr std::uint8_t no_option_number_bit = 0x80; // in image 0x00AD

// Kind numbers a form can drop. The same field has a different number in each layout, for example
// the channel flag with 11 and 9, so the pair of tables must follow the catalogue.
struct left_out_kinds {
    int name, channel_flag, option_number;
};
constexpr left_out_kinds id_layout_left_out = {4, 11, 15};
constexpr left_out_kinds option_layout_left_out = {4, 9, 13};

// Label messages of each column: first message and count.
struct label_run {
    int first, count;
};
// Messages run on without gaps: 346 to 364 for the ID layout, 791 to 804 and 805 to 811 for the
// option layout. The 14 and 7 must agree with first_second_column_kind.
constexpr label_run id_layout_labels = {346, id_layout_kind_count};
constexpr label_run option_layout_labels[2] = {{791, 14}, {805, 7}};

// Box geometry: column of the box, the gap from its frame to a label, and
// " : [" between label and value.
constexpr int id_box_x = 30;
constexpr int option_box_x = 5;
constexpr int frame_gap = 2;
constexpr int label_to_value = 4;
constexpr int column_gap = 3; // blank cells between the two columns
constexpr int first_line_row = 3;
constexpr int rows_around_lines = 4; // frame, title, separator, frame

bool option_number_hidden() {
    return (model::radio.image[model::model_option_byte] & no_option_number_bit) != 0;
}

// Labels of kinds the model leaves out are measured too, so this width depends on the messages
// alone.
int label_width(const label_run& run) {
    int widest = 0;
    for (int m = run.first; m < run.first + run.count; ++m)
        widest = std::max(widest, static_cast<int>(std::strlen(core::message_text(m))));
    return widest;
}

int value_width(const form_line_list& lines, int column, std::uint8_t group, std::uint8_t channel) {
    int widest = 0;
    for (int i = 0; i < lines.count; ++i) {
        const int kind = lines.kinds[i];
        // Kinds 14 to 18 of the ID layout stay in column 0; the kind number splits columns in the
        // option layout only. Column 1 of the ID layout thus measures 0.
        const bool second =
            lines.which == catalogue::option_layout && kind >= first_second_column_kind;
        if ((second ? 1 : 0) != column) continue;
        const field_text field = format_channel_field(lines.which, kind, group, channel, true);
        widest = std::max(widest, field.width + static_cast<int>(std::strlen(unit_of_kind(kind))));
    }
    return widest;
}

// --- Key help ------------------------------------------------------------------------

struct shift_start {
    int shift, count;
};

// The Shift row and the count of the main table's key help before its
// per-column rules.
shift_start table_shift_start() {
    const table_key_help_rows start = table_key_help_start();
    return {start.shift_row, start.count};
}

// The ID-layout kind whose line number is given, or -1 beyond its lines.
int id_kind_of_line(int line) {
    const form_line_list id = form_lines(catalogue::id_layout);
    // The option form can have 21 lines but the ID layout has at most 19, so its last lines give
    // -1. pair_of_kind then treats them as ordinary stepped lines.
    return line >= 0 && line < id.count ? id.kinds[line] : -1;
}

// Kinds whose stepping is refused at the moment (the pair of a line without
// stepping).
bool stepping_refused(int kind, std::size_t record) {
    const bool wide = core::program.in_wide_group != 0;
    const std::uint8_t destination = model::destination_code();
    switch (kind) {
        case 5:
        case 7:
        case 16:
            return wide;
        case 12:
            return wide || !model::mark_in_force(model::channel_mark::header);
        case 13:
            return wide || !model::mark_in_force(model::channel_mark::common);
        case 14:
            // This kind and kind 6 read the channel's own record, so the record must not be 0
            // here. pair_of_kind returns before the call when there is no channel.
            return model::read_switch(record, model::switch_0) && destination != destination_ne;
        case 6:
            return model::radio.image[record + model::id_mode_field] != '0' ||
                   model::id_mode() == 3;
        case 10:
            return destination == destination_ne;
        default:
            return false;
    }
}

// Normal rows of the eight-channel models.
int eight_channel_row(int row) {
    // The two arrays pair up by position, 6 with 71 up to 49 with 75. A row that is not listed
    // comes back unchanged.
    constexpr int full_rows[] = {6, 7, 8, 9, 49};
    constexpr int eight_rows[] = {71, 72, 73, 74, 75};
    for (int i = 0; i < 5; ++i)
        if (full_rows[i] == row) return eight_rows[i];
    return row;
}

// The order of the tests matters, as the first match wins. Shift rows are counted from the table's
// own start: with a count of 60, an existing channel gets row 62 and the option number 63, while
// an empty channel gets the Shift row of the table.
key_help_pair pair_of_kind(int kind, std::size_t record, const shift_start& s) {
    const int f = s.count + 2;
    const bool receive = record != 0;
    const bool typed_like_frequency = kind == 0 || kind == 1 || kind == 4;
    switch (kind) {
        case 2:
            return receive ? key_help_pair{7, f} : key_help_pair{6, s.shift};
        case 3:
            // A tone needs its frequency: kind 2 is content with a live record, kind 3 also needs
            // a transmit frequency.
            if (receive && model::has_transmit_frequency(record)) return {7, f};
            return receive ? key_help_pair{6, f} : key_help_pair{6, s.shift};
        default:
            break;
    }
    if (kind == 15 && !option_number_hidden() && receive) return {9, s.count + 3};
    // Must come before the next test, which takes kinds 17 and 18 as typed without asking whether
    // the code is available.
    if ((kind == 17 || kind == 18) && receive &&
        !code_available(kind == 17 ? model::dtmf_code::a : model::dtmf_code::b, record))
        return {8, f};
    if (typed_like_frequency || kind == 17 || kind == 18)
        return receive ? key_help_pair{6, f} : key_help_pair{6, s.shift};
    if (!receive) return {8, s.shift};
    return stepping_refused(kind, record) ? key_help_pair{8, f} : key_help_pair{49, f};
}

} // namespace

const char* unit_of_kind(int kind) {
    return kind == 0 || kind == 1 ? "MHz" : "";
}

form_line_list form_lines(catalogue which) {
    form_line_list lines{};
    lines.which = which;
    const bool id = which == catalogue::id_layout;
    const left_out_kinds& out = id ? id_layout_left_out : option_layout_left_out;
    const bool eight = model::is_eight_channel_model();
    const bool no_option_number = option_number_hidden();
    for (int kind = 0; kind < kind_count(which); ++kind) {
        if (eight && (kind == out.name || kind == out.channel_flag)) continue;
        if (no_option_number && kind == out.option_number) continue;
        lines.kinds[lines.count++] = kind;
        // In the option layout the count stops at the last kind below 14, so it is also the index
        // of the first line of column 2. With kinds 4, 9 and 13 left out, 18 lines remain, 11 of
        // them in column 1, and kinds[11] is 14.
        if (id || kind < first_second_column_kind) lines.first_column_count = lines.count;
    }
    return lines;
}

form_geometry measure_form(const form_line_list& lines, std::uint8_t group, std::uint8_t channel) {
    form_geometry g{};
    if (lines.which == catalogue::id_layout) {
        g.label_width[0] = label_width(id_layout_labels);
        g.value_width[0] = value_width(lines, 0, group, channel);
        g.box_x = id_box_x;
        g.label_x[0] = g.box_x + frame_gap;
        g.value_x[0] = g.label_x[0] + g.label_width[0] + label_to_value;
        // Frame, gap, label, " : [", value, "]", a blank, frame.
        g.box_width = g.label_width[0] + g.value_width[0] + 9;
        g.box_height = lines.count + rows_around_lines;
        return g;
    }
    for (int c = 0; c < 2; ++c) {
        g.label_width[c] = label_width(option_layout_labels[c]);
        g.value_width[c] = value_width(lines, c, group, channel);
    }
    g.box_x = option_box_x;
    g.label_x[0] = g.box_x + frame_gap;
    g.value_x[0] = g.label_x[0] + g.label_width[0] + label_to_value;
    // Column 2 starts a few blanks after the bracket and unit of column 1.
    g.label_x[1] = g.value_x[0] + g.value_width[0] + 1 + column_gap;
    g.value_x[1] = g.label_x[1] + g.label_width[1] + label_to_value;
    const int last_cell = g.value_x[1] + g.value_width[1]; // the "]" of the widest value
    // With label widths 10 and 10 and value widths 12 and 5, the labels start at 7 and 37 and the
    // values at 21 and 51. The last bracket is at 56 and the frame at 58, which makes the box 54
    // wide.
    g.box_width = last_cell + 2 - g.box_x + 1;
    // Column 1 alone sets the height: it keeps at least 11 lines, and column 2 has 7.
    g.box_height = lines.first_column_count + rows_around_lines;
    return g;
}

form_line_place place_of_line(const form_line_list& lines, const form_geometry& g, int line) {
    if (line < lines.first_column_count)
        return {0, first_line_row + line, g.label_x[0], g.value_x[0]};
    const int kind = lines.kinds[line];
    // Column 1 closes up when kinds are left out, while column 2 takes its row from the kind: kind
    // 14 is on row 3 and kind 20 on row 9.
    return {1, first_line_row + kind - first_second_column_kind, g.label_x[1], g.value_x[1]};
}

int line_in_other_column(const form_line_list& lines, int line) {
    if (lines.which != catalogue::option_layout || lines.count <= lines.first_column_count)
        return line;
    const int second_count = lines.count - lines.first_column_count;
    if (line < lines.first_column_count)
        return lines.first_column_count + std::min(line, second_count - 1);
    return line - lines.first_column_count;
}

key_help_pair form_key_help(int selected_line) {
    const auto& p = edit_positions;
    const std::size_t record = model::live_channel_record(p.current_group, p.current_channel);
    key_help_pair pair = pair_of_kind(id_kind_of_line(selected_line), record, table_shift_start());
    // Done last, because pair_of_kind works with the ordinary row numbers. The Shift row is not
    // translated.
    if (model::is_eight_channel_model()) pair.normal = eight_channel_row(pair.normal);
    return pair;
}

} // namespace edit
