/*
 * Checks which entries a help list holds for a context and where a list returns to when it is left
 * upwards. The lists are built from the model state, so a test first sets the model conditions,
 * then builds the list and compares its message numbers, its targets or its length. A target is
 * the number of a topic or of a further list, and the action of the entry tells which. The parent
 * lookup depends on the same model state, because optional entries shift the positions of those
 * after them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "help/help_fixture.hpp"
#include "help/help_lists.hpp"

namespace {

class help_lists_test : public help_test::help_screen_test {
  protected:
    // The list reflects the model at the time of the call, so set_model has to come first and a
    // list built earlier does not follow a later change.
    static help::help_list list_of(int context) {
        help::help_list list;
        help::build_help_list(context, list);
        return list;
    }
    // The loop runs to count and not over the whole entries array, so that slots past the end of
    // the list stay out of the comparison.
    static std::vector<int> messages(const help::help_list& list) {
        std::vector<int> out;
        for (int a = 0; a < list.count; ++a) out.push_back(list.entries[a].message);
        return out;
    }
    static std::vector<int> targets(const help::help_list& list) {
        std::vector<int> out;
        for (int a = 0; a < list.count; ++a) out.push_back(list.entries[a].target);
        return out;
    }
};

TEST_F(help_lists_test, edit_menu_entries_follow_the_model) {
    struct row {
        const char* model;
        bool mobile, eight;
        int type;
        bool multi;
        std::vector<int> entries;
    };
    // 658 is dropped on eight-channel models, and 659 as well when such a model is a portable of
    // type 0. Type 1 shows 660 where type 0 shows 665, and 661 needs the multi-group option.
    const std::vector<row> rows = {
        {"mobile, type 1, multi-group",
         true,
         false,
         1,
         true,
         {656, 657, 658, 659, 660, 661, 662, 663, 664}},
        {"portable, type 0", false, false, 0, false, {656, 657, 658, 659, 665, 662, 663, 664}},
        {"eight-channel portable, type 0", false, true, 0, false, {656, 657, 665, 662, 663, 664}},
        {"eight-channel portable, type 1",
         false,
         true,
         1,
         false,
         {656, 657, 659, 660, 662, 663, 664}},
        {"eight-channel mobile, type 0",
         true,
         true,
         0,
         true,
         {656, 657, 659, 665, 661, 662, 663, 664}},
    };
    for (const row& r : rows) {
        set_model(r.mobile, r.eight, r.type, r.multi);
        EXPECT_EQ(messages(list_of(12)), r.entries) << r.model;
    }
    set_model(true, false, 1, true);
    // Index 5 is message 661 in this model. The type changes where it leads, not its position.
    EXPECT_EQ(targets(list_of(12))[5], 125) << "multi-group settings with type 1";
    set_model(true, false, 0, true);
    EXPECT_EQ(targets(list_of(12))[5], 126) << "multi-group settings with type 0";
}

TEST_F(help_lists_test, radio_menu_entries_with_and_without_the_multi_group_option) {
    set_model(true, false, 1, false);
    EXPECT_EQ(messages(list_of(13)), (std::vector<int>{667, 668, 669, 673, 674, 675}));
    EXPECT_EQ(targets(list_of(13))[3], 305);
    set_model(true, false, 1, true);
    // The option inserts 671, 670 and 672 after the first three entries, in that order, which
    // moves 673 with its topic 305 from index 3 to index 6.
    EXPECT_EQ(messages(list_of(13)),
              (std::vector<int>{667, 668, 669, 671, 670, 672, 673, 674, 675}));
    EXPECT_EQ(targets(list_of(13)),
              (std::vector<int>{300, 301, 132, 302, 303, 135, 305, 306, 307}));
}

TEST_F(help_lists_test, channel_data_topics_match_the_channel_forms_of_both_layouts) {
    struct row {
        int type;
        bool scr;
        int count;
        int fifth_field_topic; // the entry after the channel name
    };
    // The switch adds one entry in both layouts, and type 0 has two more than type 1: 24 + 1 = 25
    // and 26 + 1 = 27.
    const row rows[] = {
        {1, true, 25, 271}, {1, false, 24, 271}, {0, true, 27, 273}, {0, false, 26, 273}};
    for (const row& r : rows) {
        set_model(true, false, r.type, false);
        core::program.switch_scr = r.scr ? 1 : 0;
        const help::help_list list = list_of(129);
        // This has to be an assertion that ends the test, since the code below indexes entry 5 and
        // steps six back from the end.
        ASSERT_EQ(list.count, r.count) << r.type << r.scr;
        EXPECT_EQ(list.entries[0].target, 266);
        EXPECT_EQ(list.entries[5].target, r.fifth_field_topic);
        // The channel table functions open their own topics in both layouts.
        const std::vector<int> all = targets(list);
        EXPECT_EQ(std::vector<int>(all.end() - 6, all.end()),
                  (std::vector<int>{289, 290, 291, 292, 293, 294}))
            << "type " << r.type << " scr " << r.scr;
        EXPECT_EQ(messages(list).back(), 373);
    }
    set_model(true, false, 1, false);
    core::program.switch_scr = 0;
    EXPECT_EQ(list_of(129).entries[15].message, 362) << "option code only with the switch";
    EXPECT_EQ(list_of(129).entries[15].target, 282);
    set_model(true, false, 0, false);
    EXPECT_EQ(list_of(129).entries[15].message, 807);
    EXPECT_EQ(list_of(129).entries[15].target, 284);
}

TEST_F(help_lists_test, key_assignment_rows_per_model_class_then_key_functions) {
    struct row {
        bool mobile, eight;
        std::vector<int> topics;
    };
    // The last target, 1210, is a list and not a topic, which the action check after the topics
    // confirms.
    const std::vector<row> rows = {
        {true, true, {159, 116, 117, 107, 109, 110, 111, 112, 115, 1210}},
        {true, false, {100, 107, 108, 159, 109, 110, 111, 112, 113, 114, 115, 1210}},
        {false, true, {104, 105, 1210}},
        {false, false, {116, 117, 102, 103, 104, 105, 106, 1210}},
    };
    for (const row& r : rows) {
        set_model(r.mobile, r.eight, 1, false);
        const help::help_list list = list_of(121);
        EXPECT_EQ(targets(list), r.topics);
        EXPECT_EQ(list.entries[list.count - 1].action, help::entry_action::list);
    }
}

TEST_F(help_lists_test, common_settings_and_setup_rows_by_model) {
    // Destination code 1 hides 173, which leaves 27 of 28 entries. The eight-channel portable
    // below lacks four of them and has 28 - 4 = 24, although its destination code is 0.
    set_model(true, false, 1, true, 1);
    help::help_list list = list_of(120);
    EXPECT_EQ(list.count, 27);
    EXPECT_EQ(messages(list).back(), 172) << "173 needs destination code 0";
    set_model(false, true, 1, false, 0);
    list = list_of(120);
    EXPECT_EQ(list.count, 24) << "without 141, 142, 172 and 173";
    EXPECT_EQ(list.entries[0].target, 52);

    set_model(true, false, 1, false);
    EXPECT_EQ(targets(list_of(132)), (std::vector<int>{308, 309, 310, 311, 312, 313, 314, 315, 316,
                                                       317, 318, 319, 320, 321, 322, 323}));
    set_model(false, false, 1, false);
    EXPECT_EQ(messages(list_of(132)),
              (std::vector<int>{427, 428, 429, 445, 433, 434, 447, 448, 449, 450, 435, 437, 438,
                                440, 442, 443, 451, 452, 446}));
}

TEST_F(help_lists_test, model_lists_show_the_fixed_model_names) {
    const help::help_list list = list_of(111);
    ASSERT_EQ(list.count, 8);
    EXPECT_STREQ(list.entries[1].text.data(), "RP-310/(N)E,(N)T");
    EXPECT_EQ(list.entries[7].target, 25);
    // The entry carries its own text, so it has -1 in place of a message number.
    EXPECT_EQ(list.entries[7].message, -1);
}

TEST_F(help_lists_test, parents_of_lists) {
    set_model(true, false, 1, true);
    struct row {
        int context, parent, entry;
    };
    // The entry is a zero-based position in the parent list under the model set above. 135 sits at
    // index 5 of list 13 because the multi-group option is on; without it that list has no such
    // entry. Context 1 is the top and gives 0.
    const row rows[] = {
        {12, 1, 2},     {1200, 120, 25}, {1210, 121, 11}, {1230, 123, 11}, {1251, 125, 20},
        {132, 13, 2},   {135, 13, 5},    {124, 12, 4},    {125, 12, 4},    {129, 12, 8},
        {1410, 141, 0}, {111, 11, 1},    {1, 0, 0},
    };
    for (const row& r : rows) {
        const help::parent_place place = help::parent_of(r.context);
        EXPECT_EQ(place.context, r.parent) << r.context;
        EXPECT_EQ(place.entry, r.entry) << r.context;
    }
    set_model(true, false, 0, true);
    EXPECT_EQ(help::parent_of(125).entry, 4) << "the five-tone entry";
    EXPECT_EQ(help::parent_of(126).entry, 5);
}

} // namespace
