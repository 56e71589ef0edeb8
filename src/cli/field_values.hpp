// The value side of the image fields, one group of field kinds per file:
// the channel and group fields (channel_field_values.cpp) and the signalling
// and feature editors (signalling_field_values.cpp). image_fields.cpp
// dispatches to them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "cli/image_fields.hpp"

namespace cli {

// Channels, groups and the multi-group option.
void list_channel_fields(std::vector<image_field>& out);
std::string channel_field_name(const image_field& field);
std::optional<image_field> find_channel_field(std::string_view name);
std::string format_channel_side(const image_field& field);
std::string store_channel_side(const image_field& field, std::string_view value);
void channel_side_bytes(const image_field& field, std::vector<byte_span>& touched,
                        std::vector<byte_span>& owned);

// Frequency table, two-line text, two-tone, five-tone and keys.
void list_signalling_fields(std::vector<image_field>& out);
std::string signalling_field_name(const image_field& field);
std::string format_signalling_side(const image_field& field);
std::string store_signalling_side(const image_field& field, std::string_view value);
void signalling_side_bytes(const image_field& field, std::vector<byte_span>& touched,
                           std::vector<byte_span>& owned);

// Shared by both: steps a choice with `step` (false when the step was
// refused) until `format` shows `wanted`; the reason when it never does.
template <typename format_fn, typename step_fn>
std::string step_to_value(std::string_view wanted, format_fn format, step_fn step);

// Checks of typed numbers and texts shared by both sides.
bool read_whole_number(std::string_view text, long& value);
std::string check_characters(std::string_view value, std::size_t longest, bool (*accepts)(char));
bool printable_character(char c);

} // namespace cli

#include "cli/field_values_step.hpp"
