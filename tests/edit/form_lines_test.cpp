// Which fields the channel forms list for a model, and how the option form
// moves between its two columns.
#include <algorithm>

#include "edit/form_fixture.hpp"
#include "edit/form_lines.hpp"

namespace {

using form_test::form_screen_test;

// Each case names a model row, a layout and whether the option number is hidden, and the list of
// lines built for it is compared with all kinds of that layout less the ones left out. The
// remaining tests take the two-column option form and check the jump between columns and the
// measured box.
struct line_case {
    const char* name;
    std::uint8_t model_row;
    bool id_layout;
    bool option_number_hidden;
    int count;
    int first_column_count;
    std::vector<int> left_out;
};

class form_lines_test : public form_screen_test, public ::testing::WithParamInterface<line_case> {};

TEST_P(form_lines_test, lists_the_kinds_the_model_shows_in_ascending_order) {
    const line_case& c = GetParam();
    // This rebuilds the image, and the layout and option number settings are bits in it, so they
    // must be set afterwards.
    use_model(c.model_row);
    set_layout(c.id_layout);
    set_option_number_hidden(c.option_number_hidden);
    const edit::form_line_list lines = edit::form_lines(edit::current_catalogue());
    EXPECT_EQ(lines.count, c.count);
    EXPECT_EQ(lines.first_column_count, c.first_column_count);
    std::vector<int> expected;
    // The ID layout has kinds 0 to 18, the option layout 0 to 20.
    for (int kind = 0; kind < (c.id_layout ? 19 : 21); ++kind)
        if (std::find(c.left_out.begin(), c.left_out.end(), kind) == c.left_out.end())
            expected.push_back(kind);
    EXPECT_EQ(std::vector<int>(lines.kinds, lines.kinds + lines.count), expected);
}

// Only the option layout has a second column, always seven lines here. With kinds 4 and 9 left
// out, the first column shrinks from 14 to 12 and the total from 21 to 19.
INSTANTIATE_TEST_SUITE_P(
    models, form_lines_test,
    ::testing::Values(line_case{"full_id", 2, true, false, 19, 19, {}},
                      line_case{"full_id_no_option_number", 2, true, true, 18, 18, {15}},
                      line_case{"eight_id", 0, true, false, 17, 17, {4, 11}},
                      line_case{"eight_id_no_option_number", 0, true, true, 16, 16, {4, 11, 15}},
                      line_case{"full_option", 2, false, false, 21, 14, {}},
                      line_case{"full_option_no_option_number", 2, false, true, 20, 13, {13}},
                      line_case{"eight_option", 8, false, false, 19, 12, {4, 9}},
                      line_case{
                          "eight_option_no_option_number", 8, false, true, 18, 11, {4, 9, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(form_screen_test, left_and_right_keep_the_screen_row_between_the_two_columns) {
    set_layout(false);
    const edit::form_line_list lines = edit::form_lines(edit::catalogue::option_layout);
    ASSERT_EQ(lines.first_column_count, 14);
    EXPECT_EQ(edit::line_in_other_column(lines, 0), 14); // receive frequency -> kind 14
    EXPECT_EQ(edit::line_in_other_column(lines, 14), 0);
    EXPECT_EQ(edit::line_in_other_column(lines, 6), 20);  // last row of column 2
    EXPECT_EQ(edit::line_in_other_column(lines, 10), 20); // below it: the last line of column 2
    EXPECT_EQ(edit::line_in_other_column(lines, 20), 6);
}

TEST_F(form_screen_test, option_form_columns_do_not_overlap_and_fit_in_the_box) {
    set_layout(false);
    const edit::form_line_list lines = edit::form_lines(edit::catalogue::option_layout);
    const edit::form_geometry g = edit::measure_form(lines, 0, 0);
    // The second column's labels must start to the right of the first column's values, and its
    // values must end before the right frame.
    EXPECT_GT(g.label_x[1], g.value_x[0] + g.value_width[0]);
    EXPECT_LT(g.value_x[1] + g.value_width[1], g.box_x + g.box_width - 1);
    // The longer first column sets the height: 14 lines and 4 more rows.
    EXPECT_EQ(g.box_height, 14 + 4);
}

} // namespace
