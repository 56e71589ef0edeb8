#include "checks.hpp"

int check_language_file(const std::string& path, std::ostream& out) {
    out << "language check not written yet: " << path << '\n';
    return 1;
}
