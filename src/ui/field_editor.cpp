/*
 * Edits one text field on the screen, from the first key to the key that hands control back.
 * run_field shows the field, reads a key and lets first_key choose between returning, starting
 * afresh and keeping the text; then a loop passes each key to ends_editing and apply_key and
 * redraws. read_command leaves its result in the global keyboard state, which the character tests
 * read, so they speak of the latest key only. Modes such as insert and Ctrl-letter live in the
 * shared field_editor. A result of -1 leaves the key to the caller; otherwise it is normally the
 * text length.
 */
#include "ui/field_editor.hpp"

#include <algorithm>
#include <cstring>

#include "core/text/messages.hpp"
#include "platform/keyboard.hpp"
#include "platform/video.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/cursor.hpp"
#include "ui/global_functions.hpp"
#include "ui/key_line.hpp"
#include "ui/sound.hpp"
#include "ui/window.hpp"

namespace ui {
namespace {

// --- Which characters each field type accepts ---------------------------------

namespace char_class {
constexpr std::uint8_t digit = 0x01;
constexpr std::uint8_t letter = 0x02;     // A-Z and a-z
constexpr std::uint8_t capital = 0x04;    // A-Z
constexpr std::uint8_t hex_letter = 0x08; // A-F
constexpr std::uint8_t space = 0x10;
constexpr std::uint8_t printable = 0x20; // 21h-7Eh
constexpr std::uint8_t punctuation = 0x40;
} // namespace char_class

// A character passes if it is not in excluded and either a class or extra holds it.
struct field_type_rule {
    std::uint8_t classes = 0;
    const char* extra = "";    // further characters accepted
    const char* excluded = ""; // characters refused although a class holds them
    bool refuses_f2 = false;   // the key F2 (which reads as "<") is no character
};

constexpr const char* file_name_characters = "!#$%&'()-^_{}~@";

// Indexed directly by the field type, so the order must follow the field_type values. An empty
// entry accepts nothing.
constexpr field_type_rule type_rules[field_type::count] = {
    {char_class::digit, "."},                                       // 0
    {char_class::digit | char_class::space},                        // 1
    {char_class::digit | char_class::space, "ABCD#*"},              // 2
    {char_class::printable | char_class::space, "", "", true},      // 3
    {char_class::letter | char_class::digit, file_name_characters}, // 4
    {char_class::letter | char_class::digit | char_class::punctuation | char_class::space, "",
     "/"},                                                          // 5
    {char_class::digit | char_class::space, "D."},                  // 6
    {char_class::letter | char_class::digit, file_name_characters}, // 7
    {char_class::letter | char_class::digit | char_class::punctuation | char_class::space, "", "",
     true},                                                                         // 8
    {char_class::digit},                                                            // 9
    {char_class::digit | char_class::hex_letter},                                   // 10
    {char_class::letter, "$"},                                                      // 11
    {char_class::digit | char_class::space | char_class::hex_letter},               // 12
    {char_class::digit},                                                            // 13
    {char_class::digit},                                                            // 14
    {char_class::digit, "."},                                                       // 15
    {0, "1234"},                                                                    // 16
    {char_class::letter | char_class::digit | char_class::space, "@#$%()*+-/=\\_"}, // 17
    {char_class::digit | char_class::capital},                                      // 18
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},                                           // 19-29
    {char_class::digit | char_class::hex_letter}, // 30
    {char_class::digit | char_class::hex_letter}, // 31 (no rule)
};

// Ctrl+letters that type 13 enters as letters while the Ctrl-letter mode is on.
struct ctrl_letter {
    std::int16_t command;
    char letter;
};
constexpr ctrl_letter ctrl_letters[] = {
    {command::ctrl_y, 'Y'}, {command::ctrl_s, 'S'}, {command::ctrl_t, 'T'},
    {command::ctrl_e, 'E'}, {command::ctrl_m, 'M'},
};

char ctrl_letter_of(int command_code) {
    for (const ctrl_letter& entry : ctrl_letters)
        if (entry.command == command_code) return entry.letter;
    // 0 means that the command is no Ctrl+letter of the table, so callers can use the result as a
    // test.
    return 0;
}

bool in_class(std::uint8_t classes, unsigned ch) {
    const bool is_digit = ch >= '0' && ch <= '9';
    const bool is_capital = ch >= 'A' && ch <= 'Z';
    const bool is_letter = is_capital || (ch >= 'a' && ch <= 'z');
    const bool is_printable = ch >= 0x21 && ch <= 0x7E;
    if ((classes & char_class::digit) && is_digit) return true;
    if ((classes & char_class::letter) && is_letter) return true;
    if ((classes & char_class::capital) && is_capital) return true;
    if ((classes & char_class::hex_letter) && ch >= 'A' && ch <= 'F') return true;
    if ((classes & char_class::space) && ch == ' ') return true;
    if ((classes & char_class::printable) && is_printable) return true;
    // Punctuation is whatever is printable but neither digit nor letter; a space is below 21h and
    // needs its own class.
    if ((classes & char_class::punctuation) && is_printable && !is_digit && !is_letter) return true;
    return false;
}

bool contains(const char* set, unsigned ch) {
    // strchr also finds the closing zero of the set, so character 0 has to be ruled out first.
    return ch != 0 && std::strchr(set, static_cast<int>(ch)) != nullptr;
}

// F2 reads as command 2 with its own character; Space is command 2 with " ".
bool key_is_f2() {
    return keyboard.command_code == command::f2 && keyboard.key_char != ' ';
}
bool key_is_space_step() {
    return (keyboard.command_code == command::f2 ||
            keyboard.command_code == command::previous_value) &&
           keyboard.key_char == ' ';
}

bool table_accepts(int type, unsigned ch) {
    const field_type_rule& rule = type_rules[type];
    if (rule.refuses_f2 && key_is_f2()) return false;
    // Exclusion goes first: "/" belongs to the punctuation class and would otherwise be accepted
    // where it is excluded.
    if (contains(rule.excluded, ch)) return false;
    return in_class(rule.classes, ch) || contains(rule.extra, ch);
}

// The character the current key enters into a field of the type (0 for none
// that the table could accept): DTMF letters come from their command codes,
// type 13 letters from the Ctrl-letter table.
char key_character(int type) {
    // Command 67 gives 'A' + (67 - 65) = 'C', whatever key_char holds.
    if (type == field_type::dtmf && keyboard.command_code >= command::key_a &&
        keyboard.command_code <= command::key_d)
        return static_cast<char>('A' + (keyboard.command_code - command::key_a));
    if (type == field_type::ctrl_letters && field_editor.ctrl_letter_mode) {
        const char letter = ctrl_letter_of(keyboard.command_code);
        if (letter) return letter;
    }
    // Characters from 80h up become 0 and are refused, so only 7-bit characters enter a field.
    return keyboard.key_char < 0x80 ? static_cast<char>(keyboard.key_char) : 0;
}

bool has_full_stop(const char* text) {
    return std::strchr(text, '.') != nullptr;
}

// Tone fields: an LV tone such as "67.0", or an MLV code "D" + three octal
// digits + N or I.
int accept_tone_char(char ch, int position, const char* text, bool start) {
    // The first key replaces the whole text, so the old text is not looked at: a tone begins with
    // 1-9, a code with D, and a space is allowed.
    if (start) return (ch >= '1' && ch <= '9') || ch == 'D' || ch == ' ';
    if (ch == 'D') return position == 0;
    // For "D023N" positions 1 to 3 take 0-7 and position 4 takes N or I; from position 5 on
    // nothing is accepted.
    if (position > 0 && text[0] == 'D') {
        if (position <= 3) return ch >= '0' && ch <= '7';
        if (position == 4) return ch == 'N' || ch == 'I';
        return 0;
    }
    // One full stop per tone: in "67.0" a second one is refused wherever the cursor is.
    if (ch == '.') return !has_full_stop(text);
    return (ch >= '0' && ch <= '9') || ch == ' ';
}

} // namespace

