/*
 * Builds one CSV line: a field is quoted if its content calls for it, and its bytes pass one at a
 * time through the widening to UTF-8.
 */
#include "cli/csv_writer.hpp"

namespace cli {
namespace {

bool needs_quotes(const std::string& field) {
    if (field.empty()) return false;
    return field.find_first_of(",\"\r\n") != std::string::npos || field.front() == ' ' ||
           field.back() == ' ';
}

void append_utf8(std::string& out, char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
        out += ch;
        return;
    }
    // The top two bits go to the lead byte, the low six to the second: 0xE9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

} // namespace

std::string csv_line(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        const bool quoted = needs_quotes(fields[i]);
        if (quoted) line += '"';
        for (const char c : fields[i]) {
            // A quote forces needs_quotes to true, so doubling happens only inside quotes.
            if (c == '"') line += '"';
            append_utf8(line, c);
        }
        if (quoted) line += '"';
    }
    return line + '\n';
}

} // namespace cli
