// Key lines: each row of the key-help tables and the menu bar's line must fit
// the 80 cells of the key line (78 beside the "S+" of the Shift line); the
// composer cuts whatever is longer in the middle of an entry.
#include <sstream>
#include <string>
#include <vector>

#include "language_rules.hpp"

namespace language_check {
namespace {

// ---------------------------------------------------------------------------
// Key lines: each row of the key-help tables and the menu bar's line must fit
// the 80 cells of the key line (78 beside the "S+" of the Shift line); the
// composer cuts whatever is longer in the middle of an entry.

const std::string arrows_up_down = "\x18,\x19";

struct key_help_item {
    // The number by which the rows name this item. It is searched for by value, so it need not
    // match the item's position in the table.
    int code;
    std::vector<std::string> keys; // literal key names, or "#n" for message n
    int action;                    // message number of the action
};

// Several items share an action and differ only in their keys: codes 1 to 5 all end in message 32.
// The arrow pair counts as three characters, two arrows and a comma. It must stay defined above
// this table, which copies it while being initialised.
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

// Each row is a list of item codes separated by blanks, in the order they appear on the line. A
// row's position is the number printed in its problem, so the empty row 0 and the repeated rows
// keep the numbering; inserting a row in the middle shifts all numbers after it.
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

// These rows draw on the same item codes as the normal rows, but are numbered from 0 on their own.
// A row made only of code 30 composes to an empty line and passes.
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

// "#31" gives the text of message 31, while "F2" stands for itself. What follows '#' must start
// with a number, because std::stoi throws otherwise; a lone "#" is taken literally.
std::string key_name(const std::vector<std::string>& texts, const std::string& key) {
    if (key.size() > 1 && key[0] == '#')
        return texts[static_cast<std::size_t>(std::stoi(key.substr(1)))];
    return key;
}

// Builds one entry as keys, colon, action and two blanks. Code 10 has the keys "#35" and "F2" and
// action 51, so it gives the text of message 35, then ",F2:", then the text of message 51 and the
// blanks.
std::string key_help_entry(const std::vector<std::string>& texts, int code) {
    for (const key_help_item& item : key_help_items) {
        if (item.code != code) continue;
        std::string entry;
        for (const std::string& key : item.keys) {
            if (!entry.empty()) entry += ',';
            entry += key_name(texts, key);
        }
        // The two blanks keep this entry apart from the next one. After the last entry they remain
        // on the line, and check_key_line leaves them out of the length.
        return entry + ':' + texts[static_cast<std::size_t>(item.action)] + "  ";
    }
    return ""; // codes 9, 26, 27 and 30 add nothing
}

// Reading stops at the end of the string or at the first thing that is not a number, so an empty
// row gives an empty line and a stray character in a row would drop the codes after it.
std::string composed_key_row(const std::vector<std::string>& texts, const char* codes) {
    std::istringstream in(codes);
    std::string line;
    int code = 0;
    while (in >> code) line += key_help_entry(texts, code);
    return line;
}

// Measures the line up to its last character that is not blank: "F10:Exit  " has 10 characters but
// counts as 8. A line of exactly "room" characters still fits.
void check_key_line(const std::string& where, const std::string& line, int room,
                    problem_list& problems) {
    // npos means that the line is empty or all blanks, which counts as length 0.
    const std::size_t end = line.find_last_not_of(' ');
    const std::size_t length = end == std::string::npos ? 0 : end + 1;
    if (static_cast<int>(length) > room) {
        problems.add(where + ": " + std::to_string(length) + " characters, the key line holds " +
                     std::to_string(room) + ": " + quoted(line.substr(0, length)));
    }
}

} // namespace

// Checks the composed lines, not the single messages, so one long text can bring up a problem for
// each row that uses it. Every text must already be loaded, because the tables index them by
// message number.
void check_key_lines(const std::vector<std::string>& texts, problem_list& problems) {
    int row = 0;
    for (const char* codes : normal_key_rows) {
        check_key_line("key help row " + std::to_string(row++), composed_key_row(texts, codes),
                       screen_width, problems);
    }
    // The Shift rows have their own numbering, so the counter starts again.
    row = 0;
    for (const char* codes : shift_key_rows) {
        check_key_line("Shift key help row " + std::to_string(row++),
                       composed_key_row(texts, codes), screen_width - 2, problems);
    }
    const auto text = [&](int n) { return texts[static_cast<std::size_t>(n)]; };
    // This line is put together here because it does not come from the tables. Its separators take
    // 12 characters, five double blanks and two colons, which leaves 68 of the 80 cells for the
    // eight texts.
    const std::string menu_line = text(31) + "  " + text(32) + "  " + text(36) + "  " + text(44) +
                                  "  " + text(41) + ":" + text(46) + "  " + text(42) + ":" +
                                  text(47);
    check_key_line("menu bar key line", menu_line, screen_width, problems);
}

} // namespace language_check