// Stops at width even without a closing zero, so it never reads past the field's own characters.
int field_length(int width, const char* text) {
    int length = 0;
    while (length < width && text[length] != '\0') ++length;
    return length;
}

// Returns 0 for refused, 1 for accepted and 2 for accepted with the old text kept; the difference
// matters only to first_key. The key comes from the keyboard state, not from a parameter. start is
// non-zero for the key that opens the field.
int accept_char(int type, int position, const char* text, int start) {
    if (type < 0 || type >= field_type::count) return 0;
    const char ch = key_character(type);
    // A Ctrl+letter counts only while the mode is on, so follow_ctrl_letter_mode must have seen
    // the key before this call.
    if (type == field_type::ctrl_letters && ctrl_letter_of(keyboard.command_code))
        return field_editor.ctrl_letter_mode ? 1 : 0;
    if (ch == '\0') return 0;
    if (type == field_type::tone) return accept_tone_char(ch, position, text, start != 0);
    // When a five-tone rule is set it replaces the table for that type, full stops included.
    if (type == field_type::five_tone_code && field_editor.five_tone_rule)
        return field_editor.five_tone_rule(ch, text, start != 0) ? 1 : 0;
    // Only while editing: a full stop as the first key falls through to the table, where the text
    // it would replace plays no part.
    if (!start && ch == '.') {
        // While editing, some types take one full stop, some any number.
        switch (type) {
            case field_type::digits_space:
            case field_type::long_text:
                return has_full_stop(text) ? 0 : 1;
            case field_type::text:
            case field_type::path:
                return 1;
            default:
                break;
        }
    }
    if (!table_accepts(type, static_cast<unsigned char>(ch))) return 0;
    // Where Space steps through choices it must not also be entered as a character.
    if (type == field_type::dtmf && ch == ' ' && field_editor.space_cycles) return 0;
    return type == field_type::path ? 2 : 1;
}

