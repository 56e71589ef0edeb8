// vortan import PLAN.csv FILE.DAT [--group N] [--replace] [--skip-invalid]
// Channels from a CSV file (CHIRP's columns or the full flavour) into a data
// file, each value entered as typed input; the file is saved only when every
// row was good (or, with --skip-invalid, with the good ones).
#include <algorithm>
#include <cstring>

#include "cli/arguments.hpp"
#include "cli/plan_import.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"

namespace cli {
namespace {

using core::program_text;

// The flag tells whether the option takes a value: --group is followed by a number, the other two
// stand alone.
constexpr command_option options[] = {
    {"--group", true}, {"--replace", false}, {"--skip-invalid", false}};
constexpr std::size_t plan_file_limit = 4u << 20; // far above 128 rows of any flavour
constexpr std::size_t shown_problem_limit = 100;

struct import_settings {
    std::string plan_path, data_path;
    placement where;
    bool skip_invalid = false;
};

// Prints at most the first 100 problems, each with its place in the plan, then one line with the
// number left out. For 130 problems that line says 30.
void report_problems(const import_settings& s, const std::vector<located_problem>& problems,
                     const output_streams& streams) {
    const std::size_t shown = std::min(problems.size(), shown_problem_limit);
    for (std::size_t i = 0; i < shown; ++i)
        report_problem_at(streams, {s.plan_path, problems[i].line, problems[i].column},
                          problems[i].text);
    if (problems.size() > shown)
        report_problem(streams, program_text::cli_import_more_problems,
                       static_cast<int>(problems.size() - shown));
}

// Shared ending of the paths that stop before saving: it tells the user the data file is untouched
// and supplies the exit status.
int nothing_written(const import_settings& s, const output_streams& streams) {
    report_problem(streams, program_text::cli_import_nothing_written, s.data_path.c_str());
    return exit_status::invalid_input;
}

int import_file(const import_settings& s, const output_streams& streams) {
    std::vector<unsigned char> bytes;
    int error = 0;
    if (!read_host_file(s.plan_path, bytes, error, plan_file_limit)) {
        // A failed read with no system error means the plan exceeded the limit; strerror would
        // have nothing useful to say there. The shift turns the limit into megabytes, 4 here.
        if (error != 0)
            report_problem(streams, program_text::cli_cannot_read, s.plan_path.c_str(),
                           std::strerror(error));
        else
            report_problem_at(streams, {s.plan_path},
                              format_text(program_text::cli_import_file_too_large,
                                          static_cast<int>(plan_file_limit >> 20)));
        return nothing_written(s, streams);
    }
    const import_outcome outcome =
        import_plan({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, s.where);
    report_problems(s, outcome.problems, streams);
    // An unreadable plan is never saved. --skip-invalid only forgives problems in a plan that
    // could be read as a whole.
    const bool usable = outcome.readable && (outcome.problems.empty() || s.skip_invalid);
    if (!usable) return nothing_written(s, streams);
    if (!save_data_file(s.data_path, streams)) return exit_status::invalid_input;
    std::fprintf(
        streams.out, "%s\n",
        format_text(program_text::cli_import_done, outcome.entered, s.data_path.c_str()).c_str());
    // With --skip-invalid the file has been saved by now, yet the status still reports invalid
    // input if any problem was found, so a script can tell a partial import from a full one.
    return outcome.problems.empty() ? exit_status::success : exit_status::invalid_input;
}

} // namespace

int run_import(const argument_list& arguments, const output_streams& streams) {
    const auto parsed =
        parse_arguments(arguments, options, 2, program_text::cli_usage_import, streams);
    if (!parsed) return exit_status::usage_error;
    import_settings settings{parsed->operands[0],
                             parsed->operands[1],
                             {std::nullopt, parsed->has("--replace")},
                             parsed->has("--skip-invalid")};
    if (const auto group = parsed->value_of("--group")) {
        // Three digits at most keep stoi from overflowing. Anything that is not a plain number
        // becomes 0 and falls to the same range check as a real 0.
        const bool digits = !group->empty() && group->size() <= 3 &&
                            group->find_first_not_of("0123456789") == std::string::npos;
        const int n = digits ? std::stoi(*group) : 0;
        if (n < 1 || n > 128) {
            report_problem(streams, program_text::cli_import_bad_group_option, group->c_str());
            return usage_problem(streams, program_text::cli_usage_import);
        }
        // Groups are typed from 1 and held from 0, so "--group 12" stores 11. Without the option
        // the group stays unset.
        settings.where.group = static_cast<std::uint8_t>(n - 1);
    }
    // The data file is loaded before the plan is imported, because the rows go into the data in
    // memory and the save writes that back. A bad option has already returned by now, before the
    // file is opened.
    if (!begin_session(streams) || !load_data_file(settings.data_path, streams))
        return exit_status::invalid_input;
    return import_file(settings, streams);
}

} // namespace cli
