// The fields of the signalling and feature editors in the text form: the
// frequency table, the two-line text, the two-tone or five-tone settings with
// their tables and code lists (whichever the image's signalling type offers)
// and the programmable keys. Values and stores are the editors' own.
#include <cstdlib>
#include <cstring>

#include "cli/field_values.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"
#include "core/text/messages.hpp"
#include "model/default_image.hpp"
#include "model/image_layout.hpp"
#include "model/key_positions.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "signalling/five_tone_codes.hpp"
#include "signalling/five_tone_frequencies.hpp"
#include "signalling/five_tone_items.hpp"
#include "signalling/frequency_table.hpp"
#include "signalling/key_assignment_functions.hpp"
#include "signalling/tone_windows.hpp"
#include "signalling/two_line_text.hpp"
#include "signalling/two_tone_codes.hpp"
#include "signalling/two_tone_settings.hpp"
#include "ui/command.hpp"

namespace cli {

namespace {

using core::program_text;

// A message number to which the field's column is added: column 0 is labelled by message 421 and
// column 1 by 422.
constexpr int rx_label = 421;
// The row is added, so rows 0 to 6 use messages 329 to 335.
constexpr int first_two_tone_label = 329;
// The column is added, so the four columns of a code use messages 338 to 341.
constexpr int first_code_heading = 338;
// Rows 0 to 2 are typed in hertz and row 6 is a time; rows 3 to 5 between them are choices that
// can only be stepped through.
constexpr int two_tone_tone_rows = 3;
constexpr int two_tone_time_row = 6;
constexpr int longest_two_tone_time = 300;
constexpr int off_message = 552;
// One symbol for each of the characters 0 to 9 and A to E, as signalling_field_name spells them.
constexpr int five_tone_symbols = 15;
constexpr std::size_t two_line_size = 64, two_line_half = 32;
constexpr std::size_t two_tone_code_name = 8;
constexpr std::size_t five_tone_text_width = 7;
// Runs from the start of the key table up to and including offset 0x0124, hence the added one.
constexpr std::size_t key_bytes = 0x0124 - model::key_table + 1;
constexpr std::size_t frequency_text_length = 9;

// A reference to the live image. Writing through it skips the editors' stores and whatever they
// check, so such writes below do their own checks first.
auto& img() {
    return model::radio.image;
}

std::string message(int number) {
    return core::message_text(number);
}

std::string label(int number) {
    return lower_text(core::message_text(number));
}

// Decides which half of the fields exists: type 1 gives the two-tone fields, any other value the
// five-tone ones.
bool dtmf_and_two_tone() {
    return model::signalling_type() == 1;
}

std::string printed(const char* format, double value) {
    char out[32];
    std::snprintf(out, sizeof out, format, value);
    return out;
}

std::string whole(long value) {
    return std::to_string(value);
}

// "%6.1f" values of the two-tone editors, typed in hertz.
bool read_hertz(std::string_view text, double& hertz) {
    text = trim_spaces(text);
    // The character test comes before strtod because strtod would also take signs, exponents,
    // "inf" and hexadecimal. A digit is required, so a lone "." is refused.
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789.") != std::string_view::npos ||
        text.find_first_of("0123456789") == std::string_view::npos)
        return false;
    // A string_view need not end in a zero byte, and strtod needs one.
    const std::string copy(text);
    char* end = nullptr;
    hertz = std::strtod(copy.c_str(), &end);
    // strtod stops at a second point: "1.2.3" leaves ".3" unread and is refused.
    return end && *end == '\0';
}

// Returns an empty string for a good value and the text of the problem otherwise, the convention
// of the checks and stores in this file. Both limits are allowed values.
std::string check_hertz(std::string_view value, double& hertz) {
    if (!read_hertz(value, hertz)) return format_text(program_text::text_form_not_a_number);
    if (hertz < signalling::lowest_two_tone_hertz || hertz > signalling::highest_two_tone_hertz)
        return format_text(program_text::text_form_outside_hertz, signalling::lowest_two_tone_hertz,
                           signalling::highest_two_tone_hertz);
    return {};
}

// Both bounds are allowed values. On success number holds the value; on a refusal it must not be
// stored.
std::string check_whole(std::string_view value, long lo, long hi, long& number) {
    if (!read_whole_number(value, number)) return format_text(program_text::text_form_not_a_number);
    if (number < lo || number > hi)
        return format_text(program_text::text_form_outside_range, static_cast<int>(lo),
                           static_cast<int>(hi));
    return {};
}

// --- Frequency table ---------------------------------------------------------------------

signalling::frequency_target table_entry(int entry) {
    signalling::frequency_target target;
    target.entry = entry;
    return target;
}

bool frequency_character(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// Order matters here: the length check keeps the copy below within its buffer, and the
// absent-receive case must be settled before the editor's store is called.
std::string store_table_frequency(const image_field& f, std::string_view value) {
    if (std::string bad = check_characters(value, frequency_text_length, frequency_character);
        !bad.empty())
        return bad;
    // An empty value is let through, while one made of points alone is refused.
    if (!value.empty() && value.find_first_of("0123456789") == std::string_view::npos)
        return format_text(program_text::text_form_not_a_frequency);
    // An entry holds four receive bytes, four transmit bytes and then one further byte per column,
    // at offsets 8 and 9. Four 0xFF bytes mean that there is no receive frequency.
    const std::size_t entry = model::frequency_table + model::frequency_table_entry_size * f.index;
    const bool receive_absent = img()[entry] == 0xFF && img()[entry + 1] == 0xFF &&
                                img()[entry + 2] == 0xFF && img()[entry + 3] == 0xFF;
    if (f.sub == 1 && receive_absent) {
        // Only an empty transmit frequency goes with an absent receive frequency.
        if (!value.empty()) return message(signalling::receive_first_message);
        // Clears the transmit bytes and the transmit column's byte at offset 9 directly, without
        // going through the editor's store.
        std::memset(&img()[entry + 4], 0xFF, 4);
        img()[entry + 9] = 0xFF;
        return {};
    }
    // Zero-filled and longer than the nine characters allowed, so the copied text is always
    // terminated.
    char text[16] = {};
    value.copy(text, value.size());
    // Cleared first so that the beeps counted afterwards belong to this store. The store's result
    // is known only by its beep, which is reported as a value outside the band.
    editor_feedback.clear();
    signalling::store_frequency(text, table_entry(f.index), f.sub, static_cast<int>(value.size()));
    return editor_feedback.beeps > 0 ? format_text(program_text::text_form_outside_band)
                                     : std::string{};
}

// --- Two-line text -----------------------------------------------------------------------

std::string two_line_text(int line) {
    std::string text;
    for (std::size_t i = 0; i < two_line_half; ++i) {
        const std::uint8_t c = img()[model::two_line_text + two_line_half * line + i];
        // 0xFF ends the line early; a line of 32 used bytes has no end mark.
        if (c == 0xFF) break;
        text += static_cast<char>(c);
    }
    return trim_trailing(text);
}

std::string store_two_line_text(int line, std::string_view value) {
    if (std::string bad = check_characters(value, two_line_half, printable_character); !bad.empty())
        return bad;
    // As the editor's two-line field writes it: all 64 characters, blanks
    // (0xFF and zero bytes among them) as spaces, an all-blank text as empty.
    std::uint8_t* area = &img()[model::two_line_text];
    for (std::size_t i = 0; i < two_line_size; ++i)
        if (area[i] == 0xFF || area[i] == 0) area[i] = ' ';
    // A shorter value is filled up with spaces, so nothing of the old line remains behind it.
    for (std::size_t i = 0; i < two_line_half; ++i)
        area[two_line_half * line + i] =
            static_cast<std::uint8_t>(i < value.size() ? value[i] : ' ');
    signalling::normalise_two_line_text(area);
    return {};
}

// --- Two-tone ------------------------------------------------------------------------------

std::string two_tone_setting(int row) {
    char out[64];
    signalling::two_tone_setting_text(row, out, sizeof out);
    return std::string(trim_spaces(out));
}

// Three kinds of row: tones checked in hertz, the time in whole seconds, and choices that are
// stepped until they show the wanted text.
std::string store_two_tone_setting(int row, std::string_view value) {
    if (row < two_tone_tone_rows) {
        double hertz = 0;
        if (std::string bad = check_hertz(value, hertz); !bad.empty()) return bad;
        signalling::store_two_tone_tone_text(row, std::string(value).c_str());
        return {};
    }
    if (row == two_tone_time_row) {
        // The Off text, in any letter case, becomes "0" and then passes the 0 to 300 check like a
        // typed zero.
        if (same_ignoring_case(value, message(off_message))) value = "0";
        long seconds = 0;
        if (std::string bad = check_whole(value, 0, longest_two_tone_time, seconds); !bad.empty())
            return bad;
        // The checked number is printed anew, so the store gets plain digits and not the typed
        // spelling.
        signalling::store_two_tone_time_text(whole(seconds).c_str());
        return {};
    }
    // The first callback reads the row's present text and the second acts as one press of F2, so
    // the choices need no list of their own here.
    return step_to_value(
        value, [&] { return two_tone_setting(row); },
        [&] {
            signalling::step_two_tone_setting(row, ui::command::f2);
            return true;
        });
}

// Column 0 is the name, columns 1 and 2 are the tones and column 3 is the duration. An unset or
// out-of-range value reads as empty text.
std::string two_tone_code(int entry, int column) {
    const std::size_t at = signalling::two_tone_code_at(entry);
    if (column == 0) {
        std::string name;
        for (std::size_t i = 0; i < two_tone_code_name; ++i) {
            const std::uint8_t c = img()[at + signalling::code_name + i];
            if (c == 0xFF) break;
            name += static_cast<char>(c);
        }
        return trim_trailing(name);
    }
    if (column <= 2) {
        const std::uint16_t word = signalling::code_tone(entry, column - 1);
        if (word < signalling::lowest_two_tone_word || word > signalling::highest_two_tone_word)
            return {};
        // The word counts tenths of a hertz: 6789 prints as 678.9.
        return printed("%.1f", word / 10.0);
    }
    // Even a duration in range is hidden until both tones are set, which matches the store's
    // refusal of a duration without them.
    const std::uint16_t duration = signalling::code_duration_value(entry);
    if (duration > signalling::longest_code_duration || signalling::code_tones_set(entry) < 2)
        return {};
    return whole(duration);
}

// The duration depends on the tones already in the image, so the tones of an entry have to be
// stored before its duration.
std::string store_two_tone_code(int entry, int column, std::string_view value) {
    const std::string text(value);
    if (column == 0) {
        if (std::string bad = check_characters(value, two_tone_code_name, printable_character);
            !bad.empty())
            return bad;
        signalling::store_code_name(entry, text.c_str(), static_cast<int>(text.size()));
        return {};
    }
    if (column <= 2) {
        double hertz = 0;
        // An empty value skips the range check and is passed on with 0 as the last argument; a
        // checked one goes with 1.
        if (!value.empty())
            if (std::string bad = check_hertz(value, hertz); !bad.empty()) return bad;
        signalling::store_code_tone(entry, column - 1, text.c_str(), text.empty() ? 0 : 1);
        return {};
    }
    // An empty duration is accepted here and written as the value that suits the number of tones,
    // while a typed one is answered with the message that both tones are needed.
    if (const int tones = signalling::code_tones_set(entry); tones < 2) {
        // Without two tones the tones' stores set the duration: 0, or "empty".
        const std::uint16_t follows = tones == 0 ? signalling::empty_entry_duration : 0;
        if (!value.empty()) return message(signalling::both_tones_needed_message);
        model::write_word(img(), signalling::two_tone_code_at(entry) + signalling::code_duration,
                          follows);
        return {};
    }
    // With both tones set, an empty value is stored as duration 0.
    long duration = 0;
    if (!value.empty())
        if (std::string bad = check_whole(value, 0, signalling::longest_code_duration, duration);
            !bad.empty())
            return bad;
    signalling::store_code_duration(entry, whole(duration).c_str(), 1);
    return {};
}

// Eight-channel models have a single entry, and list_signalling_fields leaves out its name column.
int two_tone_code_entries() {
    return model::is_eight_channel_model() ? 1 : signalling::two_tone_code_count;
}

// --- Five-tone -----------------------------------------------------------------------------

const signalling::five_tone_item& item_of(int item) {
    return signalling::five_tone_items[item];
}

// Leaves out the items that merely open another editor and those that are locked, as neither has a
// value to set here.
bool listed_item(int item) {
    const auto kind = item_of(item).kind;
    return kind != signalling::item_kind::opens_editor && !signalling::item_locked(item);
}

// A text item keeps its leading blanks, as they are part of the text; other items lose the blanks
// on both sides that pad them on the screen.
std::string five_tone_item_text(int item) {
    char out[64];
    signalling::item_text(item, out, sizeof out);
    return item_of(item).kind == signalling::item_kind::text ? trim_trailing(out)
                                                             : std::string(trim_spaces(out));
}

bool is_off_text(const signalling::five_tone_item& it, std::string_view value) {
    if (it.off_message == 0) return false;
    // The screen may show just the first off_cells characters, so both forms are accepted: with
    // "Disabled" and 3 cells, "Disabled" and "Dis" both match.
    const std::string off = message(it.off_message);
    const std::size_t cells =
        it.off_cells > 0 ? static_cast<std::size_t>(it.off_cells) : off.size();
    return same_ignoring_case(value, off) || same_ignoring_case(value, off.substr(0, cells));
}

// Numbers and texts are checked here and then stored as typed input. The remaining kinds are
// choices, reached by stepping.
std::string store_five_tone_item(int item, std::string_view value) {
    const signalling::five_tone_item& it = item_of(item);
    switch (it.kind) {
        case signalling::item_kind::number: {
            // Off becomes "0" only where a typed zero means off or the stored off value is 0. For
            // other items the word goes on unchanged to the number check. The zero must still lie
            // within the item's typed bounds.
            if (is_off_text(it, value) && (it.typed_zero_is_off || it.off_value == 0)) value = "0";
            long number = 0;
            if (std::string bad = check_whole(value, it.typed_lo, it.typed_hi, number);
                !bad.empty())
                return bad;
            signalling::store_item_text(item, whole(number).c_str());
            return {};
        }
        case signalling::item_kind::text: {
            if (std::string bad =
                    check_characters(value, five_tone_text_width, printable_character);
                !bad.empty())
                return bad;
            signalling::store_item_text(item, std::string(value).c_str());
            return {};
        }
        default:
            return step_to_value(
                value, [&] { return five_tone_item_text(item); },
                [&] {
                    signalling::step_item(item, ui::command::f2);
                    return true;
                });
    }
}

std::uint16_t five_tone_nominal(int symbol) {
    return model::read_word(img(), model::five_tone_nominal_words + 2 * symbol);
}

std::string five_tone_frequency(int symbol) {
    // The word holds tenths of a hertz and the division drops the last digit: 10607 reads as 1060.
    // A result outside the limits reads as empty.
    const int hertz = five_tone_nominal(symbol) / 10;
    if (hertz < signalling::lowest_five_tone_hertz || hertz > signalling::highest_five_tone_hertz)
        return {};
    return whole(hertz);
}

std::string five_tone_code(int code) {
    char out[32];
    signalling::read_five_tone_code(code, out);
    return out;
}

// Stops at the first character that is not accepted, before anything is stored, so a refused value
// leaves the old code in place.
std::string store_five_tone_code(int code, std::string_view value) {
    // The longest length depends on the code's number, so it is asked for each time.
    const std::size_t longest = signalling::five_tone_code_length(code);
    if (value.size() > longest)
        return format_text(program_text::text_form_too_long, static_cast<int>(longest));
    // Holds the characters accepted so far, because whether the next one is allowed can depend on
    // those before it.
    std::string typed;
    for (char c : value) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        // Eight-channel models take 0 to 9 and capital A to F at every position; for other models
        // the editor's own rule decides.
        const bool accepted =
            model::is_eight_channel_model()
                ? hex
                : signalling::five_tone_code_accepts(c, typed.c_str(), typed.empty());
        if (!accepted) {
            // An unprintable character is shown as "?" so that the message stays readable.
            const char shown[2] = {printable_character(c) ? c : '?', '\0'};
            return format_text(program_text::text_form_bad_character, shown);
        }
        typed += c;
    }
    signalling::store_five_tone_code(code, typed.c_str());
    return {};
}

// --- Keys --------------------------------------------------------------------------------

model::key_row_list key_rows() {
    return model::key_rows_of(model::current_key_model_class());
}

std::string key_text(int row) {
    const model::key_row& r = key_rows().rows[row];
    // This row's value lives in a byte of its own, read through a separate list of choices, and
    // not in the key table.
    if (r.slot == model::extra_choice_slot) {
        const int index = signalling::extra_choice_index_of(img()[model::extra_choice_byte]);
        return message(signalling::extra_choices[index].message);
    }
    return message(
        signalling::key_code_message(img()[model::key_table + r.slot], model::is_mobile_model()));
}

std::string store_key(int row, std::string_view value) {
    // Naming the present value succeeds without a write. This comes before the availability test,
    // so a key can keep a function that the context would no longer offer.
    if (same_ignoring_case(value, key_text(row))) return {};
    const model::key_row_list rows = key_rows();
    const model::key_row& r = rows.rows[row];
    std::string offered;
    // Collects the names that may be chosen, quoted and separated by commas, for the message of a
    // refusal.
    auto offer = [&](int message_number) {
        if (!offered.empty()) offered += ", ";
        offered += "'" + message(message_number) + "'";
    };
    if (r.slot == model::extra_choice_slot) {
        for (const signalling::extra_choice& choice : signalling::extra_choices) {
            if (same_ignoring_case(value, message(choice.message))) {
                img()[model::extra_choice_byte] = choice.value;
                return {};
            }
            offer(choice.message);
        }
        return format_text(program_text::text_form_not_one_of, offered.c_str());
    }
    // What is available depends on the row too: the last row of the list is marked to the context.
    const signalling::key_context context = signalling::current_key_context(row == rows.count - 1);
    bool named = false;
    for (int i = 0; i < signalling::key_function_count; ++i) {
        const signalling::key_function& fn = signalling::key_functions[i];
        const bool available = signalling::function_available(i, context);
        if (same_ignoring_case(value, message(fn.message))) {
            if (available) {
                img()[model::key_table + r.slot] = fn.code;
                return {};
            }
            // The name is known but not available. The search goes on, since a later function may
            // carry the same text and be available; only after the loop does this choose between
            // "not offered" and the list of names.
            named = true;
        }
        if (available) offer(fn.message);
    }
    if (named) return format_text(program_text::text_form_not_offered);
    return format_text(program_text::text_form_not_one_of, offered.c_str());
}

void add_span(std::vector<byte_span>& spans, std::size_t offset, std::size_t length) {
    spans.push_back({offset, length});
}

} // namespace

