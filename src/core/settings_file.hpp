// The settings file VORTAN.BK: colours, serial port, directories and the
// in-a-wide-group flag, 130 bytes in the current directory.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace core {

constexpr const char* settings_file_name = "VORTAN.BK";
constexpr std::size_t settings_record_size = 130;
using settings_record = std::array<std::uint8_t, settings_record_size>;

// The record for the current settings (bytes 98-105 from the radio image).
settings_record build_settings_record();
// Takes the settings of a complete record (the directories cut to 28 bytes
// and always terminated); the colours are chosen afterwards.
void apply_settings_record(const settings_record& record);
// Active colour roles from the settings: plain on a monochrome display or
// with scheme 1, else the user's colour table.
void choose_active_colours();

// Start-up: reads VORTAN.BK when it is there and complete; a critical error
// while opening it is shown and the defaults stay.
void read_settings();
// Shutdown and sub-program launch: writes VORTAN.BK (replacing it only once
// the new record is safely written); a critical error is shown.
void write_settings();

// Makes `run_data_dir` the data folder for this run only: the settings file
// goes on keeping the folder it had, unless the user chooses another one.
// nullptr ends the lending.
void lend_data_dir(const char* run_data_dir);

// True when the machine has a second serial port (equipment word bits 9-11).
bool second_serial_port_present();

} // namespace core
