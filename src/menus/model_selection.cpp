/*
 * Leads the user through nested dialogs that gather a choice in model::selection and, after a yes,
 * converts the image to it. Enter opens the next dialog in the order signalling, model, band,
 * option (only with the scr switch) and confirmation. The step a dialog returns tells its caller
 * to carry on with its own list or to close as well, so Esc goes back one dialog, while Alt alone
 * or a finished confirmation unwinds the whole chain. Each dialog keeps the screen under it in its
 * own window, draws in the next one and puts the kept screen back before returning.
 */
#include "menus/model_selection.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/hotkey.hpp"
#include "core/text/messages.hpp"
#include "menus/menu_definitions.hpp"
#include "model/conversion.hpp"
#include "model/model_description.hpp"
#include "model/model_table.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/form_layout.hpp"
#include "ui/key_help.hpp"
#include "ui/key_line.hpp"
#include "ui/questions.hpp"
#include "ui/window.hpp"

namespace menus {
namespace {

// How a dialog of the chain ended.
enum class step { back, close_chain };

constexpr int list_key_help = 22;
constexpr int confirmation_key_help = 24, confirmation_key_help_shift = 6;
// Texts are formatted with snprintf into buffers of this size or twice it, so longer ones are cut,
// not overrun.
constexpr int line_size = 64;

// Indexed by signalling type, where 1 is DTMF as in the menu conditions. The line chosen in the
// dialog is stored as this same index.
constexpr const char* signalling_names[] = {"5TONE", "DTMF/2TONE"};

// --- Drawing helpers ------------------------------------------------------------

// A fresh frame of a dialog over the screen saved under it.
int begin_frame(int under) {
    // Each redraw starts again from the kept screen, so an earlier position of the selection bar
    // leaves no trace. The signalling dialog keeps its screen in window 31 and draws in 32, which
    // is why the chain's window numbers are two apart.
    ui::save_window(under + 1);
    ui::copy_window(under + 1, under);
    return under + 1;
}

void end_frame(int window) {
    ui::show_window(window);
}

// A box with a title text (not a message) and the separator under it.
void draw_text_titled_box(int window, int x, int y, int width, int height, const char* title) {
    // Title and separator take the rows y + 1 and y + 2, so the content starts at y + 3.
    ui::draw_box(window, x, y, width, height, ui::colours.attr_dialog);
    const auto& separator = ui::line_patterns::title_separator;
    ui::draw_hline(window, x, y + 2, width, separator.first, separator.middle, separator.last);
    char centred[line_size];
    // The limit of line_size - 1 leaves room for the terminator when the box is wider than the
    // buffer.
    ui::centre_text(title, centred, std::min(width - 2, line_size - 1));
    ui::put_text(window, x + 1, y + 1, centred);
}

// A numbered line "%d. %s" (or "%d.%s") with its digit as selecting letter.
void put_numbered_line(int window, int x, int y, int number, const char* text, bool spaced) {
    // number must be 1 to 9: the highlighted character is computed as a single digit and written
    // over the first cell of the line.
    char line[line_size];
    std::snprintf(line, sizeof line, spaced ? "%d. %s" : "%d.%s", number, text);
    ui::put_text(window, x, y, line);
    ui::put_hotkey_char(window, x, y, ui::colours.attr_dialog,
                        static_cast<std::uint8_t>('0' + number));
}

// Changes attributes only, so the lines under the bar have to be drawn before it.
void put_selection_bar(int window, int x, int y, int width) {
    ui::set_cell_attrs(window, x, y, ui::colours.attr_select, width);
}

// The digit typed, 1-based, when it names one of count lines; else 0.
int typed_line(int count) {
    // The command code is tested first, so key_char is read only for a digit key. With two lines,
    // '2' gives 2, while '0' and '3' give 0.
    if (ui::keyboard.command_code != ui::command::digit) return 0;
    const int digit = static_cast<int>(ui::keyboard.key_char) - '0';
    return digit >= 1 && digit <= count ? digit : 0;
}

// The remainder of a negative number is negative in C++, hence the added count: wrap(-1, 8) is (-1
// + 8) % 8 = 7. count must not be 0.
int wrap(int value, int count) {
    return (value % count + count) % count;
}

// A list of count lines: Up and Down move (with wrap-around), a digit
// selects and confirms when digits is set. Returns true for Enter.
enum class list_key { none, enter, escape, leave };
// Evaluates the key that the last ui::read_command left in ui::keyboard. Up and Down change
// current but still return none, so the caller's loop comes round and redraws the list.
list_key list_command(int& current, int count, bool digits) {
    const int code = ui::keyboard.command_code;
    if (digits) {
        if (const int line = typed_line(count)) {
            // Lines are numbered from 1 on the screen and from 0 in current.
            current = line - 1;
            return list_key::enter;
        }
    }
    if (code == ui::command::up) current = wrap(current - 1, count);
    if (code == ui::command::down) current = wrap(current + 1, count);
    if (code == ui::command::enter) return list_key::enter;
    if (code == ui::command::escape) return list_key::escape;
    if (code == ui::command::alt_alone) return list_key::leave;
    return list_key::none;
}

// --- Confirmation ---------------------------------------------------------------

constexpr int confirm_x = 18, confirm_y = 7, confirm_width = 44, confirm_height = 9;
constexpr int confirm_text_column = 22;
// Index 0 is yes and 1 is no, here and in confirm_button and button_of_letter.
constexpr int button_row = 13, button_columns[2] = {23, 43};

// The label follows "[ ", so its selecting letter sits two cells further right than its position
// in the label: for the first button, position 0 is column 25.
void draw_button(int window, int index, int message, bool chosen) {
    char text[line_size];
    const char* label = core::message_text(message);
    std::snprintf(text, sizeof text, "[ %s ]", label);
    const std::uint8_t attr = chosen ? ui::colours.attr_select : ui::colours.attr_dialog;
    ui::put_text_attr(window, button_columns[index], button_row, attr, text);
    char letter = 0;
    const int position = core::hotkey_letter(label, letter);
    if (letter != 0)
        ui::put_hotkey_char(window, button_columns[index] + 2 + position, button_row, attr,
                            static_cast<std::uint8_t>(letter));
}

void draw_confirmation(int button) {
    const int w = begin_frame(model_window::confirmation);
    const auto& s = model::selection;
    ui::draw_box(w, confirm_x, confirm_y, confirm_width, confirm_height, ui::colours.attr_dialog);
    char name[line_size], line[2 * line_size];
    model::format_model_name(s.model_row, name, sizeof name);
    // Padding both labels to 16 characters lines up the colons of the two lines.
    std::snprintf(line, sizeof line, "%-16s : %s", core::message_text(model_message::model_label),
                  name);
    ui::put_text(w, confirm_text_column, confirm_y + 2, line);
    // The index is checked against the list length before use; a choice outside the list shows an
    // empty band.
    const char* band =
        s.band_choice < s.band_count ? model::band_texts[s.band_list[s.band_choice]] : "";
    std::snprintf(line, sizeof line, "%-16s : %s", core::message_text(model_message::band_label),
                  band);
    ui::put_text(w, confirm_text_column, confirm_y + 4, line);
    // A conversion replaces the image: say so when it holds unsaved changes.
    if (const char* unsaved = ui::unsaved_changes_line())
        ui::put_text(w, confirm_text_column, confirm_y + 5, unsaved);
    draw_button(w, 0, model_message::yes, button == 0);
    draw_button(w, 1, model_message::no, button == 1);
    ui::show_key_help(w, confirmation_key_help, confirmation_key_help_shift);
    end_frame(w);
}

// Returns the button whose letter was typed, or -1. If both labels had the same letter, yes would
// win, being compared first.
int button_of_letter() {
    const unsigned typed = ui::keyboard.key_char;
    if (typed == 0) return -1;
    for (int i = 0; i < 2; ++i) {
        char letter = 0;
        core::hotkey_letter(core::message_text(i == 0 ? model_message::yes : model_message::no),
                            letter);
        // The cast keeps a letter above 127 from being sign-extended, which would make it unequal
        // to the typed character. Case must match.
        if (letter != 0 && typed == static_cast<unsigned char>(letter)) return i;
    }
    return -1;
}

// With two buttons, left and right both mean the other one, so one test serves for all these keys.
bool is_button_toggle(int code) {
    return code == ui::command::f2 || code == ui::command::left || code == ui::command::right ||
           code == ui::command::previous_value;
}

// Converts on yes when check_model_change lets it; true when the chain closes.
bool confirm_button(int button) {
    // No closes the whole chain without converting, unlike Esc, which returns to the previous
    // dialog.
    if (button == 1) return true;
    // A nonzero result leaves the image as it is and keeps the confirmation open.
    if (model::check_model_change() != 0) return false;
    model::convert_image();
    // Must follow the conversion, because the presence of menu items is decided from the model now
    // in force.
    build_menus();
    // Replaces the Enter or letter that confirmed, so that the caller finds the code that stands
    // for work ended here.
    ui::keyboard.command_code = ui::command::escape;
    return true;
}

// Yes is preselected. A letter selects its button and confirms it in the same turn, while the
// toggle keys only move the choice and wait for Enter.
step run_confirmation() {
    ui::save_window(model_window::confirmation);
    int button = 0;
    step result = step::back;
    for (;;) {
        draw_confirmation(button);
        const int code = ui::read_command();
        const int lettered = button_of_letter();
        if (lettered >= 0) button = lettered;
        // Skipped after a letter, so that one key can't select a button and then flip away from
        // it.
        if (lettered < 0 && is_button_toggle(code)) button = 1 - button;
        if (code == ui::command::escape) break;
        if (code == ui::command::alt_alone) {
            result = step::close_chain;
            break;
        }
        // When confirm_button refuses, the loop goes on and the dialog is drawn again with the
        // same button.
        if ((code == ui::command::enter || lettered >= 0) && confirm_button(button)) {
            result = step::close_chain;
            // Held across show_window so that the code set by confirm_button is what the outer
            // dialogs and their caller see.
            const std::int16_t keep = ui::keyboard.command_code;
            ui::show_window(model_window::confirmation);
            ui::keyboard.command_code = keep;
            return result;
        }
    }
    ui::show_window(model_window::confirmation);
    return result;
}

// --- Option dialog (scr switch) ---------------------------------------------------

constexpr int option_x = 14, option_y = 5, option_height = 6;

void draw_option_dialog(int current) {
    const int w = begin_frame(model_window::option);
    // The order matters: the index of the chosen text is stored as option_choice.
    const int texts[] = {model_message::option_none, model_message::option_fitted};
    // Wide enough for the longer of the numbered lines and the title: texts of 10 and a title of
    // 20 characters give max(18, 24) = 24, and a selection bar of 20.
    const int width = std::max(
        ui::widest_message(texts, 2) + 8,
        static_cast<int>(std::strlen(core::message_text(model_message::option_title))) + 4);
    ui::draw_titled_box(w, option_x, option_y, width, option_height, model_message::option_title);
    for (int i = 0; i < 2; ++i)
        put_numbered_line(w, option_x + 3, option_y + 3 + i, i + 1, core::message_text(texts[i]),
                          false);
    put_selection_bar(w, option_x + 2, option_y + 3 + current, width - 4);
    ui::show_key_help(w, list_key_help, 0);
    end_frame(w);
}

step run_option_dialog() {
    ui::save_window(model_window::option);
    // The dialog opens on the line that matches the present state of the option.
    int current = model::option_bit_clear();
    step result = step::back;
    for (;;) {
        draw_option_dialog(current);
        ui::read_command();
        const list_key key = list_command(current, 2, true);
        if (key == list_key::escape) break;
        if (key == list_key::leave) {
            result = step::close_chain;
            break;
        }
        if (key != list_key::enter) continue;
        model::selection.option_choice = static_cast<std::uint8_t>(current);
        model::selection.new_multi_group = 0;
        // When the confirmation is left with Esc, this loop continues with the same line selected.
        if (run_confirmation() == step::close_chain) {
            result = step::close_chain;
            break;
        }
    }
    // The key that closed the dialog must survive the restoring of the screen, since callers
    // further out still act on it.
    const std::int16_t keep = ui::keyboard.command_code;
    ui::show_window(model_window::option);
    ui::keyboard.command_code = keep;
    return result;
}

// --- Band list ------------------------------------------------------------------

constexpr int band_x = 12, band_y = 4, band_width = 21;

void draw_band_list(int current) {
    const auto& s = model::selection;
    const int w = begin_frame(model_window::band_list);
    // The band class of the chosen row selects the title; the value 1 stands for UHF.
    const bool uhf = model::model_rows[s.model_row].band_class == 1;
    // The height is three rows for frame, title and separator, one per band and one for the lower
    // frame: three bands need 7.
    draw_text_titled_box(w, band_x, band_y, band_width, s.band_count + 4,
                         model::band_class_texts[uhf ? 1 : 0]);
    for (int i = 0; i < s.band_count; ++i)
        put_numbered_line(w, band_x + 3, band_y + 3 + i, i + 1, model::band_texts[s.band_list[i]],
                          true);
    put_selection_bar(w, band_x + 2, band_y + 3 + current, band_width - 4);
    ui::show_key_help(w, list_key_help, 0);
    end_frame(w);
}

step after_band_choice() {
    // Without the switch the user isn't asked, and fixed values fill the same fields of the
    // selection that the option dialog would set.
    if (core::program.switch_scr) return run_option_dialog();
    model::selection.option_choice = model::option_choice::set_bit;
    model::selection.new_multi_group = 0;
    return run_confirmation();
}

// The list is built anew on each entry, because it depends on the family, row and destination just
// chosen in the model list.
step run_band_list() {
    auto& s = model::selection;
    s.band_count = static_cast<std::uint8_t>(
        model::build_band_list(s.family_choice == 1, s.model_row, s.destination, s.band_list));
    // Returns before anything is saved or drawn, so the model list simply stays. It also keeps a
    // count of 0 away from wrap.
    if (s.band_count == 0) return step::back;
    int current = model::is_second_band_choice();
    if (current >= s.band_count) current = 0;
    ui::save_window(model_window::band_list);
    step result = step::back;
    for (;;) {
        draw_band_list(current);
        ui::read_command();
        const list_key key = list_command(current, s.band_count, true);
        if (key == list_key::escape) break;
        if (key == list_key::leave) {
            result = step::close_chain;
            break;
        }
        if (key != list_key::enter) continue;
        s.band_choice = static_cast<std::uint8_t>(current);
        if (after_band_choice() == step::close_chain) {
            result = step::close_chain;
            break;
        }
    }
    const std::int16_t keep = ui::keyboard.command_code;
    ui::show_window(model_window::band_list);
    ui::keyboard.command_code = keep;
    return result;
}

// --- Model list -----------------------------------------------------------------

constexpr int model_lines = 8;
// The height is the eight model lines plus four rows for title, separator and frame.
constexpr int model_x = 10, model_height = 12, model_text_column = 12;

void set_model_help(int family, int line) {
    core::program.help_context = static_cast<std::int16_t>(110 + family);
    core::program.help_topic = static_cast<std::int16_t>((family ? 18 : 10) + line);
}

void draw_model_list(int family, int current) {
    const int w = begin_frame(model_window::model_list);
    // The box of family 1 stands one row higher and is five cells wider; its texts come from the
    // second block of eight rows in the model table.
    const int y = 3 - family;
    ui::draw_titled_box(w, model_x, y, 29 + 5 * family, model_height,
                        model_message::family_title + family);
    for (int line = 0; line < model_lines; ++line) {
        char text[line_size];
        model::format_model_list_line(line + 1, static_cast<std::uint8_t>(line + 8 * family), text,
                                      sizeof text);
        ui::put_text(w, model_text_column, y + 3 + line, text);
    }
    put_selection_bar(w, model_text_column - 1, y + 3 + current, 25 + 5 * family);
    ui::show_key_help(w, list_key_help, 0);
    end_frame(w);
}

step run_model_list(int family) {
    const std::uint8_t row = model::current_model_row();
    int current = row < model::model_row_count ? row % model_lines : 0;
    ui::save_window(model_window::model_list);
    step result = step::back;
    for (;;) {
        // Repeated before each drawing so that the help follows the selection bar.
        set_model_help(family, current);
        draw_model_list(family, current);
        ui::read_command();
        // Digits are switched off here, so the numbers in front of the models are only labels.
        const list_key key = list_command(current, model_lines, false);
        if (key == list_key::escape) break;
        if (key == list_key::leave) {
            result = step::close_chain;
            break;
        }
        if (key != list_key::enter) continue;
        auto& s = model::selection;
        s.model_row = static_cast<std::uint8_t>(current + model_lines * family);
        s.destination = model::model_rows[s.model_row].destination;
        if (run_band_list() == step::close_chain) {
            result = step::close_chain;
            break;
        }
    }
    const std::int16_t keep = ui::keyboard.command_code;
    ui::show_window(model_window::model_list);
    ui::keyboard.command_code = keep;
    return result;
}

// --- Signalling type ------------------------------------------------------------

constexpr int signalling_x = 8, signalling_y = 2, signalling_width = 26, signalling_height = 6;
// The bar begins one column before the text: 14 cells from column 10 end at column 23, where "2.
// DTMF/2TONE" ends too.
constexpr int signalling_text_column = 11, signalling_bar_width = 14;
constexpr std::int16_t signalling_help_context = 11, signalling_help_topic = 295;

void draw_signalling_dialog(int current) {
    const int w = begin_frame(model_window::signalling);
    ui::draw_titled_box(w, signalling_x, signalling_y, signalling_width, signalling_height,
                        model_message::signalling_title);
    for (int i = 0; i < 2; ++i)
        put_numbered_line(w, signalling_text_column, signalling_y + 3 + i, i + 1,
                          signalling_names[i], true);
    put_selection_bar(w, signalling_text_column - 1, signalling_y + 3 + current,
                      signalling_bar_width);
    ui::show_key_help(w, list_key_help, 0);
    end_frame(w);
}

// Whether the family's dialog can pass a selection to the model list.
void run_signalling_dialog(int family) {
    // As the outermost dialog it has no step to report, so Esc and Alt alone end it alike; the
    // difference remains in command_code.
    int current = model::signalling_type();
    ui::save_window(model_window::signalling);
    for (;;) {
        // Set on each turn, because the model list replaces both values while it is open.
        core::program.help_context = signalling_help_context;
        core::program.help_topic = signalling_help_topic;
        draw_signalling_dialog(current);
        ui::read_command();
        const list_key key = list_command(current, 2, true);
        if (key == list_key::escape || key == list_key::leave) break;
        if (key != list_key::enter) continue;
        model::selection.signalling_choice = static_cast<std::uint8_t>(current);
        if (run_model_list(family) == step::close_chain) break;
    }
    const std::int16_t keep = ui::keyboard.command_code;
    ui::show_window(model_window::signalling);
    ui::keyboard.command_code = keep;
}

} // namespace

void select_model(int family_choice) {
    // Any value other than 1 is taken as the mobile family, which keeps the row and title
    // arithmetic within two families.
    const int family = family_choice == 1 ? 1 : 0;
    // Must come before family_choice is stored, or the reset would wipe it.
    model::selection.reset();
    model::selection.family_choice = static_cast<std::uint8_t>(family);
    const ui::key_line_state screen_key_line = ui::key_line; // the dialogs show their own
    run_signalling_dialog(family);
    ui::key_line = screen_key_line;
}

void show_layout_warning() {
    show_group_layout_warning(layout_warning_window);
}

int ask_model_change(const model::change_question& question) {
    // Only the colour depends on the style of the question; the answer is passed on as ask_yes_no
    // gives it.
    const std::uint8_t attr =
        question.warning_style ? ui::colours.attr_warning : ui::colours.attr_question;
    return ui::ask_yes_no(model_window::question, attr, question.first, question.second, 0);
}

void show_group_layout_warning(int window) {
    int messages[model_message::layout_warning_count];
    // The warning's messages are numbered consecutively, so the first number and the count
    // describe them all.
    for (int i = 0; i < model_message::layout_warning_count; ++i)
        messages[i] = model_message::layout_warning_first + i;
    ui::message_list list;
    list.window = window;
    list.x = 16;
    list.y = 3;
    list.attr = ui::colours.attr_warning;
    list.heading = ui::list_heading::none;
    // The list refers to the local array, which is enough because the box is run before this
    // function returns.
    list.messages = messages;
    list.count = model_message::layout_warning_count;
    list.closing_line = true;
    ui::message_list_box(list);
}

} // namespace menus