// The order of the list is one in which the fields can be stored: a receive frequency comes before
// its transmit frequency, and the tones of a code before its duration. What is listed depends on
// the image's model and signalling type, so a list made before either changes no longer fits.
void list_signalling_fields(std::vector<image_field>& out) {
    for (int e = 0; e < signalling::frequency_table_rows; ++e)
        for (int c = 0; c < signalling::frequency_columns; ++c)
            out.push_back({field_kind::frequency_table, e, c});
    out.push_back({field_kind::two_line_text, 0});
    out.push_back({field_kind::two_line_text, 1});
    if (dtmf_and_two_tone()) {
        for (int row = 0; row <= two_tone_time_row; ++row)
            out.push_back({field_kind::two_tone_setting, row});
        // Column 0, the name, is skipped on eight-channel models, so their one entry gives three
        // fields instead of four.
        for (int e = 0; e < two_tone_code_entries(); ++e)
            for (int c = model::is_eight_channel_model() ? 1 : 0; c < 4; ++c)
                out.push_back({field_kind::two_tone_code, e, c});
    } else {
        // The item's table index is kept even when items before it are left out, so f.index can be
        // used on the table directly.
        for (int item = 0; item < signalling::five_tone_item_count; ++item)
            if (listed_item(item)) out.push_back({field_kind::five_tone_item, item});
        for (int s = 0; s < five_tone_symbols; ++s)
            out.push_back({field_kind::five_tone_frequency, s});
        for (int c = 0; c < signalling::five_tone_code_count; ++c)
            out.push_back({field_kind::five_tone_code, c});
    }
    for (int row = 0; row < key_rows().count; ++row) out.push_back({field_kind::key, row});
}

