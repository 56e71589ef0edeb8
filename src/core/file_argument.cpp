/*
 * Chooses a data file from the command line and opens it through a drive letter mapped to its
 * directory. find_file_argument only picks the path; open_file_argument then maps the drive, lends
 * it as the data directory and reads the file by its bare name.
 */
#include "core/file_argument.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "cli/dispatch.hpp"
#include "core/settings_file.hpp"
#include "core/text/program_texts.hpp"
#include "files/file_names.hpp"
#include "files/image_file.hpp"
#include "platform/dos.hpp"
#include "state/program_state.hpp"

namespace core {
namespace {

constexpr const char* switch_names[] = {"memmap", "step", "scr"};

bool is_switch(const char* word) {
    for (const char* name : switch_names)
        if (strcasecmp(word, name) == 0) return true;
    return false;
}

bool is_regular_file(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

std::string base_name_of(const std::string& path) {
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

// The first letter from D on that names no drive yet.
char free_drive_letter() {
    for (char letter = 'D'; letter <= 'Z'; ++letter)
        if (!platform::drive_root(letter)) return letter;
    return '\0';
}

} // namespace

std::string find_file_argument(int argc, const char* const* argv, std::FILE* problems) {
    std::string found;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        // Switch words are skipped at any position, even when a file has that name.
        if (!word || is_switch(word) || cli::is_subcommand_word(word)) continue;
        if (!is_regular_file(word)) {
            if (problems)
                std::fprintf(problems, program_text_of(program_text::argument_ignored), word);
            continue;
        }
        if (!files::is_plain_dos_name(base_name_of(word).c_str())) {
            if (problems)
                std::fprintf(problems, program_text_of(program_text::argument_not_dos_name), word);
            continue;
        }
        // The first suitable file wins; later words are still checked, so their problems are
        // reported too.
        if (found.empty()) found = word;
    }
    return found;
}

void open_file_argument(const std::string& path) {
    const char letter = free_drive_letter();
    const std::size_t slash = path.rfind('/');
    // The slash is kept so that /A.DAT gives the directory / and not an empty string.
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    char* folder = ::realpath(directory.c_str(), nullptr);
    // With no free letter or no resolvable directory, nothing is mapped or read. free accepts the
    // null pointer a failed realpath returns.
    if (!letter || !folder) {
        std::free(folder);
        return;
    }
    // The mapping must exist before the directory on that letter is lent and the file read.
    platform::map_drive(letter, folder);
    std::free(folder);
    const char run_data_dir[] = {letter, ':', '\\', '\0'};
    lend_data_dir(run_data_dir);
    files::read_image_file(base_name_of(path).c_str(), false);
}

} // namespace core
