// The channel and group fields of the text form and the multi-group option:
// names from the labels of the channel forms, values and stores through the
// field catalogue and the group line's own store.
#include <bitset>
#include <cstring>

#include "cli/channel_entry.hpp"
#include "cli/field_values.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"
#include "core/text/messages.hpp"
#include "edit/field_catalogue.hpp"
#include "edit/field_locks.hpp"
#include "edit/group_line.hpp"
#include "model/channel_codes.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/group_record.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "model/tone_codec.hpp"
#include "state/edit_state.hpp"
#include "ui/command.hpp"

namespace cli {

namespace {

using core::program_text;
using edit::channel_field;

// These numbers go through message(), so the texts shown for a field and the words accepted for it
// come from the same message table.
constexpr int yes_message = 29, no_message = 30;
constexpr int group_flag_off_message = 587, group_flag_on_message = 588;
constexpr int enter_receive_first_message = 609;
constexpr int memory_full_message = 607;
constexpr int off_message = 552;
// The bit is set for counts from 128 to 255, so one test tells store_frequency that no further
// channel fits.
constexpr std::uint8_t full_channel_count_bit = 0x80;
constexpr std::size_t group_flag_switch_byte = 0x002A; // bit 0: the group flag may change
// The highest group number and the highest channel number. It limits what take_number accepts and
// is the side of the square bitset in list_channel_fields.
constexpr int numbers = 128;
constexpr std::size_t frequency_text_length = 9;
constexpr std::size_t tone_text_length = 5;
constexpr long highest_option_number = 16;

auto& img() {
    return model::radio.image;
}

std::string message(int number) {
    return core::message_text(number);
}

// The screens judge a channel by the main screen's current group (a wide
// group locks some fields): the command line stands on the channel's group.
void enter_group(std::uint8_t group) {
    // This moves shared editing state and does not put it back. Even reading a value through
    // format_channel_side changes the current group. The position is set first and the flag
    // recomputed after it, so that the two belong together when a field is formatted, locked or
    // stored.
    edit::edit_positions.current_group = group;
    model::recompute_wide_group_flag();
}

std::string channel_label(edit::catalogue which, int kind) {
    return lower_text(core::message_text(edit::field_label_message(which, kind)));
}

// The fields the channel form of the image's model offers.
bool listed_kind(edit::catalogue which, int kind) {
    return field_in_form(edit::field_of_kind(which, kind));
}

// A number 1-128 at the front of text, the rest after it.
bool take_number(std::string_view& text, int& number) {
    // Reading stops after three digits, so the value cannot pass 999 and cannot overflow. From
    // "1234" it would take 123 and leave "4", which the word expected next then fails to match.
    // "0" and "129" are refused. On refusal neither text nor number has changed.
    std::size_t n = 0;
    int value = 0;
    while (n < text.size() && n < 3 && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + (text[n++] - '0');
    if (n == 0 || value < 1 || value > numbers) return false;
    number = value;
    text.remove_prefix(n);
    return true;
}

// The text is shortened only on a match. A caller that tries several forms must still start again
// from the full name, because an earlier word of a failed form may already be gone.
bool take_word(std::string_view& text, std::string_view word) {
    if (text.size() < word.size() || !same_ignoring_case(text.substr(0, word.size()), word))
        return false;
    text.remove_prefix(word.size());
    return true;
}

// An empty answer means success, here and in the store functions below. A message box goes before
// a beep, and of several boxes the first is reported. A beep has no text of its own, so the kind
// of field decides the wording.
std::string report_text(bool frequency) {
    if (!editor_feedback.messages.empty()) return message(editor_feedback.messages.front());
    if (editor_feedback.beeps > 0)
        return format_text(frequency ? program_text::text_form_outside_band
                                     : program_text::text_form_not_a_tone);
    return {};
}

// Stores text in the field as the screens store what was typed there; the
// editor's boxes and beeps become the answer.
std::string store_as_typed(const image_field& f, char* text, std::size_t length, bool frequency) {
    // Boxes and beeps left by an earlier store would otherwise be reported as the answer to this
    // one.
    editor_feedback.clear();
    edit::store_typed_field(edit::current_catalogue(), f.part, text,
                            static_cast<std::uint8_t>(f.index), static_cast<std::uint8_t>(f.sub),
                            static_cast<int>(length));
    return report_text(frequency);
}

bool frequency_character(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

bool digit_character(char c) {
    return c >= '0' && c <= '9';
}

bool dtmf_character(char c) {
    return model::dtmf_nibble(c) != 0xFF;
}

// --- Typed channel fields ------------------------------------------------------------

std::string store_frequency(const image_field& f, std::string_view value, bool transmit) {
    const auto g = static_cast<std::uint8_t>(f.index), ch = static_cast<std::uint8_t>(f.sub);
    // The length check must come before the copy below: at most nine characters reach the 16-byte
    // buffer, which therefore keeps a zero byte at its end.
    if (std::string bad = check_characters(value, frequency_text_length, frequency_character);
        !bad.empty())
        return bad;
    // A lone "." passes the character check but holds no digit. An empty value is let through, as
    // it stands for clearing the field.
    if (!value.empty() && value.find_first_of("0123456789") == std::string_view::npos)
        return format_text(program_text::text_form_not_a_frequency);
    // Only a receive frequency for a channel that does not exist yet takes up a new place.
    // Changing or clearing a present channel, or setting a transmit frequency, is therefore not
    // stopped by a full memory.
    if (!transmit && !value.empty() && !model::channel_exists(g, ch, true) &&
        (model::total_channel_count() & full_channel_count_bit) != 0)
        return message(memory_full_message);
    char text[16] = {};
    value.copy(text, value.size());
    return store_as_typed(f, text, value.size(), true);
}

std::string store_tone(const image_field& f, std::string_view value) {
    char text[8] = {};
    // Five characters are the longest tone text, as in "D023N". The test stands before the copy so
    // that the 8-byte buffer keeps its closing zero.
    if (value.size() > tone_text_length)
        return format_text(program_text::text_form_too_long, static_cast<int>(tone_text_length));
    value.copy(text, value.size());
    // An empty value skips the trial and goes straight to the store, which clears the tone.
    if (!value.empty()) {
        // Only a capital D opens a code. Other text must consist of digits and points, so "d023N"
        // is refused before the parser sees it, while "88.5" goes on.
        const bool code = value[0] == 'D';
        const bool number = value.find_first_not_of("0123456789.") == std::string_view::npos;
        // The trial parse gets its own copy, so text still holds exactly what was typed when it is
        // stored, whatever the parser does to its buffer.
        char trial[8];
        std::memcpy(trial, text, sizeof trial);
        std::uint16_t word = 0;
        // The trial counts a beep as a refusal even when the parser returns a word, so beeps from
        // earlier calls have to be dropped first.
        editor_feedback.clear();
        if ((!code && !number) || model::parse_tone_text(trial, word) < 0 ||
            editor_feedback.beeps > 0)
            return format_text(program_text::text_form_not_a_tone);
    }
    return store_as_typed(f, text, value.size(), false);
}

// The name field starts from the stored name (0xFF read as zero bytes, a zero
// byte at the field width) with the value typed over its first positions.
std::string store_name(const image_field& f, std::string_view value) {
    const std::size_t width = model::channel_name_width();
    if (std::string bad = check_characters(value, width, printable_character); !bad.empty())
        return bad;
    const auto g = static_cast<std::uint8_t>(f.index), ch = static_cast<std::uint8_t>(f.sub);
    // The offset is used without a test for zero. This relies on store_catalogue_field, which
    // turns away a field other than the receive frequency when the channel has no live record.
    const std::size_t record = model::get_channel_record_offset(g, ch);
    char text[model::name_length + 1] = {};
    for (std::size_t i = 0; i < model::name_length; ++i) {
        const std::uint8_t c = img()[record + model::channel_name_field + i];
        text[i] = c == 0xFF ? '\0' : static_cast<char>(c);
    }
    if (width < model::name_length) text[width] = '\0';
    // Positions behind the value become zero, so a shorter name leaves no tail of the old one.
    // With a width of 4 and the value "AB" the field holds A, B and two zero bytes.
    for (std::size_t i = 0; i < width; ++i) text[i] = i < value.size() ? value[i] : '\0';
    // The full width is passed as the typed length even for a shorter value, so the zeroed
    // positions count as typed too. A length of 0 is kept for the empty value.
    edit::store_typed_field(edit::current_catalogue(), f.part, text, g, ch,
                            value.empty() ? 0 : static_cast<int>(width));
    return {};
}

// The longest length passed in must stay below 24, the size of the buffer, or the copied text
// would lose its closing zero. The accepts function decides the alphabet: decimal digits for IDs
// and option numbers, DTMF symbols for codes.
std::string store_digits(const image_field& f, std::string_view value, std::size_t longest,
                         bool (*accepts)(char)) {
    if (std::string bad = check_characters(value, longest, accepts); !bad.empty()) return bad;
    char text[24] = {};
    value.copy(text, value.size());
    return store_as_typed(f, text, value.size(), false);
}

std::string store_option_number(const image_field& f, std::string_view value) {
    // The word the screen shows for an unset option is taken as an empty value, so text written
    // out from the field can be read back.
    if (same_ignoring_case(value, message(off_message))) value = {};
    long number = 0;
    if (!value.empty() && !read_whole_number(value, number))
        return format_text(program_text::text_form_not_a_number);
    // The number is read only to check the limit: 16 goes on and 17 is refused. What is stored
    // afterwards is the text itself, not the number.
    if (number > highest_option_number)
        return format_text(program_text::text_form_outside_range, 1,
                           static_cast<int>(highest_option_number));
    return store_digits(f, value, 3, digit_character);
}

// Reached only for fields whose catalogue format is not a choice, after the tests for a live
// record and a lock. Each branch checks the text in its own way before handing it to the store.
std::string store_typed_channel_field(const image_field& f, channel_field field,
                                      std::string_view value) {
    switch (field) {
        case channel_field::receive_frequency:
            return store_frequency(f, value, false);
        case channel_field::transmit_frequency:
            return store_frequency(f, value, true);
        case channel_field::receive_tone:
        case channel_field::transmit_tone:
            return store_tone(f, value);
        case channel_field::channel_name:
            return store_name(f, value);
        // The length of an ID depends on the image's ID mode: three digits in mode 1, the model's
        // maximum otherwise.
        case channel_field::channel_id:
            return store_digits(f, value, model::id_mode() == 1 ? 3 : model::max_id_digits,
                                digit_character);
        case channel_field::option_number:
            return store_option_number(f, value);
        // Both DTMF codes arrive here. A new typed field without a case of its own would be
        // checked as DTMF symbols too.
        default:
            return store_digits(f, value, model::max_dtmf_symbols, dtmf_character);
    }
}

std::string store_catalogue_field(const image_field& f, std::string_view value) {
    const auto g = static_cast<std::uint8_t>(f.index), ch = static_cast<std::uint8_t>(f.sub);
    // The group must be entered before the catalogue is asked for the value or the lock, since
    // both can depend on whether the group is wide.
    enter_group(g);
    const edit::catalogue which = edit::current_catalogue();
    const channel_field field = edit::field_of_kind(which, f.part);
    const std::uint16_t record = model::live_channel_record(g, ch);
    // The receive frequency is what creates a channel, so it alone may be stored without a live
    // record. A list of values for a new channel must therefore start with it.
    if (field != channel_field::receive_frequency && record == 0)
        return message(enter_receive_first_message);
    const edit::field_text shown = edit::format_channel_value(which, f.part, g, ch, true);
    // A choice field has no text to store. It is moved one F2 step at a time, and its shown text
    // is compared with the wanted value. A step that does not report a change returns false to the
    // stepping helper.
    if (shown.choice)
        return step_to_value(
            value, [&] { return format_channel_side(f); },
            [&] {
                return edit::step_choice_field(which, f.part, g, ch, ui::command::f2) ==
                       edit::step_result::changed;
            });
    // A record of zero gets this far only with the receive frequency of a new channel, and there
    // is no record yet from which a lock could be read.
    if (record != 0 && edit::field_locked(field, record))
        return format_text(program_text::text_form_locked);
    return store_typed_channel_field(f, field, value);
}

// --- Groups and the multi-group option -------------------------------------------------

bool group_flag_changeable() {
    return (img()[group_flag_switch_byte] & 0x01) != 0;
}

std::string group_line_name(std::uint8_t group) {
    // The unused values 0xFF and 0 become blanks instead of being dropped, so later characters
    // keep their positions. Only the blanks at the end are trimmed.
    std::uint8_t name[model::name_length];
    if (model::read_group_name(group, name) != 0) return {};
    std::string text;
    const int width = edit::group_name_input_width();
    for (int i = 0; i < width; ++i)
        text += name[i] == 0xFF || name[i] == 0 ? ' ' : static_cast<char>(name[i]);
    return trim_trailing(text);
}

std::string store_group_field(const image_field& f, std::string_view value) {
    const auto g = static_cast<std::uint8_t>(f.index);
    // A group gets its record with its channels, so a name or flag for a group without one is
    // refused rather than creating it.
    if (model::get_group_record_offset(g) == 0)
        return format_text(program_text::text_form_no_group);
    enter_group(g);
    if (f.kind == field_kind::group_flag)
        return step_to_value(
            value, [&] { return format_channel_side(f); },
            [&] {
                // With the switch bit clear the step fails before anything is toggled, so the flag
                // can only be confirmed at its present value, not changed.
                if (!group_flag_changeable()) return false;
                model::toggle_flag(g, 0, model::flag_kind::group);
                return true;
            });
    // A width of zero means that the group line offers no name field. list_channel_fields leaves
    // the name out under the same condition, so listing and storing agree.
    const int width = edit::group_name_input_width();
    if (width == 0) return format_text(program_text::text_form_locked);
    if (std::string bad =
            check_characters(value, static_cast<std::size_t>(width), printable_character);
        !bad.empty())
        return bad;
    // The store takes a C string, and a view need not end in a zero byte, so the value is copied
    // into a string first.
    const std::string typed(value);
    edit::store_group_name(g, typed.c_str(), width);
    return {};
}

// The option is part of the radio state and not of the image, which is why channel_side_bytes
// reports no bytes for it. There are two states, so one step reaches the other; a nonzero value
// shows as yes and steps to 0.
std::string store_multi_group(std::string_view value) {
    auto& option = model::radio.multi_group_option;
    return step_to_value(
        value, [&] { return message(option ? yes_message : no_message); },
        [&] {
            option = option ? 0 : 1;
            return true;
        });
}

void add_span(std::vector<byte_span>& spans, std::size_t offset, std::size_t length) {
    spans.push_back({offset, length});
}

// Touched spans cover what storing a channel field may change and are the same for each field of
// the channel. Owned spans are the bytes that the one field alone stands for. A channel without a
// record adds neither.
void channel_bytes(const image_field& f, std::vector<byte_span>& touched,
                   std::vector<byte_span>& owned) {
    const auto g = static_cast<std::uint8_t>(f.index), ch = static_cast<std::uint8_t>(f.sub);
    const std::size_t record = model::get_channel_record_offset(g, ch);
    if (record == 0) return;
    // The ID and the two DTMF codes lie outside the channel record, in tables addressed by the
    // channel's block number.
    const std::uint8_t block = model::channel_block_of(g, ch);
    add_span(touched, record, model::channel_record_size);
    add_span(touched, model::id_entry_offset(block), model::channel_id_entry_size);
    add_span(touched, model::dtmf_entry_offset(model::dtmf_code::a, block), model::dtmf_entry_size);
    add_span(touched, model::dtmf_entry_offset(model::dtmf_code::b, block), model::dtmf_entry_size);
    add_span(touched, model::header_mark_group, 2);
    add_span(touched, model::common_mark_channel, 2);
    // The span is two bitmaps long: the group flags and the bitmap that follows them directly.
    add_span(touched, model::group_flag_bitmap, 2 * model::flag_bitmap_size);
    switch (edit::field_of_kind(edit::current_catalogue(), f.part)) {
        case channel_field::receive_frequency:
            add_span(owned, record + model::receive_frequency_field, 4);
            return add_span(owned, record + model::receive_step_byte, 1);
        case channel_field::transmit_frequency:
            add_span(owned, record + model::transmit_frequency_field, 4);
            return add_span(owned, record + model::transmit_step_byte, 1);
        case channel_field::receive_tone:
            return add_span(owned, record + model::receive_tone_word, 2);
        case channel_field::transmit_tone:
            return add_span(owned, record + model::transmit_tone_word, 2);
        case channel_field::channel_name:
            // Only the part of the name that the form can show is owned. The rest of the name
            // bytes stay merely touched, as part of the record.
            return add_span(owned, record + model::channel_name_field, model::channel_name_width());
        case channel_field::channel_id:
            return add_span(owned, model::id_entry_offset(block), model::channel_id_entry_size);
        case channel_field::option_number:
            return add_span(owned, record + model::option_number_byte, 1);
        case channel_field::dtmf_code_a:
        case channel_field::dtmf_code_b: {
            const auto which =
                edit::field_of_kind(edit::current_catalogue(), f.part) == channel_field::dtmf_code_a
                    ? model::dtmf_code::a
                    : model::dtmf_code::b;
            const std::size_t entry = model::dtmf_entry_offset(which, block);
            const std::uint8_t count = img()[entry + model::dtmf_count_byte];
            // Writing a code packs only its own symbols; emptying it clears bytes 0-7.
            const std::size_t packed =
                count >= 1 && count <= model::max_dtmf_symbols ? (count + 1u) / 2 : 8;
            add_span(owned, entry, packed);
            return add_span(owned, entry + model::dtmf_count_byte, 1);
        }
        default:
            return; // choices share their bytes with others: the byte lines carry them
    }
}

} // namespace

// The order is fixed: the option, then the groups by number, then the channels in directory order
// with their fields in catalogue order.
void list_channel_fields(std::vector<image_field>& out) {
    out.push_back({field_kind::multi_group_option});
    for (int g = 0; g < numbers; ++g) {
        if (model::get_group_record_offset(static_cast<std::uint8_t>(g)) == 0) continue;
        if (edit::group_name_input_width() > 0) out.push_back({field_kind::group_name, g});
        out.push_back({field_kind::group_flag, g});
    }
    const edit::catalogue which = edit::current_catalogue();
    // One bit for each pair of group and channel, so that a channel with two directory entries is
    // listed once. Group 2, channel 3 has the bit 1 * 128 + 2 = 130.
    std::bitset<numbers * numbers> listed;
    for (std::size_t p = 0; p < model::directory_positions; ++p) {
        const std::size_t entry = model::directory_entry_at(p);
        const std::uint8_t g1 = img()[entry + model::entry_group];
        const std::uint8_t ch1 = img()[entry + model::entry_channel];
        // Directory numbers count from 1. Zero and numbers above 128, among them the 0xFF of an
        // unused entry, are skipped here because they would index outside the bitset.
        if (g1 == 0 || g1 > numbers || ch1 == 0 || ch1 > numbers) continue;
        const int g = g1 - 1, ch = ch1 - 1;
        if (listed[g * numbers + ch]) continue;
        // The bit is set before the record is looked up, so a repeated entry of a channel without
        // a live record is passed over as well.
        listed[g * numbers + ch] = true;
        if (model::live_channel_record(static_cast<std::uint8_t>(g),
                                       static_cast<std::uint8_t>(ch)) == 0)
            continue;
        for (int kind = 0; kind < edit::kind_count(which); ++kind)
            if (listed_kind(which, kind)) out.push_back({field_kind::channel, g, ch, kind});
    }
}

// The names count groups and channels from 1 while the field holds them from 0: index 1 and sub 2
// give "channel 2.3" and the label. find_channel_field reads these names back, so the two must
// change together.
std::string channel_field_name(const image_field& f) {
    switch (f.kind) {
        case field_kind::multi_group_option:
            return "multi-group option";
        case field_kind::group_name:
            return "group " + std::to_string(f.index + 1) + " name";
        case field_kind::group_flag:
            return "group " + std::to_string(f.index + 1) + " flag";
        default:
            return "channel " + std::to_string(f.index + 1) + "." + std::to_string(f.sub + 1) +
                   " " + channel_label(edit::current_catalogue(), f.part);
    }
}

// The function checks the form of a name and the ranges of its numbers, not whether the group or
// channel exists. That is left to the store and format functions. Case is ignored throughout.
std::optional<image_field> find_channel_field(std::string_view name) {
    if (same_ignoring_case(name, "multi-group option"))
        return image_field{field_kind::multi_group_option};
    std::string_view rest = name;
    int first = 0, second = 0;
    if (take_word(rest, "group ") && take_number(rest, first)) {
        if (same_ignoring_case(rest, " name"))
            return image_field{field_kind::group_name, first - 1};
        if (same_ignoring_case(rest, " flag"))
            return image_field{field_kind::group_flag, first - 1};
        // Once "group" and a number have matched, no other form can fit, so the search ends here.
        return std::nullopt;
    }
    // The group attempt may have taken its word off the text before failing at the number, so the
    // channel form starts from the whole name again.
    rest = name;
    if (!take_word(rest, "channel ") || !take_number(rest, first) || !take_word(rest, ".") ||
        !take_number(rest, second) || !take_word(rest, " "))
        return std::nullopt;
    const edit::catalogue which = edit::current_catalogue();
    // Only labels of fields in the channel form are compared, so a field that the model lacks is
    // not found. Should two labels be equal, the lower kind wins.
    for (int kind = 0; kind < edit::kind_count(which); ++kind)
        if (listed_kind(which, kind) && same_ignoring_case(rest, channel_label(which, kind)))
            return image_field{field_kind::channel, first - 1, second - 1, kind};
    return std::nullopt;
}

std::string format_channel_side(const image_field& f) {
    const auto g = static_cast<std::uint8_t>(f.index);
    // The group line shows "*" for a group without channels.
    if ((f.kind == field_kind::group_name || f.kind == field_kind::group_flag) &&
        model::get_group_record_offset(g) == 0)
        return "*";
    switch (f.kind) {
        case field_kind::multi_group_option:
            return message(model::radio.multi_group_option ? yes_message : no_message);
        case field_kind::group_name:
            return group_line_name(g);
        case field_kind::group_flag:
            return message(model::test_group_flag(g) ? group_flag_on_message
                                                     : group_flag_off_message);
        default: {
            // The value is formatted as the channel form would show it, which needs the channel's
            // own group as the current one.
            enter_group(g);
            const edit::field_text shown = edit::format_channel_value(
                edit::current_catalogue(), f.part, g, static_cast<std::uint8_t>(f.sub), true);
            const std::string text = trim_trailing(shown.text);
            // Leading blanks belong to the value of a text field and are kept. In other fields
            // they only align the display and are removed on both sides.
            return field_is_text(f) ? text : std::string(trim_spaces(text));
        }
    }
}

std::string store_channel_side(const image_field& f, std::string_view value) {
    switch (f.kind) {
        case field_kind::multi_group_option:
            return store_multi_group(value);
        case field_kind::group_name:
        case field_kind::group_flag:
            return store_group_field(f, value);
        default:
            return store_catalogue_field(f, value);
    }
}

void channel_side_bytes(const image_field& f, std::vector<byte_span>& touched,
                        std::vector<byte_span>& owned) {
    if (f.kind == field_kind::multi_group_option) return;
    if (f.kind == field_kind::channel) return channel_bytes(f, touched, owned);
    const std::uint16_t record = model::get_group_record_offset(static_cast<std::uint8_t>(f.index));
    // The bitmap holds the flags of other groups as well, so it is touched but not owned. It is
    // reported before the record test because it exists without a group record.
    if (f.kind == field_kind::group_flag) {
        add_span(touched, model::group_flag_bitmap, model::flag_bitmap_size);
        return;
    }
    if (record == 0) return;
    add_span(touched, record, model::group_record_size);
    // Only the width that can be typed is owned; in a model without a group name field this span
    // has length zero.
    add_span(owned, record + model::group_name_field,
             static_cast<std::size_t>(edit::group_name_input_width()));
}

} // namespace cli
