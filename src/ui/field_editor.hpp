// The line editor through which every typed value is entered. A field type
// decides which characters a field accepts; the first character typed replaces
// the old content, the editing keys keep it.
#pragma once
#include <array>
#include <cstdint>

namespace ui {

// Field types (which characters a field accepts).
namespace field_type {
constexpr int decimal = 0;         // digits, full stop
constexpr int digits_space = 1;    // digits, space (full stop once while editing)
constexpr int dtmf = 2;            // digits, A-D, # * and space
constexpr int text = 3;            // printable characters
constexpr int file_name = 4;       // DOS file-name characters; F9 ends the field
constexpr int path = 5;            // path characters except "/"; keeps the old text
constexpr int tone = 6;            // LV tone "67.0" or MLV code "D023N"
constexpr int file_name_plain = 7; // as file_name
constexpr int long_text = 8;       // printable characters except the key F2
constexpr int digits = 9;
constexpr int hex = 10;
constexpr int letters_dollar = 11;
constexpr int hex_space = 12;
constexpr int ctrl_letters = 13;  // digits; Ctrl+Y/S/T/E/M enter letters
constexpr int digits_or_off = 14; // digits; the first letter of message 586 means off
constexpr int secret = 15;        // as decimal, shown as asterisks
constexpr int one_to_four = 16;
constexpr int name = 17;           // letters, digits, space and @ # $ % ( ) * + - / = \ _
constexpr int alphanumeric = 18;   // digits, A-Z
constexpr int five_tone_hex = 30;  // digits, A-F
constexpr int five_tone_code = 31; // through five_tone_rule
constexpr int count = 32;
} // namespace field_type

constexpr int field_max_width = 39;
constexpr int long_field_max_width = 64;
constexpr int long_field_row_cells = 32;
constexpr int field_window = 6;

// Decides whether a character may go into a field of type 31 holding text;
// start is set for the first key, which replaces the whole text.
using character_rule = bool (*)(char ch, const char* text, bool start);

struct field_editor_state {
    std::uint8_t space_cycles = 0;     // Space and Shift+Space end the field (the caller cycles)
    std::uint8_t insert_mode = 0;      // per call; toggled by Ins
    std::uint8_t ctrl_letter_mode = 0; // type 13
    std::array<char, long_field_max_width + 1> original_text{}; // for Ctrl+F10
    int original_length = 0;
    character_rule five_tone_rule = nullptr; // type 31; none = digits and A-F
    // Set by a caller whose Enter starts an action (a file dialog, a copy)
    // rather than storing a value; read and cleared by the next edit.
    std::uint8_t enter_starts_action = 0;
    std::uint8_t typing = 0;           // an edit holds typed text not yet confirmed
    std::uint8_t typing_kept = 0;      // the edit open now keeps its text on an ending request
    std::uint8_t ended_by_request = 0; // Enter was put in for an ending request

    void reset() { *this = field_editor_state{}; }
};

inline field_editor_state field_editor;

// Edits text (capacity width + 1) at (x, y). Returns the new length of the
// text, or -1 when nothing was edited; command_code holds the key that ended
// the editing.
int edit_field(int x, int y, std::uint8_t attr, int width, int type, char* text);
// The same for up to 64 characters shown in two rows of 32 cells (y, y + 1).
int edit_long_field(int x, int y, std::uint8_t attr, int width, int type, char* text);

// For fields that can hold "none": as edit_field (edit_long_field), except
// that a field whose last character the user deleted stays empty on the
// screen, and Enter then gives the input result 0 (emptied: the caller stores
// none) instead of -1. Any other key leaves the empty field and comes back
// with -1 as usual, so the stored value shows again. Fields that always need a
// value use edit_field, where deleting everything brings the old value back.
int edit_clearable_field(int x, int y, std::uint8_t attr, int width, int type, char* text);
int edit_clearable_long_field(int x, int y, std::uint8_t attr, int width, int type, char* text);

// An ending request (the terminal closed) while a field holds typed text:
// Enter is put in as the next key, so that the field's owner stores the text
// as Enter would, or leaves the stored value when the text is not valid. True
// when it did so (once per run) and until that Enter is read: the end waits
// for it. Fields whose Enter starts an action keep nothing.
bool finish_typing_before_ending();

// The number of characters before the NUL, at most width.
int field_length(int width, const char* text);

// Whether the current key (key_char, command_code) goes into a field of the
// type at position in text: 0 no, 1 yes, 2 yes and the old content stays
// (path fields). start marks the first key of an edit.
int accept_char(int type, int position, const char* text, int start);

// Choice stepping: command 2 steps forward, -12 backward, wrapping at the ends.
int cycle_value(int value, int lo, int hi, int step, int command);
// As cycle_value with an extra value off between hi and lo in the cycle.
int cycle_value_with_off(int value, int lo, int hi, int off, int step, int command);
// The decimal value of text, clamped to lo..hi with one beep when outside.
int clamp_entered_number(const char* text, int hi, int lo);

} // namespace ui
