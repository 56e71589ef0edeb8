// The first parallel port (BIOS service 17h). Its byte stream goes unchanged to a
// destination from the settings: a file, or a pipe into a command such as lp.
//
// VORTAN_PRINTER=file:PATH   bytes are appended to the file PATH
// VORTAN_PRINTER=|COMMAND    bytes are piped into COMMAND (run by /bin/sh; its
//                            own output is discarded so it never reaches the screen)
// unset                      "|lp", not ready while lp is not on PATH (looked
//                            for when the program asks, not at every start)
// VORTAN_PRINTER=            (empty) no printer
//
// A print job opens the destination with its first byte. Nothing here waits
// for the destination: bytes it does not take at once stay pending and are fed
// while the program waits for a key (serve_printer), and a pipe's command is
// never waited for (it is collected once it has exited). A job ends with
// printer_close, by itself two seconds after its last byte was taken while
// the program waits for a key, before a program start or the shell, and at
// exit; or with give_up_print_job.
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

// True while the current job holds bytes the destination has not taken yet
// (it is fed on each call).
bool printer_busy();
// Ends the current job: what the destination has not taken within two seconds
// is dropped.
void printer_close();
// Ends the current job at once, dropping what is pending, and stops the
// pipe's command (the user gave up a printer that does not take the data).
void give_up_print_job();

// Called while the program waits for a key: feeds pending bytes, ends a job
// that has been idle for a while (so a spooler such as lp sees it finish) and
// collects commands of ended jobs that have exited.
void serve_printer();
// When serve_printer has something to do (monotonic ms): the next feed of
// pending bytes, or the end of an idle job; none while no job is open.
std::optional<std::uint64_t> printer_wake_ms();

// The destination in the form of VORTAN_PRINTER ("" = none); a job in
// progress is ended first.
void set_printer_destination(std::string destination);
void configure_printer_from_environment();

} // namespace platform
