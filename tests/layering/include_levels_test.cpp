// The layering of src/: every #include "..." line of a source file names a
// header of its own folder or of a folder on a lower level. An include that
// goes up or sideways, or a file in a folder missing from the table (a new
// sub-folder too), fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "folder_levels.hpp"

namespace {

using layering::folder_level;
using layering::folder_levels;

namespace fs = std::filesystem;

// The row of the folder that holds a file (a path below src/).
std::optional<folder_level> folder_of(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().generic_string();
    for (const folder_level& f : folder_levels)
        if (f.folder == folder) return f;
    return std::nullopt;
}

std::vector<std::string> quoted_includes(const fs::path& file) {
    static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> includes;
    std::ifstream in(file);
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, match, include_line)) includes.push_back(match[1]);
    return includes;
}

// One line per include that breaks the layering.
std::vector<std::string> layering_faults(const fs::path& src) {
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
        const std::string path = entry.path().lexically_relative(src).generic_string();
        const auto from = folder_of(path);
        if (!from) {
            faults.push_back(path + ": its folder has no level in the table");
            continue;
        }
        for (const std::string& header : quoted_includes(entry.path())) {
            const auto to = folder_of(header);
            if (!to) {
                faults.push_back(path + ": includes \"" + header + "\" of no known folder");
            } else if (to->folder != from->folder && to->level >= from->level) {
                faults.push_back(path + " (" + std::string(from->folder) + ", level " +
                                 std::to_string(from->level) + ") includes \"" + header + "\" (" +
                                 std::string(to->folder) + ", level " + std::to_string(to->level) +
                                 ")");
            }
        }
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

TEST(include_levels, no_include_goes_up_or_sideways) {
    const fs::path src = fs::path(VORTAN_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src));
    std::string report;
    for (const std::string& fault : layering_faults(src)) report += fault + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

} // namespace
