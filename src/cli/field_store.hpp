// Storing one field the way apply does and checking the result: what a dump
// needs to know whether a value's text reproduces its bytes, and what apply
// needs to keep a refused value from leaving half-changed bytes behind.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/image_fields.hpp"

namespace cli {

// Stores the value; a refused value restores the bytes the store touched, and
// is no refusal at all when the field already shows that value. The reason
// for a refusal, else "".
std::string apply_field_value(const image_field& field, std::string_view value);

// What storing a field's own text does to the bytes it touches.
enum class own_text_store : std::uint8_t {
    reproduces, // stored, nothing changed: the text alone gives the bytes
    refused,    // the checks refuse it (a locked field): apply leaves the bytes as they are
    changes,    // stored, and some bytes came out different
};
own_text_store store_own_text(const image_field& field, std::string_view text);

} // namespace cli
