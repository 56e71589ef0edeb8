// The first parallel port (BIOS service 17h). Its byte stream goes unchanged to a
// destination from the settings: a file, or a pipe into a command such as lp.
#pragma once
#include <cstdint>

namespace platform {

// BIOS printer status bits (AH of service 17h).
namespace printer_bit {
constexpr std::uint8_t timeout = 0x01;
constexpr std::uint8_t io_error = 0x08;
constexpr std::uint8_t selected = 0x10;
constexpr std::uint8_t out_of_paper = 0x20;
constexpr std::uint8_t acknowledge = 0x40;
constexpr std::uint8_t not_busy = 0x80;
} // namespace printer_bit

std::uint8_t printer_status(); // service 02h; ready = selected | not_busy, no error
bool printer_ready();
std::uint8_t print_char(std::uint8_t ch); // service 00h; returns the status after the byte
void printer_close();                     // ends the current job (closes file or pipe)

} // namespace platform