// --- Choice stepping and typed numbers ------------------------------------------

int cycle_value(int value, int lo, int hi, int step, int command_code) {
    // Wraps at both ends: from 0 to 10 in steps of 5, F2 gives 0, 5, 10, 0. The range must be a
    // whole number of steps, since the sum is not cut to hi. Other commands return the value
    // unchanged.
    if (command_code == command::f2) return value < hi ? value + step : lo;
    if (command_code == command::previous_value) return value > lo ? value - step : hi;
    return value;
}

int cycle_value_with_off(int value, int lo, int hi, int off, int step, int command_code) {
    // The off value sits between hi and lo in the ring: with range 1-5 and off 0, F2 goes from 5
    // to 0 and then to 1. An off value below lo must lie one step under it, because it takes the
    // plain step.
    if (command_code == command::f2) {
        if (value < hi) return value + step;
        if (value == hi && value != off) return off;
        return lo;
    }
    if (command_code == command::previous_value) {
        // Off is tested before the plain step down: with range 1-5 and off 99, a step from 99
        // would give 98 instead of 5.
        if (value == off) return hi;
        if (value == lo) return off;
        if (value > lo) return value - step;
        return hi;
    }
    return value;
}

// Reads leading spaces, one sign and digits, and stops at anything else: "12.5" gives 12 and empty
// text gives 0, each then held to lo-hi. A value out of range beeps and becomes the nearer limit.
int clamp_entered_number(const char* text, int hi, int lo) {
    while (*text == ' ') ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // The cap keeps a long row of digits from overflowing, and is still above any int limit,
        // so the clamp below works.
        if (value > 1'000'000'000'000LL) value = 1'000'000'000'000LL; // far outside any range
    }
    if (negative) value = -value;
    if (value > hi) {
        beep(1);
        return hi;
    }
    if (value < lo) {
        beep(1);
        return lo;
    }
    // The value now lies between two int limits, so the cast loses nothing.
    return static_cast<int>(value);
}

// --- The editor ---------------------------------------------------------------------

