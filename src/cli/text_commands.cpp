/*
 * Runs the three subcommands that turn a data file into text, put edited text back, and compare
 * two data files. Each one checks its arguments first, then calls prepare, and only then touches
 * files. load_data_file, save_data_file and snapshot_image pass no image between them: they work
 * on one shared loaded image, so the order of loading, snapshot and saving matters. Every failure
 * leaves through usage or problem, which print to standard error and supply the exit status.
 */
#include "cli/text_commands.hpp"

#include <cstdio>
#include <string_view>

#include "cli/data_file_io.hpp"
#include "cli/image_diff.hpp"
#include "cli/image_text_apply.hpp"
#include "cli/image_text_reader.hpp"
#include "cli/image_text_writer.hpp"
#include "cli/report_capture.hpp"
#include "cli/text_helpers.hpp"
#include "files/data_file_format.hpp"

namespace cli {

namespace {

using core::program_text;

constexpr int done = 0, invalid_input = 1, usage_error = 2;

int usage(program_text line) {
    std::fprintf(stderr, "usage: %s\n", core::program_text_of(line));
    return usage_error;
}

int problem(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return invalid_input;
}

// Reports are captured before the language texts are loaded, so that the capture is already in
// place during that load.
bool prepare() {
    capture_reports();
    return load_language_texts();
}

// An empty path selects standard output. Returns false when opening, writing or closing fails.
bool write_text(const std::string& path, const std::string& text) {
    std::FILE* out = path.empty() ? stdout : std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Buffered data may fail only when it is flushed, so this result counts as well as fwrite's.
    // Standard output is flushed but left open. The close is evaluated on its own line so that a
    // short write still closes the file.
    const bool closed = path.empty() ? std::fflush(out) == 0 : std::fclose(out) == 0;
    return written && closed;
}

} // namespace

int run_dump(const std::vector<std::string>& arguments) {
    std::string input, output;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A final "-o" without a value fails this test, then the next one because of its dash, and
        // ends as a usage error. With "-o" given twice the last value wins, while a second input
        // file is refused.
        if (arguments[i] == "-o" && i + 1 < arguments.size())
            output = arguments[++i];
        else if (input.empty() && !arguments[i].empty() && arguments[i][0] != '-')
            input = arguments[i];
        else
            return usage(program_text::cli_usage_dump);
    }
    if (input.empty()) return usage(program_text::cli_usage_dump);
    if (!prepare()) return problem(text_of(program_text::cli_cannot_read, "VORTAN.LNG"));
    // Loading comes before write_text, whose fopen would truncate an existing output file even if
    // the input turned out to be unreadable.
    if (std::string bad = load_data_file(input); !bad.empty()) return problem(bad);
    if (!write_text(output, write_image_text(input)))
        return problem(output + ": " + text_of(program_text::cli_cannot_write, output.c_str()));
    return done;
}

int run_apply(const std::vector<std::string>& arguments) {
    // The size test must come first because the others index the vector. A leading dash is refused
    // in both places; a file named -a.txt can still be given as ./-a.txt.
    if (arguments.size() != 2 || arguments[0].empty() || arguments[1].empty() ||
        arguments[0][0] == '-' || arguments[1][0] == '-')
        return usage(program_text::cli_usage_apply);
    const std::string& text_path = arguments[0];
    const std::string& data_path = arguments[1];
    if (!prepare()) return problem(text_of(program_text::cli_cannot_read, "VORTAN.LNG"));
    std::vector<std::uint8_t> bytes;
    if (!read_host_file(text_path, bytes, longest_text_form))
        return problem(text_path + ": " + text_of(program_text::cli_cannot_read, text_path.c_str()));
    // This is a view into bytes, which must stay alive and unchanged while the text is read.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    text_form form = read_image_text(text, text_path);
    if (std::string bad = load_data_file(data_path); !bad.empty()) return problem(bad);
    // Problems found while reading the text are held back until the data file has loaded, so a
    // load failure is reported instead of them.
    std::vector<std::string> problems = form.problems;
    // The text is applied only if it was read without problems, and the file is saved only if
    // applying added none. Otherwise the changes stay in memory and the data file is left as it
    // was.
    if (problems.empty()) problems = apply_image_text(form, text_path);
    if (problems.empty()) {
        if (std::string bad = save_data_file(data_path); !bad.empty()) return problem(bad);
        return done;
    }
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return problem(data_path + ": " + text_of(program_text::cli_nothing_written));
}

int run_diff(const std::vector<std::string>& arguments) {
    std::vector<std::string> files_named;
    bool raw_bytes = false;
    for (const std::string& a : arguments) {
        if (a == "--bytes")
            raw_bytes = true;
        else if (!a.empty() && a[0] != '-')
            files_named.push_back(a);
        else
            return usage(program_text::cli_usage_diff);
    }
    if (files_named.size() != 2) return usage(program_text::cli_usage_diff);
    if (!prepare()) return problem(text_of(program_text::cli_cannot_read, "VORTAN.LNG"));
    std::string difference;
    if (raw_bytes) {
        // The raw comparison bypasses load_data_file and works on the bytes as read from the host
        // files.
        std::vector<std::uint8_t> a, b;
        for (int i = 0; i < 2; ++i)
            if (!read_host_file(files_named[i], i == 0 ? a : b, files::data_file_size))
                return problem(files_named[i] + ": " +
                               text_of(program_text::cli_cannot_read, files_named[i].c_str()));
        difference = diff_file_bytes(a, b);
    } else {
        if (std::string bad = load_data_file(files_named[0]); !bad.empty()) return problem(bad);
        // The first image must be copied out here, before the second load replaces the shared one.
        const image_snapshot a = snapshot_image();
        if (std::string bad = load_data_file(files_named[1]); !bad.empty()) return problem(bad);
        difference = diff_fields(a, snapshot_image());
    }
    std::fputs(difference.c_str(), stdout);
    // A difference and an unreadable file both give status 1; the difference goes to standard
    // output, the problem to standard error.
    return difference.empty() ? done : invalid_input;
}

} // namespace cli
