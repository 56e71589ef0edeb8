// The program's own CSV flavour: the channel's group and channel numbers,
// its group's name, then one column per field of the channel form, headed by
// the form's labels and holding the values as the form shows them, so that
// an export imports again without loss.
#pragma once
#include <string>
#include <vector>

#include "cli/channel_list.hpp"
#include "cli/channel_plan.hpp"
#include "cli/csv_reader.hpp"

namespace cli {

std::vector<std::string> full_header();
std::vector<std::string> full_row(const channel_address& address);

bool is_full_header(const csv_record& header);
// Problems of the header itself (a column of the other channel layout).
std::vector<row_problem> check_full_header(const csv_record& header);
channel_plan read_full_row(const csv_record& header, const csv_record& row);

} // namespace cli