namespace {

// State of one edit. text is the caller's buffer and is changed in place; it needs width + 1
// bytes, as a closing zero follows a full field. Between keys 0 <= cursor <= length <= width
// holds.
struct field_session {
    int x = 0, y = 0, width = 0, type = 0;
    bool long_field = false;
    bool second_row_shown = true; // long fields of types 8 and 12 start on one row
    char* text = nullptr;
    int length = 0;
    int cursor = 0;
};

int row_cells(const field_session& f) {
    return f.long_field ? long_field_row_cells : f.width;
}

// Screen cell of text position p.
void cell_of(const field_session& f, int position, int& column, int& row) {
    const int cells = row_cells(f);
    // A cursor behind the last character belongs just right of it: with width 5, position 5 takes
    // the cell of position 4 plus one column. The division below would put it at the start of the
    // next row.
    if (position >= f.width && position > 0) {
        cell_of(f, position - 1, column, row);
        ++column;
        return;
    }
    column = f.x + position % cells;
    row = f.y + position / cells;
}

void draw_field_cells(const field_session& f, std::uint8_t attr) {
    const int rows = f.long_field && f.second_row_shown && f.width > long_field_row_cells ? 2 : 1;
    const int cells = row_cells(f);
    for (int r = 0; r < rows; ++r) {
        const int first = r * cells;
        const int count = std::min(cells, f.width - first);
        char line[long_field_max_width + 1] = {};
        for (int i = 0; i < count; ++i) {
            const int p = first + i;
            char ch = p < f.length ? f.text[p] : ' ';
            // Only the picture is masked; the buffer keeps the real text. Cells behind the text
            // stay blank.
            if (f.type == field_type::secret && p < f.length) ch = '*';
            line[i] = ch;
        }
        // Cuts the row at the right screen edge: 8 characters with 3 columns left draw 3, and a
        // field that starts beyond the edge draws none.
        const int visible = std::clamp(platform::screen_columns - f.x, 0, count);
        if (visible == 0 || f.y + r >= platform::screen_rows) continue;
        line[visible] = '\0';
        put_text_attr(field_window, f.x, f.y + r, attr, line);
    }
}

void place_cursor(const field_session& f) {
    int column = 0, row = 0;
    cell_of(f, f.cursor, column, row);
    set_cursor(std::min(column, platform::screen_columns - 1),
               std::min(row, platform::screen_rows - 1));
    // The saved shape stands for insert mode, the full block for overwriting.
    if (field_editor.insert_mode)
        restore_cursor_shape();
    else
        block_cursor();
}

// Draws the field (and the key line) on the screen in one step.
void show_field(const field_session& f, std::uint8_t attr, bool with_key_line) {
    save_window(field_window);
    draw_field_cells(f, attr);
    if (with_key_line) redraw_key_line(field_window);
    show_window(field_window);
}

std::uint8_t idle_attr(std::uint8_t attr) {
    // Keeps the field's background and takes the background colour of attr_select as foreground:
    // 0x1F with 0x70 gives 0x10 | 0x07 = 0x17.
    return static_cast<std::uint8_t>((attr & 0xF0) | (colours.attr_select >> 4));
}

// Keys that belong to the caller once editing has begun: everything that is no
// character and no editing key (cursor movement between fields, function keys).
bool ends_editing(const field_session& f, int code) {
    switch (code) {
        case command::escape:
        case command::enter:
        case command::alt_alone:
        case command::ctrl_f(10):
            return true;
        default:
            break;
    }
    // Space has the same command codes as F2 and Shift+F2, so it must be picked out before those
    // two end the edit.
    if (key_is_space_step()) return false;
    if (code == command::f2 || code == command::previous_value) return true;
    // These commands would reach the final return and end the edit, though in this type they are
    // characters.
    if (f.type == field_type::ctrl_letters && ctrl_letter_of(code)) return false;
    switch (code) {
        case command::full_stop:
        case command::digit:
        case command::letter:
        case command::other:
        case command::left:
        case command::right:
        case command::insert:
        case command::del:
        case command::ctrl_f(1):
        case command::shift_changed:
        case command::ctrl_released:
        case command::none:
            return false;
        case command::global_function_ran:
            // After an undo or redo the text being edited is out of date.
            return hotkeys.image_replaced != 0;
        default:
            break;
    }
    if (code >= command::key_y && code <= command::key_w) return false;
    // What is left, such as up, down, Tab or a function key, belongs to the caller.
    return true;
}

// Ctrl+F10 brings this copy back, so it has to be made before first_key clears the text.
void remember_text(const field_session& f) {
    std::memcpy(field_editor.original_text.data(), f.text, static_cast<std::size_t>(f.length));
    field_editor.original_text[static_cast<std::size_t>(f.length)] = '\0';
    field_editor.original_length = f.length;
}

void restore_text(field_session& f) {
    f.length = field_length(f.width, field_editor.original_text.data());
    std::memcpy(f.text, field_editor.original_text.data(), static_cast<std::size_t>(f.length));
    f.text[f.length] = '\0';
}

// A long field of type 8 or 12 that stayed on one row leaves its second row to
// the caller's drawing (the second line of a two-line text): the text is taken
// back from both rows, so the characters shown there are kept.
void take_text_from_rows(field_session& f) {
    if (!f.long_field || f.second_row_shown || f.width <= long_field_row_cells) return;
    const std::uint8_t* page = platform::video_memory();
    // The typed text ends inside the first row here, because apply_key opens the second row once
    // the first is full. The gap is filled with spaces so that the second row starts at its fixed
    // position.
    for (int p = f.length; p < long_field_row_cells; ++p) f.text[p] = ' ';
    for (int p = long_field_row_cells; p < f.width; ++p) {
        const int column = f.x + p - long_field_row_cells;
        const int row = f.y + 1;
        char ch = ' ';
        if (column < platform::screen_columns && row < platform::screen_rows) {
            // Each screen cell has two bytes, character then colour, hence 2 * column. Positions
            // off the screen become spaces.
            ch = static_cast<char>(page[row * row_bytes + 2 * column]);
            if (ch == '\0') ch = ' ';
        }
        f.text[p] = ch;
    }
    f.text[f.width] = '\0';
}

// position must be below length. The closing zero moves too: deleting position 1 of "ABCD" moves
// the 3 bytes "CD" and zero, leaving "ACD".
void delete_at(field_session& f, int position) {
    std::memmove(f.text + position, f.text + position + 1,
                 static_cast<std::size_t>(f.length - position));
    --f.length;
}

// Stores ch at the cursor (insert mode opens a gap first). False when the
// field had no room for an insertion.
bool store_at_cursor(field_session& f, char ch) {
    if (field_editor.insert_mode && f.cursor < f.length) {
        if (f.length >= f.width) {
            beep(1);
            // Insert mode goes off with the beep, so the next character overwrites instead of
            // failing again.
            field_editor.insert_mode = 0;
            return false;
        }
        // The extra byte is the closing zero. The check above leaves at least one free place for
        // it to move into.
        std::memmove(f.text + f.cursor + 1, f.text + f.cursor,
                     static_cast<std::size_t>(f.length - f.cursor + 1));
        ++f.length;
    }
    f.text[f.cursor] = ch;
    // Writing at the end has just replaced the closing zero, so a new one follows and the text
    // grows by one; elsewhere the length stays.
    if (f.cursor == f.length) f.text[++f.length] = '\0';
    ++f.cursor;
    return true;
}

int finish(field_session& f, std::uint8_t attr) {
    // Taken before take_text_from_rows fills the buffer to the full width, so the result counts
    // the typed text alone.
    int result = f.length;
    if (keyboard.command_code == command::ctrl_f(10)) {
        restore_text(f);
        result = field_editor.original_length;
    } else {
        take_text_from_rows(f);
    }
    if (f.type == field_type::file_name || f.type == field_type::path) show_field(f, attr, false);
    hide_cursor();
    return result;
}

// Ctrl-letter mode of type 13: a Ctrl+letter on an empty position switches it
// on, releasing Ctrl switches it off.
void follow_ctrl_letter_mode(const field_session& f, bool start) {
    if (f.type != field_type::ctrl_letters) return;
    if (keyboard.command_code == command::ctrl_released) field_editor.ctrl_letter_mode = 0;
    // Only the start of a field or the end of its text can switch the mode on; within the text a
    // Ctrl+letter is refused unless the mode is already on.
    if (ctrl_letter_of(keyboard.command_code) && (start || f.cursor >= f.length))
        field_editor.ctrl_letter_mode = 1;
}

// One key of the editing loop; returns true when the text became empty.
bool apply_key(field_session& f) {
    const int code = keyboard.command_code;
    bool deleted = false;
    // Must precede accept_char below, which reads the mode.
    follow_ctrl_letter_mode(f, false);
    if (code == command::left) {
        if (f.cursor > 0) --f.cursor;
        field_editor.insert_mode = 0;
    } else if (code == command::right) {
        if (f.cursor < f.length) ++f.cursor;
        field_editor.insert_mode = 0;
    } else if (code == command::del) {
        if (f.cursor < f.length) {
            delete_at(f, f.cursor);
            deleted = true;
        }
    } else if (keyboard.key_char == '\b' && code == command::other) {
        // Backspace arrives as command other with character 8. It steps back first and then
        // deletes, so at position 0 it does nothing.
        if (f.cursor > 0) {
            --f.cursor;
            delete_at(f, f.cursor);
            deleted = true;
        }
    } else if (code == command::insert) {
        field_editor.insert_mode = field_editor.insert_mode ? 0 : 1;
    } else if (f.cursor < f.width && accept_char(f.type, f.cursor, f.text, 0)) {
        // The width test above keeps this write inside the buffer; a refused key is dropped
        // without a sound.
        store_at_cursor(f, key_character(f.type));
    }
    if (f.long_field && !f.second_row_shown && f.length > long_field_row_cells - 1)
        f.second_row_shown = true;
    // True only when this key removed the last character; Delete in a field that was already empty
    // does not count.
    return deleted && f.length == 0;
}

constexpr platform::bios_key enter_key{0x1C, 0x0D};
constexpr int off_message = 586; // its first letter types "off" into type 14

unsigned upper_case(unsigned ch) {
    return ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch;
}

char first_letter(const char* text) {
    for (; *text; ++text) {
        const unsigned ch = upper_case(static_cast<unsigned char>(*text));
        if (ch >= 'A' && ch <= 'Z') return static_cast<char>(ch);
    }
    return '\0';
}

// False lets F2, Shift+F2 and Space go on to the character tests, which share their codes. True
// hands them to the caller at once, to step a choice.
bool choice_key_ends_first(int type) {
    switch (type) {
        case field_type::decimal:
        case field_type::dtmf:
        case field_type::text:
        case field_type::tone:
        case field_type::long_text:
        case field_type::secret:
        case field_type::one_to_four:
        case field_type::name:
            return false;
        case field_type::digits_space:
            return core::program.help_context != 127 && core::program.help_context != 129;
        default:
            return true;
    }
}

// The first key: a character starts a fresh entry, an editing key keeps the
// text, anything else goes back to the caller untouched.
int first_key(field_session& f) {
    // Returns -1 to give the key to the caller, 1 when "off" was chosen, and 0 to begin editing.
    // On 0 the key is not used up: the loop in run_field applies it as its first key.
    const int code = keyboard.command_code;
    if (!f.long_field && (code == command::f2 || code == command::previous_value) &&
        choice_key_ends_first(f.type))
        return -1;
    if (f.type == field_type::digits_or_off) {
        const char off_letter = first_letter(core::message_text(off_message));
        // Compared without regard to case. A message without a letter gives '\0', which must not
        // match a key that has no character.
        if (off_letter != '\0' &&
            upper_case(keyboard.key_char) == static_cast<unsigned>(off_letter)) {
            // The caller sees the choice as a finished entry: command Enter and result 1, with the
            // text itself unchanged.
            keyboard.command_code = command::enter;
            return 1;
        }
    }
    if (f.type == field_type::decimal && code == command::full_stop) return -1;
    if (field_editor.space_cycles && key_is_space_step()) return -1;
    follow_ctrl_letter_mode(f, true);
    int accepted = accept_char(f.type, 0, f.text, 1);
    if (code == command::insert || code == command::del || code == command::ctrl_f(1) ||
        (f.type == field_type::path && code == command::right))
        accepted = 2;
    if (accepted == 0) return -1;
    remember_text(f);
    if (accepted == 1) {
        // A plain character replaces the old text: with "123" in the field, typing 7 leaves "7".
        f.text[0] = '\0';
        f.length = 0;
    }
    return 0;
}

// Marks the editing loop of one field for finish_typing_before_ending.
class typing_in_progress {
  public:
    // Keeps the earlier marks and puts them back on every way out, so a field edited while another
    // is open does not end the outer one's marking.
    explicit typing_in_progress(bool keeps_text)
        : previous_typing_(field_editor.typing), previous_kept_(field_editor.typing_kept) {
        field_editor.typing = 1;
        field_editor.typing_kept = keeps_text ? 1 : 0;
    }
    ~typing_in_progress() {
        field_editor.typing = previous_typing_;
        field_editor.typing_kept = previous_kept_;
    }
    // A copy would put the old marks back a second time when destroyed.
    typing_in_progress(const typing_in_progress&) = delete;
    typing_in_progress& operator=(const typing_in_progress&) = delete;

