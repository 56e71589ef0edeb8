// Entering the rows of a CSV plan into the image in memory: the header
// decides the flavour (CHIRP's columns or the full form), each row finds its
// group and channel, and is entered as typed input; a row with a problem
// leaves nothing behind.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct placement {
    std::optional<std::uint8_t> group; // --group, 0-based; else group 0 or the rows' own
    bool replace = false;              // empty the groups the rows go to first
};

struct located_problem {
    long line, column;
    std::string text;
};

struct import_outcome {
    int entered = 0;
    bool readable = true; // false: broken text or header, nothing may be saved
    std::vector<located_problem> problems;
};

import_outcome import_plan(std::string_view csv_text, const placement& where);

} // namespace cli
