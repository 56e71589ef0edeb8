// The subcommands of the program (vortan SUBCOMMAND ...): name, usage line,
// help text and the function that runs each. Adding a subcommand is one row
// in subcommand_table.cpp.
#pragma once
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/program_texts.hpp"

namespace cli {

// Exit statuses of every subcommand.
namespace exit_status {
constexpr int success = 0;
constexpr int invalid_input = 1; // each problem named on standard error
constexpr int usage_error = 2;
} // namespace exit_status

// Where a subcommand writes: its result (unless it names a file) and its problems.
struct output_streams {
    std::FILE* out;
    std::FILE* err;
};

// The arguments after the subcommand's name.
using argument_list = std::vector<std::string>;

struct subcommand {
    const char* name;
    core::program_text usage; // "vortan new FILE.DAT --model NAME ..."
    core::program_text help;  // what it does, its options
    int (*run)(const argument_list& arguments, const output_streams& streams);
};

std::span<const subcommand> subcommands();
// nullptr when no subcommand has that name (compared exactly: lower case).
const subcommand* find_subcommand(std::string_view name);

// The entry functions (one file each).
int run_new(const argument_list& arguments, const output_streams& streams);
int run_info(const argument_list& arguments, const output_streams& streams);
int run_export(const argument_list& arguments, const output_streams& streams);
int run_import(const argument_list& arguments, const output_streams& streams);
int run_dump(const argument_list& arguments, const output_streams& streams);
int run_apply(const argument_list& arguments, const output_streams& streams);
int run_diff(const argument_list& arguments, const output_streams& streams);

} // namespace cli