  private:
    std::uint8_t previous_typing_, previous_kept_;
};

int run_field(field_session& f, std::uint8_t attr) {
    // The flag holds for one field only: it is read and cleared here, before any key, so it cannot
    // reach the next field.
    const bool keeps_text = !field_editor.enter_starts_action;
    field_editor.enter_starts_action = 0;
    f.length = field_length(f.width, f.text);
    f.text[f.length] = '\0';
    f.cursor = 0;
    field_editor.insert_mode = 0;
    field_editor.ctrl_letter_mode = 0;
    // Other long fields keep the default and show both rows from the start.
    if (f.long_field && (f.type == field_type::long_text || f.type == field_type::hex_space))
        f.second_row_shown = f.length > long_field_row_cells - 1;

    set_cursor(f.x, f.y);
    show_field(f, idle_attr(attr), false);
    set_cursor(f.x, f.y);
    block_cursor();
    read_command();
    hide_cursor();

    const int first = first_key(f);
    if (first != 0) return first;
    show_field(f, colours.attr_input, true);

    // Set only after the first key was accepted: a field still waiting for it has no typed text to
    // finish.
    const typing_in_progress typing(keeps_text);
    for (;;) {
        // The first pass handles the key that first_key let through; a new one is read only at the
        // bottom.
        const int code = keyboard.command_code;
        if (ends_editing(f, code)) return finish(f, attr);
        if (apply_key(f)) {
            show_field(f, attr, false);
            hide_cursor();
            // Result -1 with empty text and a deleting key in the keyboard state is how
            // edit_keeping_empty recognises a field that was just emptied.
            return -1;
        }
        // The key line depends on Shift here, so it is redrawn only when Shift changes.
        show_field(f, colours.attr_input, code == command::shift_changed);
        place_cursor(f);
        read_command();
    }
}

} // namespace

