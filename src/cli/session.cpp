/*
 * Sets up the shared state a subcommand works on and moves data files between host paths and the
 * image in memory. begin_session has to run first: it resets the program, editor and radio state,
 * turns the model's feedback into a record and loads the texts. After that load_data_file fills
 * the image and save_data_file writes it out, each reporting its own failure and returning false.
 */
#include "cli/session.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/problems.hpp"
#include "core/text/messages.hpp"
#include "files/data_file_format.hpp"
#include "files/file_names.hpp"
#include "files/image_file.hpp"
#include "model/default_image.hpp"
#include "model/feedback.hpp"
#include "model/radio.hpp"
#include "platform/dos.hpp"
#include "platform/host_files.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"

namespace cli {
namespace {

constexpr std::size_t language_file_limit = 1 << 20;
constexpr std::size_t longest_data_file = 1 << 20; // a longer file is no padded data file

// Replaces the whole hook set before filling it, so nothing from an earlier session stays
// installed. Boxes and beeps go into editor_feedback, where a caller can look after a store.
void install_recording_feedback() {
    model::feedback = model::feedback_hooks{};
    model::feedback.error_message = [](int message) {
        editor_feedback.messages.push_back(message);
    };
    // Critical errors, and the message lists below, are dropped without a record.
    model::feedback.critical_error = [](int) {};
    model::feedback.beep = [](int count) { editor_feedback.beeps += count; };
    // The second tag's question is the only one a load asks: take the file.
    model::feedback.ask_yes_no = [](int, int, int, int) { return 1; };
    model::feedback.message_list = [](int, const int*, int, int) {};
    model::feedback.message_list_at = [](int, int, int, const int*, int, int) {};
}

// The steps share one error number, and each runs only while it is still 0, so the first failure
// is the one reported.
bool load_language(const output_streams& streams) {
    const std::string path = platform::shipped_data_directory() + "/" + core::language_file_name;
    std::vector<unsigned char> bytes;
    int error = 0;
    // The message buffer outlives a session, so a second begin_session in the same process reuses
    // it.
    if (!core::message_table.buffer && core::allocate_messages() != 0) error = ENOMEM;
    // A false return with error still 0 means the file is over the limit. The last test, evaluated
    // after the call, turns that case into EFBIG so that there is a reason to print.
    if (error == 0 && !read_host_file(path, bytes, error, language_file_limit) && error == 0)
        error = EFBIG;
    if (error == 0 && core::load_messages_from_bytes(bytes.data(), bytes.size()) != 0)
        error = EINVAL;
    if (error == 0) return true;
    report_problem(streams, core::program_text::cli_cannot_read, path.c_str(),
                   std::strerror(error));
    return false;
}

} // namespace

// Ends in one of three ways: true, false with errno_out set, or false with errno_out 0 for a file
// over the limit. In the last case bytes keeps the blocks read so far, which load_data_file makes
// use of.
bool read_host_file(const std::string& path, std::vector<unsigned char>& bytes, int& errno_out,
                    std::size_t limit) {
    errno_out = 0;
    bytes.clear();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        errno_out = errno;
        return false;
    }
    unsigned char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        // Tested before the block is added, so bytes never grows past the limit. With a limit of
        // 1048576, sixteen full blocks of 65536 fit and one further byte ends the read.
        if (bytes.size() + got > limit) {
            std::fclose(in);
            return false; // errno_out 0: longer than the limit
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
    const bool failed = std::ferror(in) != 0;
    // Read before fclose, which may change errno. EIO fills in when errno is 0, because 0 would
    // mean a file over the limit.
    if (failed) errno_out = errno ? errno : EIO;
    std::fclose(in);
    return !failed;
}

bool begin_session(const output_streams& streams) {
    core::program.reset();
    edit::edit_positions.reset();
    ui::keyboard.reset();
    ui::hotkeys.reset();
    files::image_files.reset();
    files::load_hooks = files::image_file_hooks{};
    model::radio.reset();
    editor_feedback.clear();
    install_recording_feedback();
    return load_language(streams);
}

bool load_data_file(const std::string& path, const output_streams& streams) {
    std::vector<unsigned char> bytes;
    int error = 0;
    // A longer file (padded by a transfer tool) is read from its first
    // 33215 bytes, as the program reads it.
    if (!read_host_file(path, bytes, error, longest_data_file) && error != 0) {
        report_problem(streams, core::program_text::cli_cannot_read, path.c_str(),
                       std::strerror(error));
        return false;
    }
    editor_feedback.clear();
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is the name.
    const std::string base = path.substr(path.rfind('/') + 1);
    // The length test must come first: the loader is told data_file_size bytes whatever was read,
    // and a shorter file would be read past its end.
    if (bytes.size() < files::data_file_size ||
        files::load_data_file_bytes(bytes.data(), files::data_file_size, base.c_str()) !=
            files::file_result::done) {
        report_problem_at(streams, {path},
                          core::program_text_of(core::program_text::cli_not_a_data_file));
        return false;
    }
    // Drops what the load itself reported, so the record starts empty for the edits that follow.
    editor_feedback.clear();
    return true;
}

bool save_data_file(const std::string& path, const output_streams& streams) {
    // Stamped before the file bytes are built, so that they carry the new field.
    files::stamp_identification_field();
    auto bytes = std::make_unique<std::array<std::uint8_t, files::data_file_size>>();
    files::build_data_file(*bytes);
    const int error =
        platform::write_host_file_atomic(path, bytes->data(), bytes->size(), backup_path_of(path));
    if (error == 0) return true;
    report_problem(streams, core::program_text::cli_cannot_write, path.c_str(),
                   std::strerror(error));
    return false;
}

std::string backup_path_of(const std::string& path) {
    const std::size_t name_at = path.rfind('/') + 1; // 0 without a folder
    const std::size_t dot = path.rfind('.');
    // A dot in a folder name or at the start of the file name begins no extension: "v1.2/fleet"
    // and ".fleet" get the backup extension added at the end.
    const bool has_extension = dot != std::string::npos && dot > name_at;
    const std::size_t stem_end = has_extension ? dot : path.size();
    // fleet.dat keeps fleet.bak, FLEET.DAT keeps FLEET.BAK.
    const bool lower_case =
        has_extension && std::none_of(path.begin() + static_cast<long>(dot), path.end(),
                                      [](unsigned char c) { return std::isupper(c) != 0; });
    // A name without an extension takes the extension from files. One without capitals in it, such
    // as ".001", counts as lower case and becomes ".bak".
    const std::string backup =
        path.substr(0, stem_end) + (lower_case ? ".bak" : files::backup_extension);
    return backup == path ? std::string() : backup; // a .BAK saved over keeps none
}

} // namespace cli
