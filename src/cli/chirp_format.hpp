// CHIRP's CSV format: its header, one row per channel of the image, and the
// reading of its rows (by header names) into channel plans.
#pragma once
#include <string>
#include <vector>

#include "cli/channel_list.hpp"
#include "cli/channel_plan.hpp"
#include "cli/csv_reader.hpp"

namespace cli {

const std::vector<std::string>& chirp_header();
// The row of a channel; location counts from 1 over the whole list.
std::vector<std::string> chirp_row(const channel_address& address, int location);

// Whether a header names CHIRP's columns (it has Frequency).
bool is_chirp_header(const csv_record& header);
// Power given in watts ("50W", "1.0W"): the highest wattage among the rows
// of a document (0 when no row gives watts). A row at that wattage is High,
// one below it Low.
double highest_chirp_watts(const csv_document& document);
// The plan of a row under the header; problems of the row are in the plan.
channel_plan read_chirp_row(const csv_record& header, const csv_record& row,
                            double highest_watts = 0);

} // namespace cli
