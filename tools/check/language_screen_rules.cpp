// Where the screens draw the texts: texts given less room than their width,
// editor boxes that grow with their labels, the menu bar with its pull-down
// menus, and the help lists.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "language_rules.hpp"

namespace language_check {
namespace {

// ---------------------------------------------------------------------------
// Texts whose screen gives them less room than their width.

struct room_rule {
    int message;
    // Both limits are inclusive. A least of 1 makes an empty text a problem here too.
    int least;
    int most;
    // The reason for the limit, printed at the end of the problem, so it must read on after "fit:
    // ".
    const char* where;
};

// A message used in several places is held to its tightest one: 552 is also a value of many choice
// fields, yet may have only 3 characters because of the reset time. Message 605 is the one text
// with an exact length, since a shorter or longer one would move the group name that follows it.
const room_rule room_rules[] = {
    {15, 1, 4, "the code-list heading centres it in 4 cells"},
    {30, 1, 2, "the call-alert field shows it in 2 cells"},
    {50, 1, 16, "the file-list box is 16 cells wide inside"},
    {90, 1, 44, "the yes/no question centres its lines in 44 cells"},
    {91, 1, 44, "the yes/no question centres its lines in 44 cells"},
    {95, 1, 42, "the write-protect box centres its lines in 42 cells"},
    {96, 1, 42, "the write-protect box centres its lines in 42 cells"},
    {339, 1, 6, "the two-tone code-list heading centres it in 6 cells"},
    {340, 1, 6, "the two-tone code-list heading centres it in 6 cells"},
    {422, 1, 5, "the frequency table puts its transmit heading and \" [MHz]\" in 11 cells"},
    {552, 1, 3, "the five-tone reset time shows only its first 3 characters"},
    {556, 1, 4, "the five-tone K digit count field holds 4 cells"},
    {587, 1, 3, "the scan column of the table and the group line hold 3 cells"},
    {588, 1, 3, "the scan column of the table and the group line hold 3 cells"},
    {605, 2, 2, "the group line puts the group name at column 21"},
    {723, 1, 12, "a wide group of the group list is shown in 12 cells"},
    {773, 1, 16, "the five-tone frequency table box is 18 cells wide"},
    {826, 1, 24, "the signalling-type box is 26 cells wide"},
};

// Both directions are reported with the same wording. Message 605 with 3 characters gives "3
// characters, 2 fit", and message 95 with 43 gives "43 characters, at most 42 fit".
void check_room(const std::vector<std::string>& texts, problem_list& problems) {
    for (const room_rule& rule : room_rules) {
        const auto length = static_cast<int>(texts[static_cast<std::size_t>(rule.message)].size());
        if (length < rule.least || length > rule.most) {
            const std::string wanted = rule.least == rule.most
                                           ? std::to_string(rule.most)
                                           : "at most " + std::to_string(rule.most);
            problems.add(message_name(rule.message) + ": " + std::to_string(length) +
                         " characters, " + wanted + " fit: " + rule.where);
        }
    }
}

// ---------------------------------------------------------------------------
// Editors whose boxes grow with their labels and values: each must stay on
// the 80 columns of the screen.

int longest(const std::vector<std::string>& texts, std::initializer_list<int> numbers) {
    // Gives the width a column needs for the listed messages, or 0 for an empty list.
    std::size_t length = 0;
    for (const int n : numbers)
        length = std::max(length, texts[static_cast<std::size_t>(n)].size());
    return static_cast<int>(length);
}

// Both ends belong to the range, so 346 to 364 looks at 19 messages. Use it only where every
// number in between belongs to the same column; otherwise list the numbers for longest.
int longest_of_range(const std::vector<std::string>& texts, int first, int last) {
    std::size_t length = 0;
    for (int n = first; n <= last; ++n) {
        length = std::max(length, texts[static_cast<std::size_t>(n)].size());
    }
    return static_cast<int>(length);
}

// Columns count from 0, so the box ends at left + width - 1. From column 30 a width of 50 ends at
// column 79 and passes, while 51 is reported.
void check_box_fits(const std::string& screen, int left, int width, problem_list& problems) {
    if (left + width > screen_width) {
        problems.add(screen + ": the box, " + std::to_string(width) + " columns wide from column " +
                     std::to_string(left) + ", runs past column 79");
    }
}

constexpr int frequency_value_width = 9 + 3; // nine digits and "MHz"
constexpr int dtmf_value_width = 16;

// Choice values a channel form shows in its first column.
int channel_choice_width(const std::vector<std::string>& texts) {
    // The form has one width for the whole value column, so the widest value of any of these
    // fields decides it. The groups repeat the values in choice_fields of language_choices.cpp; a
    // value added there must be added here too, or the box is measured too narrow.
    return std::max({longest(texts, {556, 270, 328}), longest(texts, {29, 30}),
                     longest(texts, {473, 476}), longest(texts, {544, 543, 548, 547}),
                     longest(texts, {587, 588}), longest(texts, {551, 552}),
                     longest(texts, {594, 595, 596, 552})});
}

void check_channel_forms(const std::vector<std::string>& texts, problem_list& problems) {
    // Widest label plus widest value plus 9 fixed columns. From column 30 the box may be 50 wide,
    // so label and value share 41; as the value takes at least 16, no label can be longer than 25.
    const int id_width =
        longest_of_range(texts, 346, 364) +
        std::max({dtmf_value_width, frequency_value_width, channel_choice_width(texts)}) + 9;
    check_box_fits("channel form (DTMF and two-tone)", 30, id_width, problems);
    // Two label columns and two value columns stand side by side with 7 fixed columns. From column
    // 5 the box may be 75 wide, so the four widest texts together may take 68.
    const int option_width =
        longest_of_range(texts, 791, 804) + longest_of_range(texts, 805, 811) +
        std::max(frequency_value_width, channel_choice_width(texts)) +
        std::max({longest(texts, {594, 806, 807, 552}),
                  longest(texts, {812, 813, 814, 815, 816, 817, 818, 819, 256}),
                  longest(texts, {820, 821, 822, 823, 824, 825, 256})}) +
        7;
    check_box_fits("channel form (five-tone)", 5, option_width, problems);
    // " %s:%s  %s:%s " with PgUp, next channel, PgDn, previous channel.
    const int hint = 1 + longest(texts, {61}) + 1 + longest(texts, {727}) + 2 +
                     longest(texts, {62}) + 1 + longest(texts, {728}) + 1;
    // Both forms are held to the same hint, so the narrower box decides, less its two border
    // columns. With boxes of 45 and 60 columns the hint may have 43 characters.
    if (hint > std::min(id_width, option_width) - 2) {
        problems.add("channel form: the channel-move hint on the bottom border has " +
                     std::to_string(hint) + " characters, more than the box holds");
    }
}

// Every box is measured in the same way: the widest label and widest value of each column plus the
// fixed columns of that editor. The fixed numbers follow the screen layouts and must change with
// them.
void check_signalling_editors(const std::vector<std::string>& texts, problem_list& problems) {
    const int off = longest(texts, {552});
    // The plain numbers are widths that do not depend on the language, so the value column never
    // gets narrower than 8. Where a field shows either 3 cells or message 552, the wider of the
    // two counts, plus one cell.
    const int two_tone_values = std::max({6 + 2, longest(texts, {329, 330, 331, 556}),
                                          longest(texts, {554, 553, 556}), std::max(3, off) + 1});
    // Label and value may share 51 columns here: 80 less the left column 20 and the 9 fixed ones.
    // Messages 329 to 331 are counted both as labels and as values.
    check_box_fits("two-tone settings", 20, longest_of_range(texts, 329, 336) + two_tone_values + 9,
                   problems);
    const int left_values = std::max(longest_of_range(texts, 760, 765), 4 + 2);
    // The fixed widths keep this column at 7 or more, however short the texts are. Message 552
    // counts both as a choice value and by itself, through "off".
    const int right_values =
        std::max({longest(texts, {766, 767, 552}), longest(texts, {559, 560}), 4,
                  longest(texts, {768, 193}), longest(texts, {769, 770, 771, 552}), 4 + 2, off, 7});
    // From column 3 the box may be 77 wide, so the two label and two value columns share 70. With
    // the values at their least, 6 and 7, the labels have 57 between them.
    check_box_fits("five-tone settings", 3,
                   longest_of_range(texts, 739, 747) + longest_of_range(texts, 748, 758) +
                       left_values + right_values + 7,
                   problems);
    // The 52 columns do not depend on the texts, so the two label columns have only 23 between
    // them.
    check_box_fits("five-tone code list", 5,
                   longest_of_range(texts, 775, 782) + longest_of_range(texts, 783, 790) + 52,
                   problems);
    // Listed one by one because the numbers have gaps: 198 and 204 to 206, for example, are not
    // among the labels measured here.
    const int key_labels = longest(texts, {197, 199, 200, 201, 202, 203, 207, 208, 209, 210, 211,
                                           212, 213, 214, 215, 216, 217, 218});
    check_box_fits("programmable keys", 6, key_labels + longest_of_range(texts, 228, 256) + 9,
                   problems);
    // The functions 228 to 256 are split into two columns after 240, and each column is as wide as
    // its own longest text. Moving the split changes the width even if no text changes.
    check_box_fits("key function list", 6,
                   longest_of_range(texts, 228, 240) + longest_of_range(texts, 241, 256) + 11,
                   problems);
    // Headings "%s [MHz]"; the gap between the two columns widens with them.
    const int receive_heading = longest(texts, {421}) + 6;
    const int transmit_heading = longest(texts, {422}) + 6;
    // A heading widens the gap only by what it has beyond 10 characters, that is, by its text
    // beyond 4. Texts of 7 and 5 characters make headings of 13 and 11, so the gap is 3 + 3 + 1 =
    // 7 and the box is 40 wide.
    const int gap = 3 + std::max(0, receive_heading - 10) + std::max(0, transmit_heading - 10);
    check_box_fits("frequency table", 21, gap + 33, problems);
    if (30 + receive_heading > gap + 42) {
        problems.add("frequency table: the receive heading runs into the transmit heading");
    }
}

// ---------------------------------------------------------------------------
// The menu bar and its pull-down menus.

constexpr int menu_count = 6;
// Title m belongs to the items in menu_items[m], so the two arrays must keep the same order. The
// help title stands apart because it is placed from the right end of the bar, which is why this
// array is one shorter.
const int menu_titles[menu_count - 1] = {74, 119, 130, 385, 503};
constexpr int help_menu_title = 532;
const std::vector<int> menu_items[menu_count] = {
    {75, 80, 92, 99, 45, 104, 115, 117},
    {120, 121},
    {131, 132, 133, 134, 135, 136, 137, 138, 139},
    {387, 399, 411, 484, 482, 490, 497, 488, 500, 502},
    {504, 508, 530, 531},
    {533, 541},
};

// Converts to int so that column arithmetic, which can go below zero with very long texts, stays
// signed.
int text_length(const std::vector<std::string>& texts, int number) {
    return static_cast<int>(texts[static_cast<std::size_t>(number)].size());
}

// The longest item sets the width, with 4 columns added around it. Items that are never shown
// together, such as 135 and 136, both count, so the result covers either one.
int pull_down_width(const std::vector<std::string>& texts, int menu) {
    int longest = 0;
    for (const int item : menu_items[menu]) longest = std::max(longest, text_length(texts, item));
    return longest + 4;
}

} // namespace

// First checks that the titles on the left stay clear of the help title, then that each pull-down
// ends on the screen. Items matter only for the second check, while a long title matters for both,
// because it pushes the later menus to the right.
void check_menu_bar(const std::vector<std::string>& texts, problem_list& problems) {
    // Bar: "  %s " for the first title, " %s " for the others, and
    // "  F1=%s  " ending at column 78.
    int bar_end = 2 + text_length(texts, menu_titles[0]) + 1;
    // bar_end is the first free column after the titles. With lengths 4, 5, 4, 5 and 5 it goes 7,
    // 14, 20, 27, 34, so the last title cell is column 33.
    for (int m = 1; m < menu_count - 1; ++m) bar_end += text_length(texts, menu_titles[m]) + 2;
    // The 7 covers "F1=" and the two blanks on either side. A title of 4 characters takes 11
    // columns, 68 to 78.
    const int help_start = screen_width - 1 - (text_length(texts, help_menu_title) + 7);
    // Equal values are allowed: the last title then ends in the column just before the help title.
    if (bar_end > help_start) {
        problems.add("menu bar: the titles run to column " + std::to_string(bar_end - 1) +
                     " into the help title, which starts at column " + std::to_string(help_start));
    }
    // Each pull-down hangs from the column of its title's frame.
    int column = 0;
    for (int m = 0; m < menu_count - 1; ++m) {
        const int width = pull_down_width(texts, m);
        if (column + width > screen_width) {
            problems.add("menu " + std::to_string(m) + " (" +
                         quoted(texts[static_cast<std::size_t>(menu_titles[m])]) +
                         "): its pull-down, " + std::to_string(width) +
                         " columns wide from column " + std::to_string(column) +
                         ", runs past column 79");
        }
        int title = text_length(texts, menu_titles[m]);
        // The menus after these two hang no farther right than a title of 12 or 15 characters
        // would put them. A title 130 of 14 characters moves the column on by 12 + 2 = 14, not by
        // 16; the bar check above still counts its full length.
        if (menu_titles[m] == 130) title = std::min(title, 12);
        if (menu_titles[m] == 385) title = std::min(title, 15);
        column += title + 2;
    }
    // No column is worked out for the help menu, so only its width by itself is compared with the
    // screen.
    if (pull_down_width(texts, menu_count - 1) > screen_width) {
        problems.add("help menu: its pull-down is wider than the screen");
    }
}

namespace {

// ---------------------------------------------------------------------------
// Help lists: a heading on the top border (column 24, before the scroll bar at
// column 61) and entries cut to 32 characters.

constexpr int help_heading_room = 36;
constexpr int help_entry_room = 32;

struct help_list {
    // Only printed in problems. It need not be unique: 129 stands in the table twice, with the
    // same heading and different entries.
    int context;
    int heading;
    std::vector<int> entries;
};

// Both ends are included; a last below first gives an empty list.
std::vector<int> numbers_from(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

// Takes "a" by value, so the entries of "b" are appended to a copy and the caller's list stays as
// it was.
std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A list without entries, such as 110, still has its heading checked.
const std::vector<help_list>& help_lists() {
    static const std::vector<help_list> lists = {
        {1, 636, numbers_from(637, 642)},
        {10, 643, numbers_from(644, 651)},
        {11, 652, {120, 121, 826}},
        {12, 655, numbers_from(656, 665)},
        {13, 666, numbers_from(667, 675)},
        {14, 676, numbers_from(677, 680)},
        {15, 681, {682, 683}},
        {110, 653, {}},
        {111, 654, {}},
        {120, 684, joined(numbers_from(141, 165), {171, 172, 173})},
        // Every model class's key rows in one list: the labels a help list can show.
        {121,
         689,
         {197, 199, 200, 201, 202, 203, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218,
          226}},
        {122, 692, numbers_from(261, 268)},
        {123, 693, numbers_from(271, 290)},
        {124, 695, numbers_from(329, 336)},
        {125, 697, numbers_from(739, 759)},
        {126, 700, numbers_from(294, 309)},
        {127, 701, {}},
        {129, 702, joined(numbers_from(346, 364), {367, 368, 370, 371, 372, 373})},
        {129, 702, joined(numbers_from(791, 811), {367, 368, 370, 371, 372, 373})},
        {132, 703, {427, 428, 429, 430, 445, 433, 434, 447, 448, 449, 450,
                    435, 436, 437, 438, 440, 442, 443, 451, 452, 446}},
        {135, 704, {705}},
        {141, 706, {707, 708}},
        {1200, 686, numbers_from(179, 183)},
        {1201, 687, numbers_from(185, 189)},
        {1202, 688, {348, 349}},
        {1210, 691, numbers_from(228, 258)},
        {1230, 694, {291}},
        {1240, 696, numbers_from(338, 341)},
        {1250, 698, {773}},
        {1251, 699, numbers_from(775, 790)},
        {1410, 709, numbers_from(710, 717)},
    };
    return lists;
}

} // namespace

// The heading is checked only for its length and is not compared with the entries. An entry may
// bring two problems, one for being cut and one for reading like an earlier entry.
void check_help_lists(const std::vector<std::string>& texts, problem_list& problems) {
    for (const help_list& list : help_lists()) {
        const std::string where = "help list " + std::to_string(list.context);
        if (text_length(texts, list.heading) > help_heading_room) {
            problems.add(where + ": heading " + message_name(list.heading) + " has " +
                         std::to_string(text_length(texts, list.heading)) +
                         " characters; the list box has room for " +
                         std::to_string(help_heading_room));
        }
        // New for each list, so the same text may appear in different lists.
        std::map<std::string, int> seen;
        for (const int entry : list.entries) {
            const std::string& text = texts[static_cast<std::size_t>(entry)];
            if (static_cast<int>(text.size()) > help_entry_room) {
                problems.add(where + ": entry " + message_name(entry) + " has " +
                             std::to_string(text.size()) + " characters; the list cuts it to " +
                             std::to_string(help_entry_room) + ": " + quoted(text));
            }
            // Compares whole texts, not the 32 characters that are shown. Two entries that differ
            // only after the cut are not reported as alike, but each is already reported as too
            // long.
            const auto [found, fresh] = seen.emplace(folded(text), entry);
            if (!fresh) {
                problems.add(where + ": entries " + message_name(found->second) + " and " +
                             message_name(entry) + " both read " + quoted(text));
            }
        }
    }
}

// The single limits come first, then the boxes built from several texts. A text that breaks its
// own limit is still measured at full length in the boxes, so one long text can show up in more
// than one problem.
void check_screen_room(const std::vector<std::string>& texts, problem_list& problems) {
    check_room(texts, problems);
    check_channel_forms(texts, problems);
    check_signalling_editors(texts, problems);
}

} // namespace language_check
