// The options and operands of a subcommand: "--name VALUE", "--name=VALUE"
// and flags in any order among the operands; "--" ends the options.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/subcommand_table.hpp"

namespace cli {

struct command_option {
    const char* name; // "--model", "-o"
    bool takes_value;
};

struct parsed_arguments {
    std::vector<std::string> operands;
    std::vector<std::pair<std::string, std::string>> options; // name, value ("" for a flag)

    bool has(const char* name) const;
    // The value of the last occurrence, nullopt when absent.
    std::optional<std::string> value_of(const char* name) const;
};

// nullopt after reporting the problem and the usage line (an unknown option,
// a missing value, a wrong number of operands).
std::optional<parsed_arguments> parse_arguments(const argument_list& arguments,
                                                std::span<const command_option> options,
                                                std::size_t operand_count, core::program_text usage,
                                                const output_streams& streams);

} // namespace cli
