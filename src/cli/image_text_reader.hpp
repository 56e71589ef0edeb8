// Reading the text form: any part of a dump, as a user may have edited it.
// Survives any input: every problem becomes one line naming file, line and
// column; nothing here touches the image.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/image_text.hpp"

namespace cli {

constexpr std::size_t longest_text_form = 4u << 20; // far above a full dump
constexpr std::size_t longest_text_line = 4096;
constexpr int most_reported_problems = 20;

struct field_text_line {
    int line = 0;
    int name_column = 0, value_column = 0;
    std::string name;
    std::string value;
};

struct byte_text_line {
    int line = 0;
    byte_area area = byte_area::image;
    std::size_t offset = 0;
    std::vector<std::uint8_t> bytes;
};

struct text_form {
    std::vector<field_text_line> fields;
    std::vector<byte_text_line> bytes;
    std::vector<std::string> problems; // "file:line:column: what"
};

text_form read_image_text(std::string_view text, const std::string& file_label);

// "file:line:column: what", the form of every problem report.
std::string problem_at(const std::string& file_label, int line, int column,
                       const std::string& what);

} // namespace cli
