// The lines of the channel forms: which field kinds a form lists for the
// model, how wide its labels and values are, where each line sits on the
// screen, and which key-help pair a selected line shows.
#pragma once
#include <cstdint>

#include "edit/field_catalogue.hpp"

namespace edit {

constexpr int max_form_lines = option_layout_kind_count; // 21
// Option layout: kinds 14-20 make the second column.
constexpr int first_second_column_kind = 14;

struct form_line_list {
    catalogue which;
    int kinds[max_form_lines];
    int count;
    int first_column_count; // lines of column 1 (all lines in the ID layout)
};

// The kinds of a layout in ascending order without those the model does not
// show: the name and the channel flag in an eight-channel model, the option
// number while bit 7 of image 0x00AD is set.
form_line_list form_lines(catalogue which);

// Label width (longest label message) and value width (longest field width
// plus unit) of the two columns; the second column is 0 in the ID layout.
struct form_geometry {
    int box_x, box_width, box_height;
    int label_width[2];
    int value_width[2];
    int label_x[2];
    int value_x[2];
};
form_geometry measure_form(const form_line_list& lines, std::uint8_t group, std::uint8_t channel);

// Where line i of a form sits.
struct form_line_place {
    int column; // 0 or 1
    int row;
    int label_x;
    int value_x;
};
form_line_place place_of_line(const form_line_list& lines, const form_geometry& g, int line);

// The unit shown after a value's bracket ("MHz" for the frequencies).
const char* unit_of_kind(int kind);

// The line reached by Left or Right in the option-layout form: the other
// column on the same screen row, or the last line of column 2 from a lower
// column-1 row.
int line_in_other_column(const form_line_list& lines, int line);

struct key_help_pair {
    int normal, shift;
};
// The key-help pair of the selected line (chosen by the ID-layout kind of the
// line number, in both forms).
key_help_pair form_key_help(int selected_line);

} // namespace edit
