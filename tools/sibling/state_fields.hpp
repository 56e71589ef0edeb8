// The fields of VORTAN.TMP the stand-in shows, reports and can change.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sibling {

constexpr std::size_t state_file_size = 35276;
constexpr std::size_t image_offset = 2111; // the radio image inside the state file
constexpr std::size_t image_size = 32768;
using state_bytes = std::vector<std::uint8_t>;

enum class field_kind { number, text, name };

struct named_field {
    const char* name;
    std::size_t offset;
    std::size_t size;
    field_kind kind;
};

extern const named_field state_fields[];
extern const std::size_t state_field_count;

// The field of a name, or nullptr.
const named_field* find_field(const std::string& name);

// The text of a field as the stand-in shows it.
std::string field_value(const state_bytes& state, const named_field& field);

// Applies "NAME=VALUE" (or "image:HEX=VALUE" for one image byte). Returns ""
// when it was applied, else why not.
std::string apply_setting(state_bytes& state, const std::string& setting);

// The data file name of the state, or "" when it is not a plain 8.3 name.
std::string data_file_name(const state_bytes& state);
// The model code and destination text ("r5000 E"), or "" when not printable.
std::string model_text(const state_bytes& state);

// True for a plain DOS 8.3 name (no path of any kind).
bool is_plain_dos_name(const std::string& name);

} // namespace sibling
