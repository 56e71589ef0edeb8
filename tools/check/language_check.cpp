// vortan-check language FILE: the language file holds the 829 messages the
// screens name, in order, each within its width and within the room its screen
// gives it; the items of every menu and choice have different selecting
// letters, the values of every choice field can be told apart, and the help
// lists, pull-down menus and key lines fit where they are drawn.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "checks.hpp"
#include "core/text/hotkey.hpp"
#include "core/text/message_widths.hpp"
#include "core/text/messages.hpp"

namespace {

using core::message_count;

constexpr int screen_width = 80;

// ---------------------------------------------------------------------------
// Reading the file the way the program's loader does (DOS text mode, a NUL
// starts a message, a line feed ends it), but keeping every text whole so
// that texts the loader would cut can be reported.

struct language_message {
    std::string text;  // up to the line feed, not cut to the width
    std::string label; // what stands between the previous line feed and the NUL
    bool restarted = false;
};

struct language_contents {
    std::vector<language_message> messages;
    bool last_open = false; // the file ends inside a message
};

std::string as_dos_text(const std::string& raw) {
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\x1a') break;
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    return text;
}

language_contents read_messages(const std::string& raw) {
    language_contents contents;
    std::string outside;
    bool inside = false;
    for (const char byte : as_dos_text(raw)) {
        if (byte == '\0') {
            if (inside) {
                contents.messages.back().restarted = true;
                contents.messages.back().text.clear();
            } else {
                contents.messages.push_back({"", outside});
            }
            inside = true;
            outside.clear();
        } else if (!inside) {
            outside += byte;
        } else if (byte == '\n') {
            inside = false;
        } else {
            contents.messages.back().text += byte;
        }
    }
    contents.last_open = inside;
    return contents;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool is_number(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Compared as text, so that a label of any length is safe.
std::string without_leading_zeros(const std::string& digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

class problem_list {
  public:
    explicit problem_list(std::ostream& out) : out_(out) {}
    void add(const std::string& text) {
        out_ << text << '\n';
        ++count_;
    }
    int count() const { return count_; }

  private:
    std::ostream& out_;
    int count_ = 0;
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Texts that differ only in case read the same to a user.
std::string folded(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::string message_name(int number) {
    return "message " + std::to_string(number);
}

// ---------------------------------------------------------------------------
// The file as a whole and each text on its own.

void check_file_shape(const language_contents& contents, problem_list& problems) {
    const int count = static_cast<int>(contents.messages.size());
    if (count != message_count) {
        problems.add("the file holds " + std::to_string(count) + " messages, not " +
                     std::to_string(message_count) + "; the program refuses it");
    }
    if (contents.last_open) {
        problems.add("the last message has no line feed; the program does not count it");
    }
    for (int n = 0; n < count; ++n) {
        const language_message& message = contents.messages[static_cast<std::size_t>(n)];
        if (message.restarted) {
            problems.add(message_name(n) + ": a NUL inside the text starts the message again");
        }
        const std::string label = trim(message.label);
        if (is_number(label) && without_leading_zeros(label) != std::to_string(n)) {
            problems.add(message_name(n) + " is numbered " + label +
                         " in the file: a message is missing or out of order");
        }
    }
}

void check_text(int number, const std::string& text, problem_list& problems) {
    const std::string name = message_name(number);
    if (text.empty()) {
        problems.add(name + ": empty text");
        return;
    }
    const int width = core::message_width(number);
    if (static_cast<int>(text.size()) > width) {
        problems.add(name + ": " + std::to_string(text.size()) + " characters, wider than its " +
                     std::to_string(width) + ": " + quoted(text));
    }
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f) {
            problems.add(name + ": control character " + std::to_string(byte));
            break;
        }
        if (byte > 0x7e) {
            problems.add(name + ": character " + std::to_string(byte) + " outside printable ASCII");
            break;
        }
    }
    if (text.back() == ' ') {
        problems.add(name + ": trailing blank (menus and choice fields pad by the text length)");
    }
}

// ---------------------------------------------------------------------------
// Texts whose screen gives them less room than their width.

struct room_rule {
    int message;
    int least;
    int most;
    const char* where;
};

const room_rule room_rules[] = {
    {15, 1, 4, "the code-list heading centres it in 4 cells"},
    {30, 1, 2, "the call-alert field shows it in 2 cells"},
    {50, 1, 16, "the file-list box is 16 cells wide inside"},
    {339, 1, 6, "the two-tone code-list heading centres it in 6 cells"},
    {340, 1, 6, "the two-tone code-list heading centres it in 6 cells"},
    {90, 1, 44, "the yes/no question centres its lines in 44 cells"},
    {91, 1, 44, "the yes/no question centres its lines in 44 cells"},
    {95, 1, 42, "the write-protect box centres its lines in 42 cells"},
    {96, 1, 42, "the write-protect box centres its lines in 42 cells"},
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
    std::size_t length = 0;
    for (const int n : numbers)
        length = std::max(length, texts[static_cast<std::size_t>(n)].size());
    return static_cast<int>(length);
}

int longest_of_range(const std::vector<std::string>& texts, int first, int last) {
    std::size_t length = 0;
    for (int n = first; n <= last; ++n) {
        length = std::max(length, texts[static_cast<std::size_t>(n)].size());
    }
    return static_cast<int>(length);
}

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
    return std::max({longest(texts, {556, 270, 328}), longest(texts, {29, 30}),
                     longest(texts, {473, 476}), longest(texts, {544, 543, 548, 547}),
                     longest(texts, {587, 588}), longest(texts, {551, 552}),
                     longest(texts, {594, 595, 596, 552})});
}

void check_channel_forms(const std::vector<std::string>& texts, problem_list& problems) {
    const int id_width =
        longest_of_range(texts, 346, 364) +
        std::max({dtmf_value_width, frequency_value_width, channel_choice_width(texts)}) + 9;
    check_box_fits("channel form (DTMF and two-tone)", 30, id_width, problems);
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
    if (hint > std::min(id_width, option_width) - 2) {
        problems.add("channel form: the channel-move hint on the bottom border has " +
                     std::to_string(hint) + " characters, more than the box holds");
    }
}

void check_signalling_editors(const std::vector<std::string>& texts, problem_list& problems) {
    const int off = longest(texts, {552});
    const int two_tone_values = std::max({6 + 2, longest(texts, {329, 330, 331, 556}),
                                          longest(texts, {554, 553, 556}), std::max(3, off) + 1});
    check_box_fits("two-tone settings", 20, longest_of_range(texts, 329, 336) + two_tone_values + 9,
                   problems);
    const int left_values = std::max(longest_of_range(texts, 760, 765), 4 + 2);
    const int right_values =
        std::max({longest(texts, {766, 767, 552}), longest(texts, {559, 560}), 4,
                  longest(texts, {768, 193}), longest(texts, {769, 770, 771, 552}), 4 + 2, off, 7});
    check_box_fits("five-tone settings", 3,
                   longest_of_range(texts, 739, 747) + longest_of_range(texts, 748, 758) +
                       left_values + right_values + 7,
                   problems);
    check_box_fits("five-tone code list", 5,
                   longest_of_range(texts, 775, 782) + longest_of_range(texts, 783, 790) + 52,
                   problems);
    const int key_labels = longest(texts, {197, 199, 200, 201, 202, 203, 207, 208, 209, 210, 211,
                                           212, 213, 214, 215, 216, 217, 218});
    check_box_fits("programmable keys", 6, key_labels + longest_of_range(texts, 228, 256) + 9,
                   problems);
    check_box_fits("key function list", 6,
                   longest_of_range(texts, 228, 240) + longest_of_range(texts, 241, 256) + 11,
                   problems);
    // Headings "%s [MHz]"; the gap between the two columns widens with them.
    const int receive_heading = longest(texts, {421}) + 6;
    const int transmit_heading = longest(texts, {422}) + 6;
    const int gap = 3 + std::max(0, receive_heading - 10) + std::max(0, transmit_heading - 10);
    check_box_fits("frequency table", 21, gap + 33, problems);
    if (30 + receive_heading > gap + 42) {
        problems.add("frequency table: the receive heading runs into the transmit heading");
    }
}

// ---------------------------------------------------------------------------
// Selecting letters: the items of one menu, question or choice dialog.

struct letter_group {
    const char* name;
    std::vector<int> items;
    // Pairs of items that are never shown together (the menu holds one of them).
    std::vector<std::pair<int, int>> alternatives;
};

const letter_group letter_groups[] = {
    {"File menu", {75, 80, 92, 99, 45, 104, 115, 117}, {}},
    {"Model menu", {120, 121}, {}},
    {"Edit menu", {131, 132, 133, 134, 135, 136, 137, 138, 139}, {{135, 136}}},
    {"Radio menu", {387, 399, 411, 484, 482, 490, 497, 488, 500, 502}, {}},
    {"Setup menu", {504, 508, 530, 531}, {}},
    {"Help menu", {533, 541}, {}},
    {"yes/no buttons", {78, 79}, {}},
    {"colour scheme choice", {510, 511}, {}},
    {"colour editor entries", {513, 514, 515, 516, 517, 518, 519, 520}, {}},
};

bool are_alternatives(const letter_group& group, int a, int b) {
    return std::any_of(group.alternatives.begin(), group.alternatives.end(), [&](const auto& pair) {
        return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
    });
}

void check_letters(const std::vector<std::string>& texts, problem_list& problems) {
    for (const letter_group& group : letter_groups) {
        std::map<char, int> first_with_letter;
        for (const int item : group.items) {
            char letter = 0;
            core::hotkey_letter(texts[static_cast<std::size_t>(item)].c_str(), letter);
            const auto found = first_with_letter.find(letter);
            if (found != first_with_letter.end() && !are_alternatives(group, found->second, item)) {
                problems.add(std::string(group.name) + ": " + message_name(found->second) + " " +
                             quoted(texts[static_cast<std::size_t>(found->second)]) + " and " +
                             message_name(item) + " " +
                             quoted(texts[static_cast<std::size_t>(item)]) +
                             " share the selecting letter " + std::string(1, letter));
            } else if (found == first_with_letter.end()) {
                first_with_letter[letter] = item;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Choice fields: the values one field steps through must differ.

struct choice_field {
    const char* name;
    std::vector<int> values;
};

const choice_field choice_fields[] = {
    {"busy lockout, power key (two-way)", {29, 30}},
    {"bandwidth, form", {473, 476}},
    {"bandwidth, table", {550, 549}},
    {"transmit power, destination E", {548, 547}},
    {"transmit power, form", {544, 543}},
    {"transmit power, table", {546, 545}},
    {"scan flag of a channel or group", {587, 588}},
    {"priority and home channel marks", {551, 552}},
    {"five-tone auto transpond and acknowledge", {559, 560}},
    {"ID type", {556, 270, 328}},
    {"send code, DTMF channels", {594, 595, 596, 552}},
    {"send code, five-tone channels", {594, 806, 807, 552}},
    {"five-tone code selection", {812, 813, 814, 815, 816, 817, 818, 819, 256}},
    {"five-tone decode action", {820, 821, 822, 823, 824, 825, 256}},
    {"two-tone single tone decode", {329, 330, 331, 556}},
    {"two-tone decode action", {554, 553, 556}},
    {"five-tone tone standard", {760, 761, 762, 763, 764, 765}},
    {"five-tone group digit", {766, 767, 552}},
    {"five-tone decode priority", {768, 193}},
    {"five-tone repeat digit", {769, 770, 771, 552}},
    {"programmable key functions",
     {228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242,
      243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256}},
    {"emergency key choice", {257, 258, 256}},
    {"option board choice", {556, 7}},
    {"model families", {120, 121}},
};

void check_choices(const std::vector<std::string>& texts, problem_list& problems) {
    for (const choice_field& field : choice_fields) {
        std::map<std::string, int> seen;
        for (const int value : field.values) {
            const std::string& text = texts[static_cast<std::size_t>(value)];
            const auto [where, fresh] = seen.emplace(folded(text), value);
            if (!fresh) {
                problems.add(std::string(field.name) + ": " + message_name(where->second) +
                             " and " + message_name(value) + " both read " + quoted(text));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The menu bar and its pull-down menus.

constexpr int menu_count = 6;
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

int text_length(const std::vector<std::string>& texts, int number) {
    return static_cast<int>(texts[static_cast<std::size_t>(number)].size());
}

int pull_down_width(const std::vector<std::string>& texts, int menu) {
    int longest = 0;
    for (const int item : menu_items[menu]) longest = std::max(longest, text_length(texts, item));
    return longest + 4;
}

void check_menu_bar(const std::vector<std::string>& texts, problem_list& problems) {
    // Bar: "  %s " for the first title, " %s " for the others, and
    // "  F1=%s  " ending at column 78.
    int bar_end = 2 + text_length(texts, menu_titles[0]) + 1;
    for (int m = 1; m < menu_count - 1; ++m) bar_end += text_length(texts, menu_titles[m]) + 2;
    const int help_start = screen_width - 1 - (text_length(texts, help_menu_title) + 7);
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
        if (menu_titles[m] == 130) title = std::min(title, 12);
        if (menu_titles[m] == 385) title = std::min(title, 15);
        column += title + 2;
    }
    if (pull_down_width(texts, menu_count - 1) > screen_width) {
        problems.add("help menu: its pull-down is wider than the screen");
    }
}

// ---------------------------------------------------------------------------
// Help lists: a heading on the top border (column 24, before the scroll bar at
// column 61) and entries cut to 32 characters.

constexpr int help_heading_room = 36;
constexpr int help_entry_room = 32;

struct help_list {
    int context;
    int heading;
    std::vector<int> entries;
};

std::vector<int> numbers_from(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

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

void check_help_lists(const std::vector<std::string>& texts, problem_list& problems) {
    for (const help_list& list : help_lists()) {
        const std::string where = "help list " + std::to_string(list.context);
        if (text_length(texts, list.heading) > help_heading_room) {
            problems.add(where + ": heading " + message_name(list.heading) + " has " +
                         std::to_string(text_length(texts, list.heading)) +
                         " characters; the list box has room for " +
                         std::to_string(help_heading_room));
        }
        std::map<std::string, int> seen;
        for (const int entry : list.entries) {
            const std::string& text = texts[static_cast<std::size_t>(entry)];
            if (static_cast<int>(text.size()) > help_entry_room) {
                problems.add(where + ": entry " + message_name(entry) + " has " +
                             std::to_string(text.size()) + " characters; the list cuts it to " +
                             std::to_string(help_entry_room) + ": " + quoted(text));
            }
            const auto [found, fresh] = seen.emplace(folded(text), entry);
            if (!fresh) {
                problems.add(where + ": entries " + message_name(found->second) + " and " +
                             message_name(entry) + " both read " + quoted(text));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Key lines: each row of the key-help tables and the menu bar's line must fit
// the 80 cells of the key line (78 beside the "S+" of the Shift line); the
// composer cuts whatever is longer in the middle of an entry.

const std::string arrows_up_down = "\x18,\x19";

struct key_help_item {
    int code;
    std::vector<std::string> keys; // literal key names, or "#n" for message n
    int action;                    // message number of the action
};

const key_help_item key_help_items[] = {
    {1, {"#31"}, 32},
    {2, {arrows_up_down}, 32},
    {3, {arrows_up_down, "#35"}, 32},
    {4, {"<-,->", "#35"}, 32},
    {5, {"#35", "F2"}, 32},
    {6, {"#36"}, 40},
    {7, {"#36"}, 44},
    {8, {"#36"}, 60},
    {10, {"#35", "F2"}, 51},
    {11, {"#35", "F2"}, 52},
    {12, {"#35", "F2"}, 44},
    {13, {"#35"}, 44},
    {14, {"#41"}, 43},
    {15, {"#41"}, 46},
    {16, {"#42"}, 47},
    {17, {"F2"}, 63},
    {18, {"F3"}, 53},
    {19, {"F4"}, 54},
    {20, {"F5"}, 64},
    {21, {"F7"}, 33},
    {22, {"F8"}, 34},
    {23, {"F9"}, 55},
    {24, {"F10"}, 56},
    {25, {"F10"}, 65},
    {28, {"F10"}, 67},
    {29, {"F3"}, 68},
    {31, {"#31", "#35", "F2"}, 32},
    {32, {"#35", "F2"}, 32},
    {33, {"F9"}, 66},
    {34, {"<-,->,Space,F2"}, 32},
    {35, {"#35", "F2"}, 57},
    {36, {"F10"}, 529},
    {37, {"F9"}, 50},
    {38, {"#61"}, 38},
    {39, {"#62"}, 39},
    {40, {"F1"}, 59},
    {41, {arrows_up_down, "#35", "F2"}, 32},
    {42, {"F5"}, 58},
    {43, {"F8"}, 68},
    {44, {"#41", "#42"}, 46},
};

const char* const normal_key_rows[] = {
    "",
    "1 6 21 22 33 25 14",
    "1 6 17 21 22 33 25",
    "1 21 22 33 25 14",
    "1 12 21 22 33 25",
    "1 12 21 22 25 33 14",
    "2 6 21 22 15 16",
    "2 6 17 21 22 15 16",
    "2 21 22 15 16",
    "2 6 12 21 22 15 16",
    "1 6 10 15 16",
    "1 12 15 16",
    "1 10 15 16",
    "1 6 15 16",
    "1 15 16",
    "1 8 15 16",
    "2 12 15 16",
    "2 15 16",
    "2 6 10 15 16",
    "2 6 15 16",
    "1 6 17 15 16",
    "2 8 15 16",
    "2 7 15 16",
    "31 7 15 16",
    "4 7 15 16",
    "1 12 14",
    "1 12 9 14",
    "1 6 26 27 15 16",
    "1 26 27 15 16",
    "1 13 26 27 15 16",
    "33 15 16",
    "1 6 27 15 16",
    "1 27 15 16",
    "1 12 27 15 16",
    "1 6 17 27 15 16",
    "2 6 27 15 16",
    "2 27 15 16",
    "2 12 27 15 16",
    "2 6 17 27 15 16",
    "2 6 10 27 15 16",
    "1 14 35 36",
    "1 14 6 35 36",
    "2 13 17 15 16",
    "1 7 15 16",
    "2 7 15 16",
    "6 15 16",
    "6 17 15 16",
    "4 7 14 16",
    "7 14 16",
    "2 12 21 22 15 16",
    "7 15 16",
    "34 7 15 16",
    "2 35 36 15 16",
    "7 37 15 16",
    "41 40 15 16",
    "41 40 42 15 16",
    "41 42 15 16",
    "2 42 15 16",
    "2 39 42 15 16",
    "2 38 39 42 15 16",
    "2 38 42 15 16",
    "41 40 15 16",
    "41 7 40 15 16",
    "41 7 15 16",
    "12 15 16",
    "6 44",
    "1 6 25 14",
    "1 6 17 25 14",
    "1 25 14",
    "1 12 25 14",
    "1 12 25 14",
    "2 6 15 16",
    "2 6 17 15 16",
    "2 15 16",
    "2 6 12 15 16",
    "2 12 15 16",
    "1 6 21 22 14",
    "1 12 21 22 14",
    "1 21 22 14",
    "1 6 21 22 25 14",
    "1 6 17 21 22 25 14",
    "1 21 22 25 14",
    "1 21 22 12 25 14",
    "1 21 22 12 25 14",
};

const char* const shift_key_rows[] = {
    "",
    "23 24",
    "18 19 20 43 23 24",
    "11 18 19 20 43 23 24",
    "11",
    "12",
    "32",
    "30",
    "29 30",
    "12 29 30",
    "11 29 30",
    "35",
    "43 23 24",
    "43",
    "18 19 20 23 24",
    "11 18 19 20 23 24",
    "23 24",
    "19 20",
    "18 19 20 23 24",
    "23 24",
};

std::string key_name(const std::vector<std::string>& texts, const std::string& key) {
    if (key.size() > 1 && key[0] == '#')
        return texts[static_cast<std::size_t>(std::stoi(key.substr(1)))];
    return key;
}

std::string key_help_entry(const std::vector<std::string>& texts, int code) {
    for (const key_help_item& item : key_help_items) {
        if (item.code != code) continue;
        std::string entry;
        for (const std::string& key : item.keys) {
            if (!entry.empty()) entry += ',';
            entry += key_name(texts, key);
        }
        return entry + ':' + texts[static_cast<std::size_t>(item.action)] + "  ";
    }
    return ""; // codes 9, 26, 27 and 30 add nothing
}

std::string composed_key_row(const std::vector<std::string>& texts, const char* codes) {
    std::istringstream in(codes);
    std::string line;
    int code = 0;
    while (in >> code) line += key_help_entry(texts, code);
    return line;
}

void check_key_line(const std::string& where, const std::string& line, int room,
                    problem_list& problems) {
    const std::size_t end = line.find_last_not_of(' ');
    const std::size_t length = end == std::string::npos ? 0 : end + 1;
    if (static_cast<int>(length) > room) {
        problems.add(where + ": " + std::to_string(length) + " characters, the key line holds " +
                     std::to_string(room) + ": " + quoted(line.substr(0, length)));
    }
}

void check_key_lines(const std::vector<std::string>& texts, problem_list& problems) {
    int row = 0;
    for (const char* codes : normal_key_rows) {
        check_key_line("key help row " + std::to_string(row++), composed_key_row(texts, codes),
                       screen_width, problems);
    }
    row = 0;
    for (const char* codes : shift_key_rows) {
        check_key_line("Shift key help row " + std::to_string(row++),
                       composed_key_row(texts, codes), screen_width - 2, problems);
    }
    const auto text = [&](int n) { return texts[static_cast<std::size_t>(n)]; };
    const std::string menu_line = text(31) + "  " + text(32) + "  " + text(36) + "  " + text(44) +
                                  "  " + text(41) + ":" + text(46) + "  " + text(42) + ":" +
                                  text(47);
    check_key_line("menu bar key line", menu_line, screen_width, problems);
}

// ---------------------------------------------------------------------------

bool read_whole_file(const std::string& path, std::string& raw) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The program's own loader must take the file, or the program does not start.
void check_program_loads(const std::string& raw, problem_list& problems) {
    if (core::allocate_messages() != 0) {
        problems.add("no memory for the message buffer");
        return;
    }
    const int result = core::load_messages_from_bytes(
        reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size());
    if (result != core::load_result::loaded) {
        problems.add("the program's loader refuses the file (code " + std::to_string(result) + ")");
    }
    core::release_messages();
}

} // namespace

int check_language_file(const std::string& path, std::ostream& out) {
    problem_list problems(out);
    std::string raw;
    if (!read_whole_file(path, raw)) {
        problems.add(path + ": cannot be read");
        return problems.count();
    }
    const language_contents contents = read_messages(raw);
    check_file_shape(contents, problems);
    check_program_loads(raw, problems);
    if (static_cast<int>(contents.messages.size()) != message_count) {
        return problems.count(); // every rule below names messages by number
    }
    std::vector<std::string> texts;
    for (int n = 0; n < message_count; ++n) {
        texts.push_back(contents.messages[static_cast<std::size_t>(n)].text);
        check_text(n, texts.back(), problems);
    }
    check_room(texts, problems);
    check_letters(texts, problems);
    check_choices(texts, problems);
    check_menu_bar(texts, problems);
    check_channel_forms(texts, problems);
    check_signalling_editors(texts, problems);
    check_help_lists(texts, problems);
    check_key_lines(texts, problems);
    return problems.count();
}
