#include "checks.hpp"

int check_help_files(const std::string& directory, std::ostream& out) {
    out << "help check not written yet: " << directory << '\n';
    return 1;
}
