// doc/architecture.md matches the tree: its level table gives every folder
// the level the include test enforces, and every source file it names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "folder_levels.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path top = VORTAN_SOURCE_DIR;

std::string architecture_text() {
    std::ifstream in(top / "doc/architecture.md");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows "| level | `folder/`, `folder/` | ... |" of the level table.
std::map<std::string, int> documented_levels(const std::string& text) {
    static const std::regex row(R"(^\| (\d+) \| ([^|]+) \|)");
    static const std::regex folder("`([a-z/]+)/`");
    std::map<std::string, int> levels;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, row)) continue;
        const int level = std::stoi(match[1]);
        const std::string folders = match[2];
        for (std::sregex_iterator it(folders.begin(), folders.end(), folder), end; it != end; ++it)
            levels[(*it)[1]] = level;
    }
    return levels;
}

TEST(architecture_doc, gives_every_folder_its_level) {
    const std::map<std::string, int> documented = documented_levels(architecture_text());
    EXPECT_EQ(documented.size(), std::size(layering::folder_levels));
    for (const layering::folder_level& f : layering::folder_levels) {
        const auto found = documented.find(std::string(f.folder));
        ASSERT_NE(found, documented.end()) << f.folder << " is not in the level table";
        EXPECT_EQ(found->second, f.level) << f.folder;
    }
}

// A file name in backquotes is below src/ or the top of the tree; a bare name
// belongs to the folder of the folder or path before it on the same line.
TEST(architecture_doc, names_only_files_that_exist) {
    static const std::regex named("`([a-z_/.-]*[a-z_]+\\.(?:cpp|hpp)|[a-z_/]+/)[`:]");
    std::istringstream lines(architecture_text());
    for (std::string line; std::getline(lines, line);) {
        std::string folder;
        for (std::sregex_iterator it(line.begin(), line.end(), named), end; it != end; ++it) {
            std::string path = (*it)[1];
            if (path.back() == '/') {
                folder = path;
                continue;
            }
            if (path.find('/') == std::string::npos)
                path = folder + path;
            else
                folder = path.substr(0, path.rfind('/') + 1);
            EXPECT_TRUE(fs::is_regular_file(top / "src" / path) || fs::is_regular_file(top / path))
                << path;
        }
    }
}

} // namespace
