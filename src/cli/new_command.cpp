// vortan new FILE.DAT --model NAME [--destination CODE] [--band N]
//            [--signalling 5tone|dtmf] [--force]
// The default image of the model, as File/New gives it after the model was
// chosen in the Model menu.
#include <sys/stat.h>

#include "cli/arguments.hpp"
#include "cli/model_choice.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"
#include "files/file_operations.hpp"
#include "model/default_image.hpp"
#include "model/model_table.hpp"

namespace cli {
namespace {

using core::program_text;

// The flag beside each name says whether a value follows it. Only --force stands alone, so it is
// asked for with has and the others with value_of.
constexpr command_option options[] = {
    {"--model", true},      {"--destination", true}, {"--band", true},
    {"--signalling", true}, {"--force", false},
};

// Anything stat can reach counts, a folder as well as a file. A failing stat counts as absent,
// whatever the reason for the failure.
bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

struct model_options {
    std::uint8_t row, band, signalling;
};

// Checks model, then band, then signalling, and stops at the first problem after reporting it; the
// caller adds the usage line. The band is looked up within the model's row, so the row must be
// known first.
std::optional<model_options> read_model_options(const parsed_arguments& parsed,
                                                const output_streams& streams) {
    const auto name = parsed.value_of("--model");
    if (!name) {
        report_problem(streams, program_text::cli_option_missing, "--model");
        return std::nullopt;
    }
    // A missing --destination goes in as empty text, and a missing --band below does the same, so
    // the lookups decide what an omitted choice means.
    const auto row = model_row_of(*name, parsed.value_of("--destination").value_or(""));
    if (!row) {
        report_problem(streams, program_text::cli_unknown_model, name->c_str());
        return std::nullopt;
    }
    const std::string band_text = parsed.value_of("--band").value_or("");
    const auto band = band_choice_of(*row, band_text);
    if (!band) {
        report_problem(streams, program_text::cli_unknown_band, band_text.c_str(), name->c_str());
        return std::nullopt;
    }
    // Without --signalling the dialog's first offer: the type of the image at a start.
    std::uint8_t signalling = model::signalling_type();
    if (const auto text = parsed.value_of("--signalling")) {
        const auto choice = signalling_choice_of(*text);
        if (!choice) {
            report_problem(streams, program_text::cli_unknown_signalling, text->c_str());
            return std::nullopt;
        }
        signalling = *choice;
    }
    return model_options{*row, *band, signalling};
}

} // namespace

int run_new(const argument_list& arguments, const output_streams& streams) {
    const auto parsed =
        parse_arguments(arguments, options, 1, program_text::cli_usage_new, streams);
    if (!parsed) return exit_status::usage_error;
    if (!begin_session(streams)) return exit_status::invalid_input;
    // Must come before the options are read, because an omitted --signalling takes its type from
    // this image.
    model::build_default_image(true); // the image of a first start
    const auto chosen = read_model_options(*parsed, streams);
    if (!chosen) return usage_problem(streams, program_text::cli_usage_new);

    const std::string& path = parsed->operands[0];
    // Tested before the new image is made and saved, so a refusal leaves the existing file as it
    // was. With --force the path is not looked at.
    if (!parsed->has("--force") && exists(path)) {
        report_problem(streams, program_text::cli_file_exists, path.c_str());
        return exit_status::invalid_input;
    }
    // The choice has to be in place first, since start_new_image takes no arguments and works from
    // the chosen model.
    choose_model(chosen->row, chosen->band, chosen->signalling);
    files::start_new_image();
    return save_data_file(path, streams) ? exit_status::success : exit_status::invalid_input;
}

} // namespace cli
