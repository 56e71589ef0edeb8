/*
 * Ties each subcommand word to its usage text, help text and entry function in one constant table,
 * handed out whole or searched by name.
 */
#include "cli/subcommand_table.hpp"

#include <iterator>

namespace cli {
namespace {

using core::program_text;

// Names must stay distinct, since the search stops at the first match.
constexpr subcommand table[] = {
    {"new", program_text::cli_usage_new, program_text::cli_help_new, run_new},
    {"info", program_text::cli_usage_info, program_text::cli_help_info, run_info},
    {"export", program_text::cli_usage_export, program_text::cli_help_export, run_export},
    {"import", program_text::cli_usage_import, program_text::cli_help_import, run_import},
    {"dump", program_text::cli_usage_dump, program_text::cli_help_dump, run_dump},
    {"apply", program_text::cli_usage_apply, program_text::cli_help_apply, run_apply},
    {"diff", program_text::cli_usage_diff, program_text::cli_help_diff, run_diff},
};

} // namespace

std::span<const subcommand> subcommands() {
    // The span and the pointers from find_subcommand refer to static storage, so they stay valid
    // throughout the run.
    return table;
}

const subcommand* find_subcommand(std::string_view name) {
    for (const subcommand& s : table)
        if (name == s.name) return &s;
    return nullptr;
}

} // namespace cli
