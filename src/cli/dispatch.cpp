/*
 * Routes a command line to a subcommand of the table or to the built-in help. The word in argv[1]
 * is checked first; then help is answered, for the help word or for a help option among the
 * arguments, and only after that does the subcommand run with what follows its name.
 */
#include "cli/dispatch.hpp"

#include <string_view>

#include "cli/problems.hpp"

namespace cli {
namespace {

constexpr std::string_view help_word = "help";

void write_help_of(const subcommand& s, std::FILE* out) {
    // Nothing is added after the help text, so it must bring its own line end.
    std::fprintf(out, "%s\n\n%s", core::program_text_of(s.usage), core::program_text_of(s.help));
}

int run_help(const argument_list& arguments, const output_streams& streams) {
    if (arguments.empty()) {
        std::fprintf(streams.out, "%s\n",
                     core::program_text_of(core::program_text::cli_help_usage));
        write_subcommand_summary(streams.out);
        return exit_status::success;
    }
    if (arguments.size() > 1) return usage_problem(streams, core::program_text::cli_help_usage);
    const subcommand* s = find_subcommand(arguments[0]);
    if (!s) {
        report_problem(streams, core::program_text::cli_unknown_subcommand, arguments[0].c_str());
        return exit_status::usage_error;
    }
    write_help_of(*s, streams.out);
    return exit_status::success;
}

// The option counts in any place, even where a value would stand: dump A.DAT -o -h shows the help.
bool asks_for_help(const argument_list& arguments) {
    for (const std::string& a : arguments)
        if (a == "--help" || a == "-h") return true;
    return false;
}

} // namespace

bool is_subcommand_word(const char* word) {
    return word && (help_word == word || find_subcommand(word) != nullptr);
}

int run_subcommand_line(int argc, const char* const* argv, const output_streams& streams) {
    if (argc < 2 || !is_subcommand_word(argv[1])) return exit_status::usage_error;
    const argument_list arguments(argv + 2, argv + argc);
    if (help_word == argv[1]) return run_help(arguments, streams);
    // The lookup cannot give null: is_subcommand_word accepted the word and the help word has
    // already returned.
    const subcommand& s = *find_subcommand(argv[1]);
    if (asks_for_help(arguments)) {
        write_help_of(s, streams.out);
        return exit_status::success;
    }
    return s.run(arguments, streams);
}

void write_subcommand_summary(std::FILE* out) {
    for (const subcommand& s : subcommands())
        std::fprintf(out, "  %s\n", core::program_text_of(s.usage));
}

} // namespace cli
