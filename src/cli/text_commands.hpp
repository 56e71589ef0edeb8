// The subcommands of the text form: dump, apply and diff. Each takes the
// arguments after its name and returns the exit status: 0 done (diff: the
// files are equal), 1 invalid input (diff: they differ), 2 a usage error.
#pragma once
#include <string>
#include <vector>

namespace cli {

int run_dump(const std::vector<std::string>& arguments);
int run_apply(const std::vector<std::string>& arguments);
int run_diff(const std::vector<std::string>& arguments);

} // namespace cli