// Numbers in the names count from 1 while the indexes count from 0: index 0 with column 1 gives
// "frequency 1 " and the label of message 422.
std::string signalling_field_name(const image_field& f) {
    switch (f.kind) {
        case field_kind::frequency_table:
            return "frequency " + whole(f.index + 1) + " " + label(rx_label + f.sub);
        case field_kind::two_line_text:
            return "text line " + whole(f.index + 1);
        case field_kind::two_tone_setting:
            return "two-tone " + label(first_two_tone_label + f.index);
        case field_kind::two_tone_code:
            return "two-tone code " + whole(f.index + 1) + " " + label(first_code_heading + f.sub);
        case field_kind::five_tone_item:
            return "five-tone " + label(item_of(f.index).label);
        case field_kind::five_tone_frequency: {
            // Symbols go by their character and not by a count from 1, so index 10 is "A".
            const char digit[2] = {"0123456789ABCDE"[f.index], '\0'};
            return std::string("five-tone frequency ") + digit;
        }
        case field_kind::five_tone_code:
            return "five-tone code " + whole(f.index + 1);
        // The default stands for the key fields, here and in the three switches below. A new kind
        // without its own case would be taken for a key row.
        default:
            return "key " + label(key_rows().rows[f.index].label);
    }
}

// Reads from the image at each call, so after a store it shows what is now held, which need not be
// spelled as the value was typed.
std::string format_signalling_side(const image_field& f) {
    switch (f.kind) {
        case field_kind::frequency_table: {
            char out[16];
            signalling::format_frequency_cell(table_entry(f.index), f.sub, out);
            return std::string(trim_spaces(out));
        }
        case field_kind::two_line_text:
            return two_line_text(f.index);
        case field_kind::two_tone_setting:
            return two_tone_setting(f.index);
        case field_kind::two_tone_code:
            return two_tone_code(f.index, f.sub);
        case field_kind::five_tone_item:
            return five_tone_item_text(f.index);
        case field_kind::five_tone_frequency:
            return five_tone_frequency(f.index);
        case field_kind::five_tone_code:
            return five_tone_code(f.index);
        default:
            return key_text(f.index);
    }
}

