// vortan-sibling: stands in for the sibling programs KELDA.EXE, MOSSEL.EXE
// and TRUVO.EXE. Installed under one of those names beside VORTAN's data, it
// is started by VORTAN in its place with the state file VORTAN.TMP in the
// current directory. It shows what it was asked to do, can change the state
// file, and starts VORTAN again through VORTAN_SHELL, which resumes there.
//
//   vortan-sibling [--return] [--set NAME=VALUE]... [--report FILE]
//     --return       go back to VORTAN at once instead of waiting for Enter
//     --set          change a field of the state file (see --help for names;
//                    image:HEX=VALUE changes one byte of the radio image)
//     --report FILE  append one line with the fields received
#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "state_fields.hpp"

namespace {

constexpr const char* state_file_name = "VORTAN.TMP";
constexpr const char* shell_variable = "VORTAN_SHELL";

struct options {
    bool return_at_once = false;
    std::vector<std::string> settings;
    std::string report_path;
};

void print_usage() {
    std::cout << "usage: vortan-sibling [--return] [--set NAME=VALUE]... [--report FILE]\n"
                 "fields:";
    for (std::size_t i = 0; i < sibling::state_field_count; ++i)
        std::cout << ' ' << sibling::state_fields[i].name;
    std::cout << " image:HEX\n";
}

bool parse_options(int argc, char** argv, options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--return") {
            out.return_at_once = true;
        } else if (arg == "--set" && i + 1 < argc) {
            out.settings.emplace_back(argv[++i]);
        } else if (arg == "--report" && i + 1 < argc) {
            out.report_path = argv[++i];
        } else {
            print_usage();
            return false;
        }
    }
    return true;
}

// The state file's name as it is spelt in the current directory.
std::string find_state_file() {
    std::string found = state_file_name;
    DIR* dir = ::opendir(".");
    if (dir == nullptr) return found;
    while (const dirent* entry = ::readdir(dir))
        if (::strcasecmp(entry->d_name, state_file_name) == 0) found = entry->d_name;
    ::closedir(dir);
    return found;
}

// The whole state file, or empty when it is missing or shorter than its layout.
sibling::state_bytes read_state(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    sibling::state_bytes bytes(sibling::state_file_size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {};
    return bytes;
}

// Written beside the old one and renamed over it, so VORTAN never finds half a file.
bool write_state(const std::string& path, const sibling::state_bytes& bytes) {
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string own_name(const char* argv0) {
    const char* slash = std::strrchr(argv0, '/');
    std::string name = slash ? slash + 1 : argv0;
    for (char& ch : name)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return name;
}

std::string field(const sibling::state_bytes& state, const char* name) {
    return sibling::field_value(state, *sibling::find_field(name));
}

void show_state(const std::string& program, const sibling::state_bytes& state) {
    std::cout << program << " (VORTAN sibling stand-in)\n"
              << "Function code : " << field(state, "function-code")
              << "\nModel         : " << sibling::model_text(state)
              << "\nData file     : " << sibling::data_file_name(state)
              << "\nNo radio is read or written by this stand-in.\n";
}

void report(const std::string& path, const sibling::state_bytes& state) {
    std::ofstream out(path, std::ios::app);
    out << "function=" << field(state, "function-code")
        << " main_mode=" << field(state, "main-mode")
        << " column=" << field(state, "current-column") << " line=" << field(state, "cursor-line")
        << " channel=" << field(state, "current-channel")
        << " group=" << field(state, "current-group") << " menu=" << field(state, "current-menu")
        << " file=" << sibling::data_file_name(state) << " text=" << field(state, "two-line-text")
        << '\n';
}

// Starts VORTAN again; returns only when that was not possible.
void start_vortan() {
    const char* shell = std::getenv(shell_variable);
    if (shell == nullptr || shell[0] != '/' || ::access(shell, X_OK) != 0) {
        std::cerr << "VORTAN_SHELL does not name the VORTAN program; start VORTAN yourself.\n";
        return;
    }
    char* const argv[] = {const_cast<char*>(shell), nullptr};
    ::execv(shell, argv);
    std::perror("vortan-sibling: cannot start VORTAN");
}

} // namespace

int main(int argc, char** argv) {
    options opts;
    if (!parse_options(argc, argv, opts)) return 2;
    const std::string program = own_name(argv[0]);
    const std::string path = find_state_file();
    sibling::state_bytes state = read_state(path);
    if (state.empty()) {
        std::cout << program << ": " << state_file_name << " is missing or incomplete.\n";
    } else {
        show_state(program, state);
        bool changed = false;
        for (const std::string& setting : opts.settings) {
            const std::string problem = sibling::apply_setting(state, setting);
            if (!problem.empty())
                std::cerr << "vortan-sibling: " << problem << '\n';
            else
                changed = true;
        }
        if (changed && !write_state(path, state))
            std::cerr << "vortan-sibling: cannot write " << path << '\n';
        if (!opts.report_path.empty()) report(opts.report_path, state);
    }
    if (!opts.return_at_once) {
        std::cout << "Press Enter to return to VORTAN." << std::flush;
        std::string line;
        std::getline(std::cin, line);
    }
    start_vortan();
    return 1;
}
