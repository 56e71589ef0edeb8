// vortan-check language FILE | help DIRECTORY
#include <iostream>
#include <string>

#include "checks.hpp"

// Exit status 2 means no check ran, because of a wrong argument count or an unknown check name.
// Once a check has run, the status is 0 for no problems and 1 for one or more.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vortan-check language FILE | help DIRECTORY\n";
        return 2;
    }
    const std::string what = argv[1];
    int problems = 0;
    if (what == "language") {
        problems = check_language_file(argv[2], std::cout);
    } else if (what == "help") {
        problems = check_help_files(argv[2], std::cout);
    } else {
        std::cerr << "unknown check: " << what << '\n';
        return 2;
    }
    std::cout << (problems == 0 ? "ok" : std::to_string(problems) + " problem(s)") << '\n';
    return problems == 0 ? 0 : 1;
}
