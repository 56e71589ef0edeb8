// vortan apply TEXT FILE.DAT
// The fields and bytes a text names stored into a data file through the
// screens' checks: all or nothing, saved atomically.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "cli/arguments.hpp"
#include "cli/data_file_io.hpp"
#include "cli/image_text_apply.hpp"
#include "cli/image_text_reader.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"

namespace cli {

// The text is read first, then the data file, and the text is applied to the loaded image in
// memory. Problems in the text do not end the run at once: the data file is still loaded, so a
// fault there is reported too. An empty problem list is the one path that reaches the save.
int run_apply(const argument_list& arguments, const output_streams& streams) {
    const auto parsed =
        parse_arguments(arguments, {}, 2, core::program_text::cli_usage_apply, streams);
    if (!parsed) return exit_status::usage_error;
    if (!begin_session(streams)) return exit_status::invalid_input;
    const std::string& text_path = parsed->operands[0];
    const std::string& data_path = parsed->operands[1];

    std::vector<unsigned char> bytes;
    int error = 0;
    text_form form;
    if (read_host_file(text_path, bytes, error, longest_text_form)) {
        form = read_image_text(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), text_path);
    } else if (error == 0) {
        form.problems.push_back(problem_at(text_path, 1, 1,
                                           format_text(core::program_text::text_form_too_large,
                                                       static_cast<int>(longest_text_form))));
    } else {
        report_problem(streams, core::program_text::cli_cannot_read, text_path.c_str(),
                       std::strerror(error));
        return exit_status::invalid_input;
    }
    if (!load_exact_data_file(data_path, streams)) return exit_status::invalid_input;
    std::vector<std::string> problems = form.problems;
    // A form with reading problems is not applied, so its messages are not mixed with follow-on
    // ones.
    if (problems.empty()) problems = apply_image_text(form, text_path);
    if (problems.empty())
        return save_exact_data_file(data_path, streams) ? exit_status::success
                                                        : exit_status::invalid_input;
    for (const std::string& p : problems) std::fprintf(streams.err, "%s\n", p.c_str());
    report_problem(streams, core::program_text::cli_nothing_written, data_path.c_str());
    return exit_status::invalid_input;
}

} // namespace cli
