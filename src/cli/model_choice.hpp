// The model a new data file is made for, as the Model menu chooses it: the
// model row from a display name and destination, the band from the row's
// band list, the signalling type.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace cli {

// "RM-510", "rm510", "RM-510E", "RP-310(N)E" (a destination in the name
// wins over `destination`, which is "E", "(N)E" or "NE"; empty means E).
std::optional<std::uint8_t> model_row_of(const std::string& name, const std::string& destination);

// The band choice (0-based) of the row from "1"/"2" (the band list's
// numbers) or its text ("136-150", "136 - 150MHz").
std::optional<std::uint8_t> band_choice_of(std::uint8_t row, const std::string& band);

// 0 sequential tone ("5tone"), 1 DTMF and two-tone ("dtmf").
std::optional<std::uint8_t> signalling_choice_of(const std::string& signalling);

// Chooses the model as the Model menu's dialogs do and converts the image
// in memory to it, answering yes to the question a change asks.
void choose_model(std::uint8_t row, std::uint8_t band_choice, std::uint8_t signalling_choice);

} // namespace cli
