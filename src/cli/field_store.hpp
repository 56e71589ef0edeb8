// Storing one field the way apply does and checking the result: what a dump
// needs to know whether a value's text reproduces its bytes, and what apply
// needs to keep a refused value from leaving half-changed bytes behind.
#pragma once
#include <string>
#include <string_view>

#include "cli/image_fields.hpp"

namespace cli {

// Stores the value; a refused value restores the bytes the store touched, and
// is no refusal at all when the field already shows that value. The reason
// for a refusal, else "".
std::string apply_field_value(const image_field& field, std::string_view value);

// Storing the field's own text changes none of the bytes it touches: its text
// reproduces its bytes.
bool text_reproduces_bytes(const image_field& field, std::string_view text);

} // namespace cli
