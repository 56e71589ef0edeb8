// When a channel field is locked (shown as "*", not typed into, stepping
// only beeps), and when the two codes of a channel are available.
#pragma once
#include <cstddef>

#include "edit/field_catalogue.hpp"
#include "model/channel_codes.hpp"

namespace edit {

// Destination codes that change fields.
constexpr std::uint8_t destination_e = 2;
constexpr std::uint8_t destination_c = 3;
constexpr std::uint8_t destination_ne = 5;

// Code A or B of the channel whose record is given may be used.
bool code_available(model::dtmf_code which, std::size_t record);

// The field of the channel whose record is given is locked.
bool field_locked(channel_field field, std::size_t record);

} // namespace edit
