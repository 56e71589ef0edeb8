// A data file named on the command line (vortan PATH/FILE.DAT): found among
// the arguments before the terminal is taken, opened once the program has
// started, its folder lent to the run as the data folder.
#pragma once
#include <cstdio>
#include <string>

namespace core {

// The first argument that is an existing regular file ("" when none). With
// `problems`, says there about every argument that is neither a switch, a
// subcommand nor an existing file, and about a file whose name is not a DOS
// name of up to 8.3 characters (which the program cannot keep as its data
// file name); such arguments are ignored.
std::string find_file_argument(int argc, const char* const* argv, std::FILE* problems);

// Maps a free drive letter to the file's folder, makes it the data folder
// for this run (the settings file keeps the one it had) and loads the file
// as File/Open does, with its boxes when the file is not a data file.
void open_file_argument(const std::string& path);

} // namespace core
