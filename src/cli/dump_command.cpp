// vortan dump FILE.DAT [-o OUT.txt]
// The text form of the whole image, to standard output or a file.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/arguments.hpp"
#include "cli/data_file_io.hpp"
#include "cli/image_text_writer.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"

namespace cli {
namespace {

constexpr command_option options[] = {{"-o", true}};

// An empty path means standard_output, which is flushed but left open for its owner. A file opened
// here is closed here, even after a short write.
bool write_text(const std::string& path, const std::string& text, std::FILE* standard_output) {
    // Binary mode keeps line feeds as they are on Windows.
    std::FILE* out = path.empty() ? standard_output : std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Buffered bytes may fail to reach the file only at this point, so the result of the flush or
    // close counts as well as that of fwrite.
    const bool closed = path.empty() ? std::fflush(out) == 0 : std::fclose(out) == 0;
    return written && closed;
}

} // namespace

int run_dump(const argument_list& arguments, const output_streams& streams) {
    const auto parsed =
        parse_arguments(arguments, options, 1, core::program_text::cli_usage_dump, streams);
    if (!parsed) return exit_status::usage_error;
    if (!begin_session(streams)) return exit_status::invalid_input;
    const std::string& input = parsed->operands[0];
    // Loading comes before the output is opened, so an input that fails to load leaves an existing
    // output file untouched.
    if (!load_exact_data_file(input, streams)) return exit_status::invalid_input;
    const std::string output = parsed->value_of("-o").value_or("");
    if (!write_text(output, write_image_text(input), streams.out)) {
        report_problem(streams, core::program_text::cli_cannot_write, output.c_str(),
                       std::strerror(errno));
        return exit_status::invalid_input;
    }
    return exit_status::success;
}

} // namespace cli
