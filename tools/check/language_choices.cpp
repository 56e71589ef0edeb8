// Selecting letters and choice values: the user tells the items of a menu,
// question or choice apart by their letters, and the values of a choice field
// by their texts.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/text/hotkey.hpp"
#include "language_rules.hpp"

namespace language_check {
namespace {

// ---------------------------------------------------------------------------
// Selecting letters: the items of one menu, question or choice dialog.

struct letter_group {
    const char* name;
    // Message numbers, used directly as indexes into the texts. Their order decides which of two
    // clashing items is named first in the report.
    std::vector<int> items;
    // Pairs of items that are never shown together (the menu holds one of them).
    std::vector<std::pair<int, int>> alternatives;
};

// Only the Edit menu lists alternatives: messages 135 and 136 may share a letter because the menu
// holds one of them at a time. The same item numbers stand in menu_items of
// language_screen_rules.cpp, so an item added to a menu must be entered in both tables.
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

// A pair matches in either order, so {135, 136} covers a = 136 with b = 135 as well. A group
// without pairs gives false for any two items.
bool are_alternatives(const letter_group& group, int a, int b) {
    return std::any_of(group.alternatives.begin(), group.alternatives.end(), [&](const auto& pair) {
        return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
    });
}

// Each group starts with an empty map, so the same letter may serve in two different menus. Within
// a group the map keeps the first item that has a letter and every later item is compared with
// that one: if three items share a letter and none are alternatives, two problems are added, both
// naming the first item.
void check_letters(const std::vector<std::string>& texts, problem_list& problems) {
    for (const letter_group& group : letter_groups) {
        std::map<char, int> first_with_letter;
        for (const int item : group.items) {
            // Set back to 0 for each item, so that no item can inherit the letter of the one
            // before it.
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
                // Reached only for a letter not met before in the group. An alternative that
                // shares its partner's letter is neither reported nor stored, so the partner keeps
                // the entry.
                first_with_letter[letter] = item;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Choice fields: the values one field steps through must differ.

struct choice_field {
    const char* name;
    // Message numbers of the values. One message may serve several fields, as 552 and 556 do,
    // because values are compared only within their own field.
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

// The map is keyed by the text in lower case, so "Off" and "OFF" both become "off" and count as
// one value. The problem quotes the later value in its own spelling.
void check_choices(const std::vector<std::string>& texts, problem_list& problems) {
    for (const choice_field& field : choice_fields) {
        std::map<std::string, int> seen;
        for (const int value : field.values) {
            const std::string& text = texts[static_cast<std::size_t>(value)];
            // emplace leaves an existing entry alone, so on a repeat "where" still points to the
            // first value with that text and "fresh" is false.
            const auto [where, fresh] = seen.emplace(folded(text), value);
            if (!fresh) {
                problems.add(std::string(field.name) + ": " + message_name(where->second) +
                             " and " + message_name(value) + " both read " + quoted(text));
            }
        }
    }
}

} // namespace

// Needs a text for every message number in the tables, since the indexes are not checked here;
// check_language_file returns before this call when the number of messages is wrong.
void check_letters_and_choices(const std::vector<std::string>& texts, problem_list& problems) {
    check_letters(texts, problems);
    check_choices(texts, problems);
}

} // namespace language_check
