// The fields of a radio image as the command line's text form names them:
// every value a screen of the program edits, with its name, the text the
// screen shows for it and the screen's own store or stepping behind it. The
// table is built for the image in model::radio (which channels, groups and
// signalling editors it has).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Headings of the text form, in the order a dump writes them.
enum class field_section : std::uint8_t {
    common,
    groups,
    channels,
    frequency_table,
    two_line_text,
    two_tone,
    five_tone,
    keys,
};
const char* section_heading(field_section section);

enum class field_kind : std::uint8_t {
    multi_group_option,
    group_name,
    group_flag,
    channel,             // a field of the channel catalogue: index group, sub channel, part kind
    frequency_table,     // index entry, sub column
    two_line_text,       // index line
    two_tone_setting,    // index row of the settings editor (0-6)
    two_tone_code,       // index entry, sub column
    five_tone_item,      // index item
    five_tone_frequency, // index symbol
    five_tone_code,      // index code
    key,                 // index row of the key editor
};

struct image_field {
    field_kind kind{};
    int index = 0;
    int sub = 0;
    int part = 0;
};

// A run of image bytes.
struct byte_span {
    std::size_t offset;
    std::size_t length;
};

field_section section_of(const image_field& field);
// Order in which an apply stores fields, so that what a field's checks read
// (the key table for the common mark, the name split ...) is in place first.
int apply_phase(const image_field& field);

// Every field the screens offer for the current image, in dump order.
std::vector<image_field> list_image_fields();

std::string field_name(const image_field& field);
// The field a name stands for in the current image; nullopt for a name that
// names no field here.
std::optional<image_field> find_field(std::string_view name);

// Free texts (names, display lines, codes) are quoted in the text form.
bool field_is_text(const image_field& field);

// The value as the screen shows it, without the padding to the field width
// (and without the "*" of a locked field).
std::string format_field(const image_field& field);

// Stores a value through the screen's own store or stepping and its checks.
// An empty string on success, else the reason it was refused; a refused value
// may have left the bytes it touches changed (the caller restores them).
std::string store_field(const image_field& field, std::string_view value);

// Bytes a store of the field may change (restored after a refusal), and the
// bytes its value alone determines (a dump leaves these out of its byte lines).
std::vector<byte_span> touched_bytes(const image_field& field);
std::vector<byte_span> owned_bytes(const image_field& field);

} // namespace cli
