// The command line of a subcommand: vortan SUBCOMMAND ..., vortan help
// [SUBCOMMAND], and the summary that --help shows. Nothing here touches
// the terminal.
#pragma once
#include <cstdio>

#include "cli/subcommand_table.hpp"

namespace cli {

// "help" or the name of a subcommand.
bool is_subcommand_word(const char* word);

// Runs argv[1] as a subcommand with the arguments after it; the exit status.
int run_subcommand_line(int argc, const char* const* argv, const output_streams& streams);

// One line per subcommand: its usage line.
void write_subcommand_summary(std::FILE* out);

} // namespace cli
