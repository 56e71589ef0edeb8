/*
 * Keeps the texts of the key line and a notice that can cover them, and draws whichever applies
 * into a window. Setting the texts stores and draws them, while setting a notice only stores it
 * until the next draw. Each redraw chooses afresh: notice first, then the Shift text, then the
 * normal text.
 */
#include "ui/key_line.hpp"

#include <cstring>
#include <string>

#include "core/text/messages.hpp"
#include "core/text/program_texts.hpp"
#include "platform/keyboard.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/window.hpp"

namespace ui {
namespace {

// The zero fill supplies the terminator that strncpy omits when it cuts at 80 characters. It also
// wipes the buffer first, so text must not point into it.
void store_text(std::array<char, 81>& buffer, const char* text) {
    buffer.fill('\0');
    if (!text) return;
    std::strncpy(buffer.data(), text, buffer.size() - 1);
}

constexpr int shift_prefix_cells = 2;
constexpr int alt_key_message = 41;

// The text as shown: where the terminal cannot report a lone Alt, the Alt
// key's name (message 41) as a key of the line ("Alt:Menu", "Alt,Esc:Back")
// becomes the gesture that stands for it.
std::string shown_text(const char* text) {
    std::string shown = text;
    if (platform::lone_alt_reported()) return shown;
    const std::string alt = core::message_text(alt_key_message);
    const std::string gesture = core::program_text_of(core::program_text::lone_alt_key_name);
    // An empty name would be found at every position without moving the search on, and the loop
    // would not end.
    if (alt.empty()) return shown;
    for (std::size_t at = shown.find(alt); at != std::string::npos; at = shown.find(alt, at)) {
        const std::size_t end = at + alt.size();
        const bool starts_key = at == 0 || shown[at - 1] == ' ';
        const bool ends_key = end < shown.size() && (shown[end] == ':' || shown[end] == ',');
        if (!starts_key || !ends_key) {
            at = end;
            continue;
        }
        shown.replace(at, alt.size(), gesture);
        // Continues behind the inserted gesture, so that an Alt name inside the gesture itself is
        // not replaced again.
        at += gesture.size();
    }
    return shown;
}

constexpr int notice_window = 119; // the screen while its key line is redrawn

} // namespace

void set_key_line(int window, const char* normal, const char* shift) {
    store_text(key_line.normal_text, normal);
    store_text(key_line.shift_text, shift);
    redraw_key_line(window);
}

void redraw_key_line(int window) {
    // The texts are already stored by now, so a later redraw into a usable window still shows
    // them.
    if (!window_holds_snapshot(window)) return;
    const std::uint8_t attr = colours.attr_menubar;
    set_cell_attrs(window, 0, key_line_row, attr, 80);
    if (key_line_notice.text[0] != '\0') {
        put_text_cells(window, 0, key_line_row, 80, key_line_notice.text.data());
    } else if (keyboard.modifier_state == modifier::shift_held && key_line.shift_text[0] != '\0') {
        put_hotkey_char(window, 0, key_line_row, attr, 'S');
        put_hotkey_char(window, 1, key_line_row, attr, '+');
        put_text_cells(window, shift_prefix_cells, key_line_row, 80 - shift_prefix_cells,
                       shown_text(key_line.shift_text.data()).c_str());
    } else {
        put_text_cells(window, 0, key_line_row, 80,
                       shown_text(key_line.normal_text.data()).c_str());
    }
}

void set_key_line_notice(const char* text) {
    store_text(key_line_notice.text, text);
}

void show_key_line_on_screen() {
    // Comes first because redraw_key_line does nothing in a window without a snapshot.
    save_window(notice_window);
    redraw_key_line(notice_window);
    show_window(notice_window);
}

void end_key_line_notice() {
    if (key_line_notice.text[0] == '\0') return;
    // Cleared before drawing, or the redraw would choose the notice again.
    key_line_notice.reset();
    show_key_line_on_screen();
}

} // namespace ui
