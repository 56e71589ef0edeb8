// The first parallel port (BIOS service 17h). Its byte stream goes unchanged to a
// destination from the settings: a file, or a pipe into a command such as lp.
//
// VORTAN_PRINTER=file:PATH   bytes are appended to the file PATH
// VORTAN_PRINTER=|COMMAND    bytes are piped into COMMAND (run by /bin/sh; its
//                            own output is discarded so it never reaches the screen)
// unset                      "|lp" when lp is on PATH, else no printer (not ready)
// VORTAN_PRINTER=            (empty) no printer
//
// A print job opens the destination with its first byte and ends with
// printer_close, by itself two seconds after its last byte while the program
// waits for a key, before a program start or the shell, and at exit.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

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

// Ends a job once no byte has come for a while (the keyboard calls this while
// the program waits for a key), so a spooler such as lp sees the job finish.
void end_idle_print_job();
// When end_idle_print_job will end the current job (monotonic ms); none
// while no job is open.
std::optional<std::uint64_t> idle_print_job_end_ms();

// The destination in the form of VORTAN_PRINTER ("" = none); a job in
// progress is ended first.
void set_printer_destination(std::string destination);
void configure_printer_from_environment();

} // namespace platform
