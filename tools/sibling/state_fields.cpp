/*
 * Reads and edits the raw bytes of the state file in memory, from NAME=VALUE settings or as text
 * for display. A table gives the offset, size and kind of the named fields, and the kind decides
 * how a value is checked, stored and shown. Settings that start with image: bypass the table and
 * change one byte of the radio image. The setters return an empty string on success, otherwise a
 * message, with the bytes left as they were. The buffer must hold the complete layout, so main
 * tests for the empty result of read_state first.
 */
#include "state_fields.hpp"

#include <cstdlib>
#include <cstring>

namespace sibling {
namespace {

constexpr std::size_t model_code_offset = 0xA7, model_code_length = 5;
constexpr std::size_t destination_byte = 0xAC;
constexpr const char* destination_texts[] = {"K", "M", "E", "C", "", "(N)E"};
constexpr char dos_punctuation[] = "!#$%&'()-^_{}~@";

bool is_name_char(char ch) {
    // The test for zero is needed because strchr also finds the string's terminator.
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           (ch != '\0' && std::strchr(dos_punctuation, ch) != nullptr);
}

// A number 0-255 in decimal or 0x hex; -1 otherwise.
long parse_byte(const std::string& text) {
    // For empty text strtol would return 0 with end at the terminator, which would pass as a valid
    // zero.
    if (text.empty()) return -1;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (*end != '\0' || value < 0 || value > 0xFF) return -1;
    return value;
}

std::string set_image_byte(state_bytes& state, const std::string& name, const std::string& value) {
    char* end = nullptr;
    // Skips the six characters of "image:". For image:A7=0x31 the offset is 0xA7, counted from the
    // start of the image, not of the file.
    const std::string hex = name.substr(6);
    const unsigned long offset = std::strtoul(hex.c_str(), &end, 16);
    if (hex.empty() || *end != '\0' || offset >= image_size) return "no such image offset: " + hex;
    const long byte = parse_byte(value);
    if (byte < 0) return "not a byte value: " + value;
    state[image_offset + offset] = static_cast<std::uint8_t>(byte);
    return "";
}

std::string set_field(state_bytes& state, const named_field& field, const std::string& value) {
    std::uint8_t* at = state.data() + field.offset;
    switch (field.kind) {
        case field_kind::number: {
            const long byte = parse_byte(value);
            if (byte < 0) return "not a byte value: " + value;
            *at = static_cast<std::uint8_t>(byte);
            return "";
        }
        case field_kind::name:
            if (!is_plain_dos_name(value)) return "not a plain 8.3 file name: " + value;
            // Zeros first, so nothing of a longer old name remains. A plain name has at most 12
            // characters, so the 15-byte field keeps a terminating zero.
            std::memset(at, 0, field.size);
            std::memcpy(at, value.data(), value.size());
            return "";
        case field_kind::text:
            if (value.size() > field.size) return "text longer than the field: " + value;
            // Text is padded with spaces and has no terminator, as it may fill the whole field.
            std::memset(at, ' ', field.size);
            std::memcpy(at, value.data(), value.size());
            return "";
    }
    return "unknown field kind";
}

} // namespace

// Each row is name, offset, size, kind. The field helper in main.cpp dereferences the lookup
// result for fixed names, so renaming a row means changing it there too.
const named_field state_fields[] = {
    {"file-name", 0, 15, field_kind::name},
    {"function-code", 30, 1, field_kind::number},
    {"current-column", 35, 1, field_kind::number},
    {"cursor-line", 36, 1, field_kind::number},
    {"current-channel", 37, 1, field_kind::number},
    {"current-group", 38, 1, field_kind::number},
    {"main-mode", 39, 1, field_kind::number},
    {"current-menu", 40, 1, field_kind::number},
    {"sibling-byte", 52, 1, field_kind::number},
    {"two-line-text", image_offset + 0x200, 64, field_kind::text},
};
const std::size_t state_field_count = std::size(state_fields);

const named_field* find_field(const std::string& name) {
    for (const named_field& field : state_fields)
        if (name == field.name) return &field;
    return nullptr;
}

std::string field_value(const state_bytes& state, const named_field& field) {
    const std::uint8_t* at = state.data() + field.offset;
    if (field.kind == field_kind::number) return std::to_string(*at);
    // This reads from offset 0 whatever the field's own offset, so it suits file-name alone.
    if (field.kind == field_kind::name) return data_file_name(state);
    std::string text;
    for (std::size_t i = 0; i < field.size && at[i] != 0xFF; ++i)
        text += (at[i] >= 0x20 && at[i] < 0x7F) ? static_cast<char>(at[i]) : '.';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string apply_setting(state_bytes& state, const std::string& setting) {
    // Splitting at the first equals sign lets the value contain more of them.
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos) return "expected NAME=VALUE: " + setting;
    const std::string name = setting.substr(0, equals);
    const std::string value = setting.substr(equals + 1);
    if (name.rfind("image:", 0) == 0) return set_image_byte(state, name, value);
    const named_field* field = find_field(name);
    if (field == nullptr) return "no such field: " + name;
    return set_field(state, *field, value);
}

bool is_plain_dos_name(const std::string& name) {
    const std::size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    // A second dot fails here: A.B.C has the extension B.C, short enough, but a dot is not a name
    // character.
    for (char ch : base + extension)
        if (!is_name_char(ch)) return false;
    return true;
}

std::string data_file_name(const state_bytes& state) {
    std::string name;
    for (std::size_t i = 0; i < 15 && state[i] != 0; ++i) name += static_cast<char>(state[i]);
    return is_plain_dos_name(name) ? name : "";
}

std::string model_text(const state_bytes& state) {
    const std::uint8_t* image = state.data() + image_offset;
    std::string code;
    for (std::size_t i = 0; i < model_code_length; ++i) {
        const std::uint8_t ch = image[model_code_offset + i];
        if (ch < 0x20 || ch >= 0x7F) return "";
        code += static_cast<char>(ch);
    }
    // The high four bits choose the suffix: 0x50 gives 5 and adds (N)E, while values above 5 add
    // nothing.
    const unsigned destination = image[destination_byte] >> 4;
    if (destination < std::size(destination_texts))
        code += std::string(" ") + destination_texts[destination];
    return code;
}

} // namespace sibling
