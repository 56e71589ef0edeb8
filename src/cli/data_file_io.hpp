// Data files of the command line: read from a host path into model::radio
// through the program's own reader, written back whole and atomically.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// The whole file, at most `longest` bytes; false when it cannot be read (a
// larger file reads as its first longest + 1 bytes).
bool read_host_file(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t longest);

// Loads the data file into model::radio. The image, the multi-group option
// and the extension block are taken exactly as the file holds them (an own
// file; a second-tag file is converted as on the screens). "" on success,
// else the problem line.
std::string load_data_file(const std::string& path);
// The same for a file's bytes already read; label names it in the problem line.
std::string load_data_file_image(const std::vector<std::uint8_t>& bytes, const std::string& label);
// The data file's bytes of the image in model::radio.
std::vector<std::uint8_t> data_file_bytes();

// The file's bytes from model::radio, written atomically (a temporary beside
// it renamed over it). "" on success, else the problem line.
std::string save_data_file(const std::string& path);

// The language file's texts, which give the fields their names and values.
bool load_language_texts();

} // namespace cli
