// Writing CSV: fields joined by commas, quoted where they must be, lines
// ended by a line feed; bytes above 0x7F (Latin-1 in the image) become UTF-8.
#pragma once
#include <string>
#include <vector>

namespace cli {

std::string csv_line(const std::vector<std::string>& fields);

} // namespace cli
