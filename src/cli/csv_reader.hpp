// Reading CSV as spreadsheets and radio programming tools write it: fields
// separated by commas, records by CRLF or LF, fields quoted with double
// quotes ("" inside for one), line breaks allowed inside quotes, UTF-8 with
// or without a byte-order mark. Any input gives records or a clear problem
// with its line and column; nothing is read past the given bytes.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct csv_field {
    std::string text;
    long column; // of its first character, from 1
};

struct csv_record {
    long line; // where the record starts, from 1
    std::vector<csv_field> fields;
};

struct csv_problem {
    long line, column;
    std::string text;
};

struct csv_document {
    std::vector<csv_record> records;    // blank lines left out
    std::optional<csv_problem> problem; // reading stopped here
};

constexpr std::size_t csv_field_limit = 4096; // characters of one field

csv_document read_csv(std::string_view bytes);

} // namespace cli
