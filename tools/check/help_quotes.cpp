/*
 * Gathers every text the program can show into one set, then walks the entries of each help file
 * and looks up what stands between double quotes in their text lines. Both sides pass through
 * collapse_spaces before they meet, so differences in spacing do not count, while case and
 * punctuation do. Titles are not searched for quotes; they only help to name the place in a
 * report.
 */
#include "help_quotes.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>

#include "core/text/program_texts.hpp"
#include "help_file_index.hpp"

namespace {

constexpr int help_file_count = 6;

// Trims the text and turns every run of spaces into one space.
std::string collapse_spaces(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Skipping a space while out is empty trims the front; at most one space can then remain
        // at the end, which the pop_back below removes.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::set<std::string> texts_the_program_shows(const std::vector<std::string>& messages) {
    std::set<std::string> shown;
    for (const std::string& message : messages) shown.insert(collapse_spaces(message));
    // Relies on the ids running from 0 without gaps, with count_ as the last enumerator.
    for (int id = 0; id < static_cast<int>(core::program_text::count_); ++id)
        shown.insert(collapse_spaces(core::program_text_of(static_cast<core::program_text>(id))));
    return shown;
}

bool read_file(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

std::vector<std::string> quoted_texts_in(const std::vector<std::string>& lines, bool& unpaired) {
    std::string joined;
    // Joining first lets a quote run over a line break: the lines 'press "Read' and 'radio" now'
    // yield the quote 'Read radio'.
    for (const std::string& line : lines) joined += line + ' ';
    std::vector<std::string> quotes;
    std::size_t open = std::string::npos;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        if (joined[i] != '"') continue;
        if (open == std::string::npos) {
            open = i;
        } else {
            quotes.push_back(collapse_spaces(joined.substr(open + 1, i - open - 1)));
            open = std::string::npos;
        }
    }
    // Marks pair up strictly in order, so one stray mark early in an entry shifts every later
    // pair. Such an entry can report wrong quotes as well as the open one.
    unpaired = open != std::string::npos;
    return quotes;
}

int check_help_quotes(const std::vector<std::string>& messages, const std::string& directory,
                      std::ostream& out) {
    const std::set<std::string> shown = texts_the_program_shows(messages);
    int problems = 0;
    for (int file = 1; file <= help_file_count; ++file) {
        const std::string name = "VORTAN_" + std::to_string(file) + ".HLP";
        std::vector<std::uint8_t> raw;
        if (!read_file(directory + "/" + name, raw)) continue; // reported by the file checks
        const std::string text = read_as_dos_text(raw);
        const std::vector<help_index_entry> index = build_help_index(text);
        for (std::size_t entry = 0; entry < index.size(); ++entry) {
            const std::string place =
                name + ": entry " + std::to_string(entry) + " \"" + index[entry].title + "\"";
            bool unpaired = false;
            // The call sets unpaired before the first pass of the loop, so it is valid afterwards
            // even if there were no quotes.
            for (const std::string& quote :
                 quoted_texts_in(entry_text_lines(text, index[entry]), unpaired)) {
                if (shown.count(quote) != 0) continue;
                out << place << ": quotes \"" << quote << "\", which no screen shows\n";
                ++problems;
            }
            if (unpaired) {
                out << place << ": a quote is left open\n";
                ++problems;
            }
        }
    }
    return problems;
}
