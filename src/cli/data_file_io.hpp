// Data files exactly as they are: the text form shows and reproduces every
// byte, so the image, the multi-group option and the extension block are
// taken as the file holds them (the program's reader tidies a few bytes as it
// loads: tone windows, the wide-group count), and a save writes the image as
// it stands, identification field included.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/subcommand_table.hpp"

namespace cli {

// Loads a data file's bytes through the program's reader (a second-tag file
// is converted, as the screens offer); "" on success, else the problem.
std::string load_data_file_image(const std::vector<std::uint8_t>& bytes, const std::string& label);
// The data file's bytes of the image in model::radio.
std::vector<std::uint8_t> data_file_bytes();

// The same for host paths; false after reporting the problem.
bool load_exact_data_file(const std::string& path, const output_streams& streams);
bool save_exact_data_file(const std::string& path, const output_streams& streams);

} // namespace cli
