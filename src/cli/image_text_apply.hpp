// Apply: the fields and bytes a text form names, stored into model::radio
// through the same checks as typed input.
#pragma once
#include <string>
#include <vector>

#include "cli/image_text_reader.hpp"

namespace cli {

// Byte lines first (exactly as given), then the field lines in an order that
// puts what a field's checks read in place first; both twice, so that no
// store's side effect overrides another line. Every refusal is one problem
// line; with any problem the caller writes nothing.
std::vector<std::string> apply_image_text(const text_form& form, const std::string& file_label);

} // namespace cli
