// vortan export FILE.DAT [--format chirp|full] [-o OUT.csv]
// The channels of a data file as CSV: CHIRP's columns, or the full form of
// every channel field.
#include <cstring>

#include "cli/arguments.hpp"
#include "cli/chirp_format.hpp"
#include "cli/csv_writer.hpp"
#include "cli/full_format.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"
#include "platform/host_files.hpp"

namespace cli {
namespace {

using core::program_text;

// The flag marks an option that takes a value; -o and --output are two names for the same one.
constexpr command_option options[] = {{"--format", true}, {"-o", true}, {"--output", true}};

std::string export_text(bool full) {
    std::string text = csv_line(full ? full_header() : chirp_header());
    int location = 0;
    // Only the chosen branch is evaluated, so location advances just for CHIRP rows. It numbers
    // the listed channels 1, 2, 3 without gaps, whatever their addresses.
    for (const channel_address& a : existing_channels())
        text += csv_line(full ? full_row(a) : chirp_row(a, ++location));
    return text;
}

} // namespace

int run_export(const argument_list& arguments, const output_streams& streams) {
    const auto parsed =
        parse_arguments(arguments, options, 1, program_text::cli_usage_export, streams);
    if (!parsed) return exit_status::usage_error;
    // The format is checked before the session begins and the file is loaded, so a wrong name is
    // reported without reading any data.
    const std::string format = parsed->value_of("--format").value_or("chirp");
    if (format != "chirp" && format != "full") {
        report_problem(streams, program_text::cli_unknown_format, format.c_str());
        return usage_problem(streams, program_text::cli_usage_export);
    }
    if (!begin_session(streams) || !load_data_file(parsed->operands[0], streams))
        return exit_status::invalid_input;

    const std::string text = export_text(format == "full");
    // When both names are given, -o wins.
    const auto output = parsed->has("-o") ? parsed->value_of("-o") : parsed->value_of("--output");
    // A missing option and "-" both mean standard output.
    if (!output || *output == "-") {
        std::fwrite(text.data(), 1, text.size(), streams.out);
        return std::fflush(streams.out) == 0 ? exit_status::success : exit_status::invalid_input;
    }
    // A nonzero result is an error number for strerror. No backup path is passed, unlike in
    // save_exact_data_file.
    if (const int error = platform::write_host_file_atomic(*output, text.data(), text.size())) {
        report_problem(streams, program_text::cli_cannot_write, output->c_str(),
                       std::strerror(error));
        return exit_status::invalid_input;
    }
    return exit_status::success;
}

} // namespace cli
