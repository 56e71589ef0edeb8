/*
 * Moves whole data files between bytes, host paths and the global program state. Loading resets
 * that state and runs the program's reader, then puts back the raw bytes that the reader may have
 * changed; saving builds the bytes from the state. The path forms wrap the byte forms with file
 * access and reporting. A load replaces whatever an earlier one left in model::radio.
 */
#include "cli/data_file_io.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "cli/problems.hpp"
#include "cli/session.hpp"
#include "files/data_file_format.hpp"
#include "files/image_file.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/host_files.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"

namespace cli {

std::string load_data_file_image(const std::vector<std::uint8_t>& bytes, const std::string& label) {
    // The resets come before the checks, so a failed load also discards the earlier state.
    model::radio.reset();
    core::program.reset();
    edit::edit_positions.reset();
    if (bytes.size() != files::data_file_size ||
        files::load_data_file_bytes(bytes.data(), bytes.size(), "TEXT.DAT") != 0)
        return label + ": " + core::program_text_of(core::program_text::cli_not_a_data_file);
    // A file of another kind keeps the reader's converted result, which its raw bytes must not
    // overwrite.
    if (files::check_data_file_header(bytes.data()) == files::data_file_kind::own) {
        std::copy_n(bytes.begin() + files::data_image_offset, model::image_size,
                    model::radio.image.begin());
        model::radio.multi_group_option = bytes[files::data_multi_group_offset];
        std::copy_n(bytes.begin() + files::data_extension_offset,
                    model::radio.extension_block.size(), model::radio.extension_block.begin());
        // Runs after the copies so that the flags follow the final image.
        model::recompute_model_flags();
    }
    editor_feedback.clear();
    return {};
}

std::vector<std::uint8_t> data_file_bytes() {
    auto bytes = std::make_unique<std::array<std::uint8_t, files::data_file_size>>();
    files::build_data_file(*bytes);
    return {bytes->begin(), bytes->end()};
}

bool load_exact_data_file(const std::string& path, const output_streams& streams) {
    std::vector<unsigned char> bytes;
    // A false return with error 0 is not a read error here; the size check in load_data_file_image
    // judges the bytes.
    int error = 0;
    // One byte more than a data file holds, so that a longer file is seen.
    if (!read_host_file(path, bytes, error, files::data_file_size + 1) && error != 0) {
        report_problem(streams, core::program_text::cli_cannot_read, path.c_str(),
                       std::strerror(error));
        return false;
    }
    const std::string problem = load_data_file_image(bytes, path);
    if (problem.empty()) return true;
    // The text already starts with the path, which was given as the label.
    std::fprintf(streams.err, "%s\n", problem.c_str());
    return false;
}

bool save_exact_data_file(const std::string& path, const output_streams& streams) {
    const std::vector<std::uint8_t> bytes = data_file_bytes();
    const int error =
        platform::write_host_file_atomic(path, bytes.data(), bytes.size(), backup_path_of(path));
    if (error == 0) return true;
    report_problem(streams, core::program_text::cli_cannot_write, path.c_str(),
                   std::strerror(error));
    return false;
}

} // namespace cli
