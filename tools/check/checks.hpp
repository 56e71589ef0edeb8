// The checks of vortan-check. Each prints one line per problem to out and
// returns the number of problems found (0 = the file passes).
#pragma once
#include <ostream>
#include <string>

int check_language_file(const std::string& path, std::ostream& out);
int check_help_files(const std::string& directory, std::ostream& out);
