// A channel as an import file describes it: where it goes and the values of
// its fields, in the text the screens take, each with the column it came
// from. Both CSV flavours read their rows into this form.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cli/channel_list.hpp"
#include "edit/field_catalogue.hpp"

namespace cli {

struct planned_value {
    edit::channel_field field;
    std::string text;          // typed fields; choice fields by their shown text
    std::optional<bool> state; // two-way fields by their bit instead of a text
    long column;
};

struct row_problem {
    long column;
    std::string text;
};

struct channel_plan {
    long line = 0;
    std::optional<channel_address> place; // the full flavour's own group and channel
    std::optional<std::string> group_name;
    long group_name_column = 0;
    std::vector<planned_value> values;
    std::vector<row_problem> problems; // found while reading the row
};

} // namespace cli