namespace {

using field_function = int (*)(int x, int y, std::uint8_t attr, int width, int type, char* text);

bool empties_field(int command) {
    return command == command::del || (command == command::other && keyboard.key_char == '\b');
}

// The key line follows Shift while an emptied field waits for its next key.
void redraw_key_line_on_screen() {
    save_window(field_window);
    redraw_key_line(field_window);
    show_window(field_window);
}

// Calls the editor again after a deletion emptied the field, so the user can type anew or confirm
// the empty text. Deleting all of "67.0" and pressing Enter gives 0, an accepted empty text;
// another key the editor hands back gives -1.
int edit_keeping_empty(field_function edit, int x, int y, std::uint8_t attr, int width, int type,
                       char* text) {
    bool emptied = false;
    for (;;) {
        const int result = edit(x, y, attr, width, type, text);
        const int code = keyboard.command_code;
        // Anything but -1 with empty text is already a final answer.
        if (result != -1 || text[0] != '\0') return result;
        if (empties_field(code)) {
            emptied = true;
            continue;
        }
        // A field that was empty from the start behaves as with the plain editor.
        if (!emptied) return result;
        if (code == command::shift_changed) {
            redraw_key_line_on_screen();
            continue;
        }
        return code == command::enter ? 0 : -1;
    }
}

} // namespace

