// How subcommands report problems on standard error: one line each, the
// place first (FILE, FILE:LINE or FILE:LINE:COLUMN) when there is one.
#pragma once
#include <string>

#include "cli/subcommand_table.hpp"

namespace cli {

// A place in an input file; line and column count from 1, 0 = not known.
struct text_place {
    std::string file;
    long line = 0;
    long column = 0;
};

// "vortan: " and the text formatted from the table entry.
void report_problem(const output_streams& streams, core::program_text format, ...);
// "FILE:LINE:COLUMN: " and the text.
void report_problem_at(const output_streams& streams, const text_place& place,
                       const std::string& text);
// "vortan: usage: " and the usage line; returns the usage-error status.
int usage_problem(const output_streams& streams, core::program_text usage);

// The text formatted from a table entry.
std::string format_text(core::program_text format, ...);

} // namespace cli
