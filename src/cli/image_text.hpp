// The text form of a whole data file: field lines "name = value" under
// headings, then byte lines for everything no field line reproduces. These
// are the pieces dump, apply and diff share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

// The three stretches of a data file that byte lines address.
enum class byte_area : std::uint8_t { image, multi_group, extension };
const char* area_name(byte_area area);
std::size_t area_size(byte_area area);
std::uint8_t* area_bytes(byte_area area); // in model::radio

constexpr const char* bytes_heading = "bytes";

// A value as a line carries it: free texts quoted with \\, \" and \xHH.
std::string quoted_value(std::string_view value);

// "name = value" of a field for a dump or a diff.
std::string field_line(const std::string& name, const std::string& value, bool text);

// Byte lines of count bytes of an area from offset: 16 a line, runs of one
// value as "hh * count".
void append_byte_lines(std::string& out, byte_area area, std::size_t offset,
                       const std::uint8_t* bytes, std::size_t count, const char* prefix = "");

} // namespace cli
