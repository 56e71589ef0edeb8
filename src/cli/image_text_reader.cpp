/*
 * Cuts the text into lines and files each one as a field line, a byte line or a problem, skipping
 * blank lines, "#" comments and headings. One line_reader carries the position and the result
 * through the helpers, so a helper only has to name a column to report a fault. A faulty line is
 * dropped whole and reading goes on with the next, which lets one pass collect several problems.
 * Field names and values are only split and unquoted here, while byte lines are fully decoded and
 * checked against the size of their area.
 */
#include "cli/image_text_reader.hpp"

#include <cstdlib>

#include "cli/problems.hpp"
#include "cli/text_helpers.hpp"

namespace cli {

namespace {

using core::program_text;

// Refers to the caller's label and result instead of owning them, so it must not outlive the
// read_image_text call that made it.
struct line_reader {
    const std::string& file;
    text_form& form;
    int line = 0;
    std::string_view text; // the line without its end

    // Takes a 0-based byte position and reports it as a 1-based column. The result is false in
    // every case, so a helper can report and fail in one return statement; problems past the limit
    // are dropped.
    bool problem(std::size_t at, const std::string& what) {
        if (static_cast<int>(form.problems.size()) < most_reported_problems)
            form.problems.push_back(problem_at(file, line, static_cast<int>(at) + 1, what));
        return false;
    }
};

bool is_control(unsigned char c) {
    // The parameter is unsigned so that bytes from 0x80 up pass as text; as negative chars they
    // would compare below 0x20.
    return (c < 0x20 && c != '\t') || c == 0x7F;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t skip_spaces(std::string_view s, std::size_t at) {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
    return at;
}

// The value after "=" from position at: quoted or bare.
bool read_value(line_reader& r, std::size_t at, std::string& value) {
    const std::string_view s = r.text;
    // Only a quote as the first character makes a value quoted. A bare value loses its outer
    // blanks and keeps backslashes as they stand, so leading or trailing blanks that matter need
    // the quoted form.
    if (at >= s.size() || s[at] != '"') {
        value = std::string(trim_spaces(s.substr(at)));
        return true;
    }
    const std::size_t open = at++;
    value.clear();
    while (at < s.size() && s[at] != '"') {
        if (s[at] != '\\') {
            value += s[at++];
            continue;
        }
        // An escaped quote is consumed here together with its backslash, so it never reaches the
        // loop test that ends the value. A backslash as the last character fails both bounds
        // checks and is reported as a bad escape.
        if (at + 1 < s.size() && (s[at + 1] == '\\' || s[at + 1] == '"')) {
            value += s[at + 1];
            at += 2;
        } else if (at + 3 < s.size() && s[at + 1] == 'x' && hex_digit(s[at + 2]) >= 0 &&
                   hex_digit(s[at + 3]) >= 0) {
            // For \x41 this gives 4 * 16 + 1 = 65, the letter A.
            value += static_cast<char>(hex_digit(s[at + 2]) * 16 + hex_digit(s[at + 3]));
            at += 4;
        } else {
            return r.problem(at, format_text(program_text::text_form_bad_escape));
        }
    }
    // An unclosed quote is reported at the opening quote, since the end of the line would not show
    // where it began.
    if (at >= s.size()) return r.problem(open, format_text(program_text::text_form_open_quote));
    const std::size_t after = skip_spaces(s, at + 1);
    if (after < s.size()) return r.problem(after, format_text(program_text::text_form_after_quote));
    return true;
}

bool area_of(std::string_view word, byte_area& area) {
    for (byte_area a : {byte_area::image, byte_area::multi_group, byte_area::extension})
        if (same_ignoring_case(word, area_name(a))) {
            area = a;
            return true;
        }
    return false;
}

// "AREA 0xOFFSET" as the name of a byte line.
bool byte_line_name(std::string_view name, byte_area& area, std::size_t& offset) {
    // A name that fails any test here is no error yet: read_line then treats the line as a field
    // line. The area may already be set by then, but the offset is written only on success.
    const std::size_t space = name.find(' ');
    if (space == std::string_view::npos || !area_of(name.substr(0, space), area)) return false;
    const std::string_view number = trim_spaces(name.substr(space + 1));
    // "0x" and one to six digits, so the offset is at most 0xFFFFFF and the sum in read_line's
    // range check cannot wrap.
    if (number.size() < 3 || number.size() > 8 || number[0] != '0' ||
        (number[1] != 'x' && number[1] != 'X'))
        return false;
    std::size_t v = 0;
    for (char c : number.substr(2)) {
        if (hex_digit(c) < 0) return false;
        v = v * 16 + static_cast<std::size_t>(hex_digit(c));
    }
    offset = v;
    return true;
}

// "hh hh ..." or "hh * count".
bool read_bytes(std::string_view value, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::size_t at = 0;
    const std::size_t star = value.find('*');
    if (star != std::string_view::npos) {
        const std::string_view hex = trim_spaces(value.substr(0, star));
        const std::string_view count = trim_spaces(value.substr(star + 1));
        // Six digits cap the count at 999999, which bounds the allocation below and keeps strtoul
        // from overflowing. "FF * 16" gives sixteen bytes of 0xFF.
        if (hex.size() != 2 || hex_digit(hex[0]) < 0 || hex_digit(hex[1]) < 0 || count.empty() ||
            count.size() > 6 || count.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        const std::size_t n = std::strtoul(std::string(count).c_str(), nullptr, 10);
        if (n == 0) return false;
        bytes.assign(n, static_cast<std::uint8_t>(hex_digit(hex[0]) * 16 + hex_digit(hex[1])));
        return true;
    }
    while (true) {
        at = skip_spaces(value, at);
        if (at >= value.size()) break;
        // Each pair must be followed by a blank or the end of the value, so "A1 B2" is two bytes
        // and "A1B2" is refused rather than split by guess.
        if (at + 1 >= value.size() || hex_digit(value[at]) < 0 || hex_digit(value[at + 1]) < 0 ||
            (at + 2 < value.size() && value[at + 2] != ' ' && value[at + 2] != '\t'))
            return false;
        bytes.push_back(
            static_cast<std::uint8_t>(hex_digit(value[at]) * 16 + hex_digit(value[at + 1])));
        at += 2;
    }
    return !bytes.empty();
}

void read_line(line_reader& r) {
    const std::string_view s = r.text;
    if (s.size() > longest_text_line) {
        r.problem(0, format_text(program_text::text_form_line_too_long,
                                 static_cast<int>(longest_text_line)));
        return;
    }
    // This runs before comments are recognised, so a control character is refused even in a
    // comment line. Tabs pass.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (is_control(static_cast<unsigned char>(s[i]))) {
            r.problem(i, format_text(program_text::text_form_not_text));
            return;
        }
    const std::size_t start = skip_spaces(s, 0);
    if (start == s.size() || s[start] == '#') return;
    if (s[start] == '[' && trim_spaces(s).back() == ']') return; // a heading
    // The first "=" divides the line, so a value may contain more of them but a name cannot.
    const std::size_t equals = s.find('=');
    const std::string_view name =
        equals == std::string_view::npos ? std::string_view{} : trim_spaces(s.substr(0, equals));
    if (name.empty()) {
        r.problem(start, format_text(program_text::text_form_not_a_line));
        return;
    }
    const std::size_t value_at = skip_spaces(s, equals + 1);
    byte_text_line bytes_line;
    if (byte_line_name(name, bytes_line.area, bytes_line.offset)) {
        bytes_line.line = r.line;
        if (!read_bytes(s.substr(value_at), bytes_line.bytes)) {
            r.problem(value_at, format_text(program_text::text_form_bad_bytes));
            return;
        }
        // The apply step copies these bytes to the area without a range check of its own, so a run
        // that crosses the end must be stopped here. A run ending exactly at the end is accepted.
        if (bytes_line.offset + bytes_line.bytes.size() > area_size(bytes_line.area)) {
            r.problem(value_at, format_text(program_text::text_form_bytes_outside,
                                            area_name(bytes_line.area)));
            return;
        }
        r.form.bytes.push_back(std::move(bytes_line));
        return;
    }
    field_text_line field;
    field.line = r.line;
    field.name_column = static_cast<int>(start) + 1;
    field.value_column = static_cast<int>(value_at) + 1;
    field.name = std::string(name);
    if (read_value(r, value_at, field.value)) r.form.fields.push_back(std::move(field));
}

} // namespace

std::string problem_at(const std::string& file_label, int line, int column,
                       const std::string& what) {
    return file_label + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}

text_form read_image_text(std::string_view text, const std::string& file_label) {
    text_form form;
    if (text.size() > longest_text_form) {
        form.problems.push_back(problem_at(
            file_label, 1, 1,
            format_text(program_text::text_form_too_large, static_cast<int>(longest_text_form))));
        return form;
    }
    line_reader r{file_label, form, 0, {}};
    std::size_t at = 0;
    while (at < text.size() && static_cast<int>(form.problems.size()) < most_reported_problems) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        r.text = text.substr(at, end - at);
        // Drops the carriage return of a CRLF line end, which read_line would otherwise refuse as
        // a control character.
        if (!r.text.empty() && r.text.back() == '\r') r.text.remove_suffix(1);
        ++r.line;
        read_line(r);
        // Without a final newline, end is the text size and this steps past it, ending the loop. A
        // final newline adds no empty extra line.
        at = end + 1;
    }
    // The closing note comes on top of the limit, so a full list holds 21 entries. It also appears
    // when the last allowed problem fell on the last line.
    if (static_cast<int>(form.problems.size()) >= most_reported_problems)
        form.problems.push_back(problem_at(
            file_label, r.line, 1,
            format_text(program_text::text_form_too_many_errors, most_reported_problems)));
    return form;
}

} // namespace cli