// Returns empty text when the value was taken and the reason when it was refused.
std::string store_signalling_side(const image_field& f, std::string_view value) {
    switch (f.kind) {
        case field_kind::frequency_table:
            return store_table_frequency(f, value);
        case field_kind::two_line_text:
            return store_two_line_text(f.index, value);
        case field_kind::two_tone_setting:
            return store_two_tone_setting(f.index, value);
        case field_kind::two_tone_code:
            return store_two_tone_code(f.index, f.sub, value);
        case field_kind::five_tone_item:
            return store_five_tone_item(f.index, value);
        case field_kind::five_tone_frequency: {
            long hertz = 0;
            // The range is checked before the store, so a value beyond the limits is reported and
            // not passed on.
            if (std::string bad = check_whole(value, signalling::lowest_five_tone_hertz,
                                              signalling::highest_five_tone_hertz, hertz);
                !bad.empty())
                return bad;
            signalling::store_five_tone_hertz(f.index, static_cast<int>(hertz));
            return {};
        }
        case field_kind::five_tone_code:
            return store_five_tone_code(f.index, value);
        default:
            return store_key(f.index, value);
    }
}

// touched lists the bytes a store of the field may change, owned those that belong to this field
// alone. They differ where fields share bytes: a text line touches all 64 bytes but owns its own
// 32.
void signalling_side_bytes(const image_field& f, std::vector<byte_span>& touched,
                           std::vector<byte_span>& owned) {
    switch (f.kind) {
        case field_kind::frequency_table: {
            const std::size_t entry =
                model::frequency_table + model::frequency_table_entry_size * f.index;
            add_span(touched, entry, model::frequency_table_entry_size);
            // For the transmit column of entry 0 this gives bytes 4 to 7, and the next line byte
            // 9.
            add_span(owned, entry + 4 * f.sub, 4);
            return add_span(owned, entry + 8 + f.sub, 1);
        }
        case field_kind::two_line_text:
            add_span(touched, model::two_line_text, two_line_size);
            return add_span(owned, model::two_line_text + two_line_half * f.index, two_line_half);
        case field_kind::two_tone_setting:
            if (f.index < two_tone_tone_rows) {
                const std::size_t at = signalling::two_tone_tone_entry_at(f.index);
                add_span(touched, at, signalling::two_tone_tone_entry_size);
                return add_span(owned, at, signalling::two_tone_tone_entry_size);
            }
            if (f.index == two_tone_time_row) {
                add_span(touched, signalling::two_tone_time_word, 2);
                return add_span(owned, signalling::two_tone_time_word, 2);
            }
            // The stepped rows share one option byte, so it is touched but owned by none of them.
            return add_span(touched, signalling::two_tone_option_byte, 1);
        case field_kind::two_tone_code: {
            const std::size_t at = signalling::two_tone_code_at(f.index);
            add_span(touched, at, model::two_tone_entry_size);
            if (f.sub == 0) return add_span(owned, at + signalling::code_name, two_tone_code_name);
            // The two tone words open the entry: column 1 is at offset 0 and column 2 at offset 2.
            if (f.sub <= 2) return add_span(owned, at + 2 * (f.sub - 1), 2);
            return add_span(owned, at + signalling::code_duration, 2);
        }
        case field_kind::five_tone_item: {
            const signalling::five_tone_item& it = item_of(f.index);
            // A store of any item may touch the whole settings block of 0x16 bytes. A text item
            // adds its own seven bytes, and a stepped choice owns nothing.
            add_span(touched, model::five_tone_settings, 0x16);
            if (it.kind == signalling::item_kind::text) {
                add_span(touched, it.offset, five_tone_text_width);
                return add_span(owned, it.offset, five_tone_text_width);
            }
            if (it.kind == signalling::item_kind::number) add_span(owned, it.offset, it.bytes);
            return;
        }
        case field_kind::five_tone_frequency:
            // A symbol is kept twice, as a nominal word of two bytes and as a table entry of four.
            // For symbol 3 these start 6 and 12 bytes into their tables, and both belong to the
            // field.
            add_span(touched, model::five_tone_nominal_words + 2 * f.index, 2);
            add_span(touched, model::five_tone_frequency_table + 4 * f.index, 4);
            add_span(owned, model::five_tone_nominal_words + 2 * f.index, 2);
            return add_span(owned, model::five_tone_frequency_table + 4 * f.index, 4);
        case field_kind::five_tone_code: {
            const std::size_t at = signalling::five_tone_code_at(f.index);
            add_span(touched, at, signalling::five_tone_code_length(f.index));
            return add_span(owned, at, signalling::five_tone_code_length(f.index));
        }
        default:
            // A key is given the whole key area as touched and no bytes of its own.
            return add_span(touched, model::key_table, key_bytes);
    }
}

} // namespace cli
