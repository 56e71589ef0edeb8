// vortan-check help DIRECTORY: the six help files hold a titled, non-empty
// entry for every topic the program can ask for, in the shape the help viewer
// can show.
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "checks.hpp"
#include "help_file_index.hpp"
#include "help_quotes.hpp"
#include "help_titles.hpp"
#include "help_topics.hpp"

namespace {

constexpr int help_file_count = 6;
constexpr std::size_t box_line_width = 70;       // text cells of the topic box
constexpr std::size_t full_page_line_width = 76; // text cells of a full page

std::string help_file_name(int file) {
    return "VORTAN_" + std::to_string(file) + ".HLP";
}

// Reports problems of one file, each line prefixed with the file name.
class problem_report {
  public:
    problem_report(std::ostream& out, std::string file_name)
        : out_(out), file_name_(std::move(file_name)) {}
    void add(const std::string& text) {
        out_ << file_name_ << ": " << text << '\n';
        ++count_;
    }
    int count() const { return count_; }

  private:
    std::ostream& out_;
    std::string file_name_;
    int count_ = 0;
};

bool read_raw_file(const std::string& path, std::vector<std::uint8_t>& raw) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Byte-level shape: a DOS text file of printable ASCII with CR LF line ends,
// optionally ended by one Ctrl-Z.
void check_bytes(const std::vector<std::uint8_t>& raw, problem_report& report) {
    if (raw.size() >= help_text_capacity) {
        report.add("file has " + std::to_string(raw.size()) +
                   " bytes; the viewer reads only the first 64000");
    }
    std::size_t end = raw.size();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == 0x1A) {
            if (i + 1 != raw.size()) report.add("Ctrl-Z before the end hides the rest of the file");
            end = i;
            break;
        }
    }
    std::map<std::string, int> kinds;
    for (std::size_t i = 0; i < end; ++i) {
        const std::uint8_t byte = raw[i];
        const bool crlf_cr = byte == '\r' && i + 1 < end && raw[i + 1] == '\n';
        const bool crlf_lf = byte == '\n' && i > 0 && raw[i - 1] == '\r';
        if (byte == '\r' && !crlf_cr) ++kinds["carriage return without line feed"];
        if (byte == '\n' && !crlf_lf) ++kinds["line feed without carriage return"];
        if (byte != 0 && byte != '\r' && byte != '\n' && (byte < 0x20 || byte > 0x7E)) {
            ++kinds["character outside printable ASCII"];
        }
    }
    for (const auto& [kind, count] : kinds) {
        report.add(std::to_string(count) + " x " + kind);
    }
    if (end > 0 && raw[end - 1] != '\n') report.add("last line is not ended by CR LF");
}

std::string topic_label(int file, std::size_t entry) {
    const int base = std::array<int, help_file_count>{0, 2, 50, 100, 180, 300}[file - 1];
    return "topic " + std::to_string(base + static_cast<int>(entry)) + " (entry " +
           std::to_string(entry) + ")";
}

bool is_blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// Shape of every entry present: widths and line counts the viewer can show.
void check_entry_shapes(int file, const std::string& text,
                        const std::vector<help_index_entry>& index, problem_report& report) {
    for (std::size_t entry = 0; entry < index.size(); ++entry) {
        const help_index_entry& item = index[entry];
        const std::string label = topic_label(file, entry);
        const bool full_page = file == 1 && entry < 2;
        const std::size_t width = full_page ? full_page_line_width : box_line_width;
        if (item.full_title.size() > help_title_capacity) {
            report.add(label + ": title has " + std::to_string(item.full_title.size()) +
                       " characters, more than 40");
        }
        const std::vector<std::string> lines = entry_text_lines(text, item);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (lines[n].size() > width) {
                report.add(label + ": line " + std::to_string(n + 1) + " has " +
                           std::to_string(lines[n].size()) + " characters, more than " +
                           std::to_string(width));
            }
        }
        if (!full_page && lines.size() > static_cast<std::size_t>(help_box_line_limit)) {
            report.add(label + ": more than 200 lines; the topic box shows only 200");
        }
        if (!full_page && entry < 2 && lines.size() > help_page_text_lines) {
            // The viewer counts entries 0 and 1 of every file as full pages, so
            // a longer text would let the topic box scroll past its end.
            report.add(label + ": more than 20 lines in the first two entries of a file");
        }
    }
}

// Every reachable topic of this file has its entry, a title and some text.
void check_reachable_topics(int file, const std::string& text,
                            const std::vector<help_index_entry>& index, problem_report& report) {
    for (const reachable_help_topic& reachable : reachable_help_topics()) {
        const help_topic_place place = place_of_help_topic(reachable.topic);
        if (place.file != file) continue;
        const std::size_t entry = static_cast<std::size_t>(place.entry);
        const std::string label = topic_label(file, entry) + ", " + reachable.reached_from;
        if (entry >= index.size()) {
            report.add(label + ": no such entry");
            continue;
        }
        if (is_blank(index[entry].title)) report.add(label + ": empty title");
        bool has_text = false;
        for (const std::string& line : entry_text_lines(text, index[entry])) {
            has_text = has_text || !is_blank(line);
        }
        if (!has_text || index[entry].line_count == 0) report.add(label + ": no text");
    }
}

int check_help_file(const std::string& directory, int file, std::ostream& out) {
    problem_report report(out, help_file_name(file));
    std::vector<std::uint8_t> raw;
    if (!read_raw_file(directory + "/" + help_file_name(file), raw)) {
        report.add("missing or unreadable");
        return report.count();
    }
    if (raw.empty()) {
        report.add("empty");
        return report.count();
    }
    check_bytes(raw, report);
    const std::string text = read_as_dos_text(raw);
    std::size_t zero_bytes = 0;
    for (char byte : text) zero_bytes += byte == '\0' ? 1 : 0;
    if (zero_bytes > help_entry_capacity) {
        report.add(std::to_string(zero_bytes) + " entries; the viewer reads only the first 150");
    }
    const std::vector<help_index_entry> index = build_help_index(text);
    check_entry_shapes(file, text, index, report);
    check_reachable_topics(file, text, index, report);
    return report.count();
}

} // namespace

int check_help_files(const std::string& directory, std::ostream& out) {
    int problems = 0;
    for (int file = 1; file <= help_file_count; ++file) {
        problems += check_help_file(directory, file, out);
    }
    // The language file ships beside the help files; where it is, the titles
    // must name what its labels show and every quote must be a screen's text.
    std::vector<std::uint8_t> language;
    if (read_raw_file(directory + "/VORTAN.LNG", language)) {
        const std::vector<std::string> messages =
            language_texts(std::string(language.begin(), language.end()));
        problems += check_help_titles(messages, help_titles_in(directory), out);
        problems += check_help_quotes(messages, directory, out);
    }
    return problems;
}
