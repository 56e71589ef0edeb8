/*
 * Turns numbers into the text of a key line. A screen names one row of the normal table and one of
 * the Shift table; a row lists item codes, and a code leads to a format with up to four arguments.
 * show_key_help has compose_key_help build both lines, which expands the codes one by one through
 * format_key_help_item and joins them within 80 characters, and then passes the lines to
 * set_key_line. The tables are constant and nothing is kept here between calls.
 */
#include "ui/key_help.hpp"

#include <array>
#include <cstring>

#include "core/text/messages.hpp"
#include "ui/key_line.hpp"

namespace ui {
namespace {

// One argument of an item: a message number, or a literal text when the
// message is negative.
struct item_argument {
    // Zero counts as a message number; only a negative value makes argument_text look at literal.
    int message = -1;
    // Null together with a negative message is the default state, which gives an unused argument
    // place an empty text.
    const char* literal = nullptr;
};
constexpr item_argument msg(int number) {
    return {number, nullptr};
}
// Keeps the pointer and not the characters, so the text has to live as long as the table does, as
// a string literal does.
constexpr item_argument lit(const char* text) {
    return {-1, text};
}

// The comma also ends the first hex escape: a hex digit right after it would be read as part of
// the same character.
constexpr const char* up_down_arrows = "\x18,\x19";

// Each %s takes the next argument in order. Code 18, with "F3" and message 53, becomes "F3:", the
// text of message 53 and two spaces that part it from the next entry.
struct key_help_item {
    // Has to be unique, as find_item stops at the first match; the order of the items has no
    // meaning. Rows store codes in 8 bits, so a code above 255 could not be used in them.
    int code;
    const char* format; // "%s" placeholders only
    // Places without an initializer keep the defaults of item_argument. A fifth %s in a format
    // would find no argument and expand to nothing.
    std::array<item_argument, 4> arguments;
};

// The item codes; codes missing here (0, 9, 26, 27, 30, above 44) add nothing.
constexpr key_help_item items[] = {
    {1, "%s:%s  ", {msg(31), msg(32)}},
    {2, "%s:%s  ", {lit(up_down_arrows), msg(32)}},
    {3, "%s,%s:%s  ", {lit(up_down_arrows), msg(35), msg(32)}},
    {4, "%s,%s:%s  ", {lit("<-,->"), msg(35), msg(32)}},
    {5, "%s,%s:%s  ", {msg(35), lit("F2"), msg(32)}},
    {6, "%s:%s  ", {msg(36), msg(40)}},
    {7, "%s:%s  ", {msg(36), msg(44)}},
    {8, "%s:%s  ", {msg(36), msg(60)}},
    {10, "%s,%s:%s  ", {msg(35), lit("F2"), msg(51)}},
    {11, "%s,%s:%s  ", {msg(35), lit("F2"), msg(52)}},
    {12, "%s,%s:%s  ", {msg(35), lit("F2"), msg(44)}},
    {13, "%s:%s  ", {msg(35), msg(44)}},
    {14, "%s:%s  ", {msg(41), msg(43)}},
    {15, "%s:%s  ", {msg(41), msg(46)}},
    {16, "%s:%s  ", {msg(42), msg(47)}},
    {17, "%s:%s  ", {lit("F2"), msg(63)}},
    {18, "%s:%s  ", {lit("F3"), msg(53)}},
    {19, "%s:%s  ", {lit("F4"), msg(54)}},
    {20, "%s:%s  ", {lit("F5"), msg(64)}},
    {21, "%s:%s  ", {lit("F7"), msg(33)}},
    {22, "%s:%s  ", {lit("F8"), msg(34)}},
    {23, "%s:%s  ", {lit("F9"), msg(55)}},
    {24, "%s:%s  ", {lit("F10"), msg(56)}},
    {25, "%s:%s  ", {lit("F10"), msg(65)}},
    {28, "%s:%s  ", {lit("F10"), msg(67)}},
    {29, "%s:%s  ", {lit("F3"), msg(68)}},
    {31, "%s,%s,%s:%s  ", {msg(31), msg(35), lit("F2"), msg(32)}},
    {32, "%s,%s:%s  ", {msg(35), lit("F2"), msg(32)}},
    {33, "%s:%s  ", {lit("F9"), msg(66)}},
    {34, "<-,->,Space,F2:%s  ", {msg(32)}},
    {35, "%s,%s:%s  ", {msg(35), lit("F2"), msg(57)}},
    {36, "%s:%s  ", {lit("F10"), msg(529)}},
    {37, "%s:%s  ", {lit("F9"), msg(50)}},
    {38, "%s:%s  ", {msg(61), msg(38)}},
    {39, "%s:%s  ", {msg(62), msg(39)}},
    {40, "F1:%s  ", {msg(59)}},
    {41, "%s,%s,%s:%s  ", {lit(up_down_arrows), msg(35), lit("F2"), msg(32)}},
    {42, "%s:%s  ", {lit("F5"), msg(58)}},
    {43, "%s:%s  ", {lit("F8"), msg(68)}},
    {44, "%s,%s:%s  ", {msg(41), msg(42), msg(46)}},
};

using key_help_row = std::array<std::uint8_t, key_help_row_codes>;

// Callers pick a row by its index, so inserting one in the middle renumbers those behind it.
// Unfilled places are 0 and the first 0 ends the row: row 3 has six codes and four zeros. Entries
// appear in the order written, so on a line that is too long the last ones are lost first.
constexpr key_help_row normal_rows[key_help_normal_rows] = {
    {},                          // 0
    {1, 6, 21, 22, 33, 25, 14},  // 1
    {1, 6, 17, 21, 22, 33, 25},  // 2
    {1, 21, 22, 33, 25, 14},     // 3
    {1, 12, 21, 22, 33, 25},     // 4
    {1, 12, 21, 22, 25, 33, 14}, // 5
    {2, 6, 21, 22, 15, 16},      // 6
    {2, 6, 17, 21, 22, 15, 16},  // 7
    {2, 21, 22, 15, 16},         // 8
    {2, 6, 12, 21, 22, 15, 16},  // 9
    {1, 6, 10, 15, 16},          // 10
    {1, 12, 15, 16},             // 11
    {1, 10, 15, 16},             // 12
    {1, 6, 15, 16},              // 13
    {1, 15, 16},                 // 14
    {1, 8, 15, 16},              // 15
    {2, 12, 15, 16},             // 16
    {2, 15, 16},                 // 17
    {2, 6, 10, 15, 16},          // 18
    {2, 6, 15, 16},              // 19
    {1, 6, 17, 15, 16},          // 20
    {2, 8, 15, 16},              // 21
    {2, 7, 15, 16},              // 22
    {31, 7, 15, 16},             // 23
    {4, 7, 15, 16},              // 24
    {1, 12, 14},                 // 25
    {1, 12, 9, 14},              // 26
    {1, 6, 26, 27, 15, 16},      // 27
    {1, 26, 27, 15, 16},         // 28
    {1, 13, 26, 27, 15, 16},     // 29
    {33, 15, 16},                // 30
    {1, 6, 27, 15, 16},          // 31
    {1, 27, 15, 16},             // 32
    {1, 12, 27, 15, 16},         // 33
    {1, 6, 17, 27, 15, 16},      // 34
    {2, 6, 27, 15, 16},          // 35
    {2, 27, 15, 16},             // 36
    {2, 12, 27, 15, 16},         // 37
    {2, 6, 17, 27, 15, 16},      // 38
    {2, 6, 10, 27, 15, 16},      // 39
    {1, 14, 35, 36},             // 40
    {1, 14, 6, 35, 36},          // 41
    {2, 13, 17, 15, 16},         // 42
    {1, 7, 15, 16},              // 43
    {2, 7, 15, 16},              // 44
    {6, 15, 16},                 // 45
    {6, 17, 15, 16},             // 46
    {4, 7, 14, 16},              // 47
    {7, 14, 16},                 // 48
    {2, 12, 21, 22, 15, 16},     // 49
    {7, 15, 16},                 // 50
    {34, 7, 15, 16},             // 51
    {2, 35, 36, 15, 16},         // 52
    {7, 37, 15, 16},             // 53
    {41, 40, 15, 16},            // 54
    {41, 40, 42, 15, 16},        // 55
    {41, 42, 15, 16},            // 56
    {2, 42, 15, 16},             // 57
    {2, 39, 42, 15, 16},         // 58
    {2, 38, 39, 42, 15, 16},     // 59
    {2, 38, 42, 15, 16},         // 60
    {41, 40, 15, 16},            // 61
    {41, 7, 40, 15, 16},         // 62
    {41, 7, 15, 16},             // 63
    {12, 15, 16},                // 64
    {6, 44},                     // 65
    {1, 6, 25, 14},              // 66
    {1, 6, 17, 25, 14},          // 67
    {1, 25, 14},                 // 68
    {1, 12, 25, 14},             // 69
    {1, 12, 25, 14},             // 70
    {2, 6, 15, 16},              // 71
    {2, 6, 17, 15, 16},          // 72
    {2, 15, 16},                 // 73
    {2, 6, 12, 15, 16},          // 74
    {2, 12, 15, 16},             // 75
    {1, 6, 21, 22, 14},          // 76
    {1, 12, 21, 22, 14},         // 77
    {1, 21, 22, 14},             // 78
    {1, 6, 21, 22, 25, 14},      // 79
    {1, 6, 17, 21, 22, 25, 14},  // 80
    {1, 21, 22, 25, 14},         // 81
    {1, 21, 22, 12, 25, 14},     // 82
    {1, 21, 22, 12, 25, 14},     // 83
};

// Numbered separately from the normal rows. An empty row, such as 0, makes redraw_key_line show
// the normal text even while Shift is held; row 7 also comes out empty, since its one code, 30,
// has no item.
constexpr key_help_row shift_rows[key_help_shift_rows] = {
    {},                           // 0
    {23, 24},                     // 1
    {18, 19, 20, 43, 23, 24},     // 2
    {11, 18, 19, 20, 43, 23, 24}, // 3
    {11},                         // 4
    {12},                         // 5
    {32},                         // 6
    {30},                         // 7
    {29, 30},                     // 8
    {12, 29, 30},                 // 9
    {11, 29, 30},                 // 10
    {35},                         // 11
    {43, 23, 24},                 // 12
    {43},                         // 13
    {18, 19, 20, 23, 24},         // 14
    {11, 18, 19, 20, 23, 24},     // 15
    {23, 24},                     // 16
    {19, 20},                     // 17
    {18, 19, 20, 23, 24},         // 18
    {23, 24},                     // 19
};

const key_help_item* find_item(int code) {
    for (const key_help_item& item : items)
        if (item.code == code) return &item;
    // Not an error: rows may hold codes without an item. Normal row 26 lists 1, 12, 9 and 14, and
    // 9 simply leaves no trace.
    return nullptr;
}

// A missing literal becomes "" because append_bounded reads through its text pointer without a
// null check.
const char* argument_text(const item_argument& argument) {
    if (argument.message >= 0) return core::message_text(argument.message);
    return argument.literal ? argument.literal : "";
}

// Appends at most what fits in capacity - 1 characters; out stays terminated.
void append_bounded(char* out, std::size_t capacity, std::size_t& length, const char* text) {
    while (*text && length + 1 < capacity) out[length++] = *text++;
    // Reached even when nothing was copied, so length must be below capacity on entry. Both
    // callers start at 0 and stop growing at capacity - 1, which keeps this write inside the
    // buffer.
    out[length] = '\0';
}

} // namespace

// Expands the format with its own loop, in which only the pair %s is special; other characters are
// copied as they are. Text that does not fit is cut, and out is a terminated string after each
// step.
void format_key_help_item(char* out, std::size_t capacity, int code) {
    // Without room for even the terminator, out is left untouched.
    if (capacity == 0) return;
    out[0] = '\0';
    const key_help_item* item = find_item(code);
    if (!item) return;
    std::size_t length = 0;
    std::size_t next_argument = 0;
    for (const char* f = item->format; *f && length + 1 < capacity; ++f) {
        if (f[0] == '%' && f[1] == 's') {
            if (next_argument < item->arguments.size())
                append_bounded(out, capacity, length,
                               argument_text(item->arguments[next_argument]));
            ++next_argument;
            // Moves onto the s; the step of the loop then moves past it.
            ++f;
            continue;
        }
        out[length++] = *f;
        out[length] = '\0';
    }
}

// Discards what out held before and builds the line from the left, with length carrying the write
// position from entry to entry.
void compose_key_help(char* out, key_help_table table, int row) {
    out[0] = '\0';
    const key_help_row* rows = table == key_help_table::normal ? normal_rows : shift_rows;
    const int row_count =
        table == key_help_table::normal ? key_help_normal_rows : key_help_shift_rows;
    // out is already an empty string here, so a row number out of range gives an empty line and
    // not stale text.
    if (row < 0 || row >= row_count) return;
    std::size_t length = 0;
    for (std::uint8_t code : rows[row]) {
        if (code == 0) break;
        // Larger than the line, so that the 80-character limit is applied to the joined line. With
        // 75 characters in place, an entry of ten loses its last five and the entries after it add
        // nothing.
        char entry[key_help_buffer_size];
        format_key_help_item(entry, sizeof entry, code);
        // A line never grows past 80 characters: the entry that reaches the
        // limit is cut there.
        append_bounded(out, key_help_line_length + 1, length, entry);
    }
}

// The buffers can be local because set_key_line copies both texts. It also overwrites the stored
// key line, so a caller that borrows the line for a while has to save key_line first, as
// run_question does.
void show_key_help(int window, int normal_row, int shift_row) {
    char normal[key_help_buffer_size] = {};
    char shift[key_help_buffer_size] = {};
    compose_key_help(normal, key_help_table::normal, normal_row);
    compose_key_help(shift, key_help_table::shift, shift_row);
    set_key_line(window, normal, shift);
}

} // namespace ui
