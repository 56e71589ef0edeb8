// A text as a JSON string literal.
#pragma once
#include <string>

namespace cli {

// Quotes and escapes; bytes outside ASCII are taken as Latin-1 and written
// as \u escapes, so the result is valid UTF-8 whatever the image holds.
std::string json_string(const std::string& text);

} // namespace cli
