/*
 * Routes each operation on an image field to one of two groups of functions, the channel side or
 * the signalling side, by the field's kind. An image_field is only a small key of kind and
 * numbers; its value stays in the loaded radio and is read or changed there through these calls.
 * The section and phase functions give the order for writing fields out and for storing them. The
 * checks at the end serve both sides, so they know nothing of any single field.
 */
#include "cli/image_fields.hpp"

#include <cstdlib>

#include "cli/field_values.hpp"
#include "cli/problems.hpp"

namespace cli {

namespace {

// Naming, formatting, storing and the byte queries all branch on this one test. A kind not listed
// here goes to the signalling functions, so a new channel-side kind has to be added.
bool is_channel_side(field_kind kind) {
    return kind == field_kind::multi_group_option || kind == field_kind::group_name ||
           kind == field_kind::group_flag || kind == field_kind::channel;
}

} // namespace

const char* section_heading(field_section section) {
    switch (section) {
        case field_section::common:
            return "common settings";
        case field_section::groups:
            return "groups";
        case field_section::channels:
            return "channels";
        case field_section::frequency_table:
            return "frequency table";
        case field_section::two_line_text:
            return "two-line text";
        case field_section::two_tone:
            return "two-tone";
        case field_section::five_tone:
            return "five-tone";
        case field_section::keys:
            return "keys";
    }
    return "";
}

field_section section_of(const image_field& field) {
    switch (field.kind) {
        case field_kind::multi_group_option:
            return field_section::common;
        case field_kind::group_name:
        case field_kind::group_flag:
            return field_section::groups;
        case field_kind::channel:
            return field_section::channels;
        case field_kind::frequency_table:
            return field_section::frequency_table;
        case field_kind::two_line_text:
            return field_section::two_line_text;
        case field_kind::two_tone_setting:
        case field_kind::two_tone_code:
            return field_section::two_tone;
        case field_kind::five_tone_item:
        case field_kind::five_tone_frequency:
        case field_kind::five_tone_code:
            return field_section::five_tone;
        case field_kind::key:
            return field_section::keys;
    }
    return field_section::common;
}

// Lower phases come first. The default takes in the frequency table, two-line text, two-tone and
// five-tone sections, which therefore have no order among themselves here. Dump order differs:
// groups are written before channels but stored after them.
int apply_phase(const image_field& field) {
    switch (section_of(field)) {
        case field_section::common:
            return 0;
        case field_section::keys:
            return 1; // the common mark of a channel is in force only with a key for it
        case field_section::channels:
            return 3;
        case field_section::groups:
            return 4; // a channel made in a wide group clears its group's flag
        default:
            return 2;
    }
}

std::vector<image_field> list_image_fields() {
    std::vector<image_field> fields;
    list_channel_fields(fields);
    list_signalling_fields(fields);
    return fields;
}

std::string field_name(const image_field& field) {
    return is_channel_side(field.kind) ? channel_field_name(field) : signalling_field_name(field);
}

std::optional<image_field> find_field(std::string_view name) {
    // The channel side resolves a name by itself. For the signalling side the names of all listed
    // fields are built and compared without regard to case, so a lookup costs one pass over that
    // list and finds only fields that the current image offers.
    if (auto channel = find_channel_field(name)) return channel;
    std::vector<image_field> fields;
    list_signalling_fields(fields);
    for (const image_field& f : fields)
        if (same_ignoring_case(signalling_field_name(f), name)) return f;
    return std::nullopt;
}

// Affects quoting only: field_line quotes these even when the value would survive bare, so a name
// such as 12 is not written like a number.
bool field_is_text(const image_field& field) {
    switch (field.kind) {
        case field_kind::group_name:
        case field_kind::two_line_text:
            return true;
        case field_kind::channel:
            return field.part == 4; // the channel name, kind 4 in both catalogues
        case field_kind::two_tone_code:
            return field.sub == 0;
        case field_kind::five_tone_item:
            return field.index >= 17;
        default:
            return false;
    }
}

std::string format_field(const image_field& field) {
    return is_channel_side(field.kind) ? format_channel_side(field) : format_signalling_side(field);
}

std::string store_field(const image_field& field, std::string_view value) {
    return is_channel_side(field.kind) ? store_channel_side(field, value)
                                       : store_signalling_side(field, value);
}

// Both sides report the two lists in one call; this function and owned_bytes each keep one and
// drop the other.
std::vector<byte_span> touched_bytes(const image_field& field) {
    std::vector<byte_span> touched, owned;
    if (is_channel_side(field.kind))
        channel_side_bytes(field, touched, owned);
    else
        signalling_side_bytes(field, touched, owned);
    return touched;
}

std::vector<byte_span> owned_bytes(const image_field& field) {
    std::vector<byte_span> touched, owned;
    if (is_channel_side(field.kind))
        channel_side_bytes(field, touched, owned);
    else
        signalling_side_bytes(field, touched, owned);
    return owned;
}

// --- Checks shared by both sides ------------------------------------------------------

bool read_whole_number(std::string_view text, long& value) {
    text = trim_spaces(text);
    // Nine digits at most, so the largest result, 999999999, fits even a 32-bit long and the sum
    // below cannot overflow. Signs are refused, and the caller's value is left alone on failure.
    if (text.empty() || text.size() > 9) return false;
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

// Holds whether char is signed or not: bytes from 0x80 up are either negative or above 0x7E, and
// fail both ways.
bool printable_character(char c) {
    return c >= 0x20 && c <= 0x7E;
}

// Length is counted in bytes and tested before the characters, so a text that is too long gets
// that reason even if it also has a bad character. An empty text passes.
std::string check_characters(std::string_view value, std::size_t longest, bool (*accepts)(char)) {
    if (value.size() > longest)
        return format_text(core::program_text::text_form_too_long, static_cast<int>(longest));
    for (char c : value)
        if (!accepts(c)) {
            // A control or non-ASCII byte is replaced by "?", so that the message itself stays
            // printable.
            const char shown[2] = {printable_character(c) ? c : '?', '\0'};
            return format_text(core::program_text::text_form_bad_character, shown);
        }
    return {};
}

} // namespace cli