int edit_clearable_field(int x, int y, std::uint8_t attr, int width, int type, char* text) {
    return edit_keeping_empty(edit_field, x, y, attr, width, type, text);
}

int edit_clearable_long_field(int x, int y, std::uint8_t attr, int width, int type, char* text) {
    return edit_keeping_empty(edit_long_field, x, y, attr, width, type, text);
}

bool finish_typing_before_ending() {
    // The Enter put in is still on its way to the field.
    if (field_editor.ended_by_request) return platform::key_buffered();
    // With no typed text to keep there is nothing to wait for, and ending may go ahead.
    if (!field_editor.typing || !field_editor.typing_kept) return false;
    field_editor.ended_by_request = 1;
    // Keys still waiting were never seen on the screen: Enter comes next.
    platform::clear_keyboard();
    platform::push_key(enter_key);
    return true;
}

int edit_field(int x, int y, std::uint8_t attr, int width, int type, char* text) {
    field_session f;
    f.x = x;
    f.y = y;
    // A width outside the limits is cut, not refused, so 0 gives a field of one character. The
    // buffer must hold the width used plus a closing zero.
    f.width = std::clamp(width, 1, field_max_width);
    f.type = type;
    f.text = text;
    return run_field(f, attr);
}

int edit_long_field(int x, int y, std::uint8_t attr, int width, int type, char* text) {
    field_session f;
    f.x = x;
    f.y = y;
    // The limit also fits the line buffer in draw_field_cells, which has one more byte for the
    // closing zero.
    f.width = std::clamp(width, 1, long_field_max_width);
    f.type = type;
    f.text = text;
    f.long_field = true;
    return run_field(f, attr);
}

} // namespace ui
