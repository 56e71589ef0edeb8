// vortan diff A.DAT B.DAT [--bytes]
// The fields in which two data files differ, as lines of their text forms,
// or their differing bytes; exit status 1 when they differ.
#include <cstdio>
#include <cstring>

#include "cli/arguments.hpp"
#include "cli/data_file_io.hpp"
#include "cli/image_diff.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"
#include "files/data_file_format.hpp"

namespace cli {
namespace {

constexpr command_option options[] = {{"--bytes", false}};

// False only when an error number is set; a false return from read_host_file with error 0 still
// counts as read.
bool read_file(const std::string& path, std::vector<std::uint8_t>& bytes,
               const output_streams& streams) {
    int error = 0;
    if (read_host_file(path, bytes, error, files::data_file_size + 1) || error == 0) return true;
    report_problem(streams, core::program_text::cli_cannot_read, path.c_str(),
                   std::strerror(error));
    return false;
}

} // namespace

// A file that cannot be read or loaded gives usage_error, because invalid_input is the status for
// files that differ.
int run_diff(const argument_list& arguments, const output_streams& streams) {
    const auto parsed =
        parse_arguments(arguments, options, 2, core::program_text::cli_usage_diff, streams);
    if (!parsed) return exit_status::usage_error;
    if (!begin_session(streams)) return exit_status::invalid_input;
    const std::string& a_path = parsed->operands[0];
    const std::string& b_path = parsed->operands[1];
    std::string difference;
    if (parsed->has("--bytes")) {
        // This path skips the loader, so the bytes are compared without a check of size or header
        // here.
        std::vector<std::uint8_t> a, b;
        if (!read_file(a_path, a, streams) || !read_file(b_path, b, streams))
            return exit_status::usage_error;
        difference = diff_file_bytes(a, b);
    } else {
        if (!load_exact_data_file(a_path, streams)) return exit_status::usage_error;
        // Both loads fill the same model::radio, so the first image must be captured before the
        // second load resets it; otherwise the second file would be compared with itself.
        const image_snapshot a = snapshot_image();
        if (!load_exact_data_file(b_path, streams)) return exit_status::usage_error;
        difference = diff_fields(a, snapshot_image());
    }
    std::fputs(difference.c_str(), streams.out);
    // The text itself decides the status: empty means that no difference was found.
    return difference.empty() ? exit_status::success : exit_status::invalid_input;
}

} // namespace cli
