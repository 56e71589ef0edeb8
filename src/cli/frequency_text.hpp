// Frequencies in the texts of import and export files: MHz with up to six
// decimals.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace cli {

// "146.52" -> 146520000; nullopt for anything but digits with one optional
// full stop, more than six places of MHz, or non-zero seventh decimals.
std::optional<std::uint64_t> hertz_of_mhz_text(const std::string& text);
// 146520000 -> "146.520000".
std::string mhz_text(std::uint64_t hertz);

} // namespace cli
