/*
 * Writes channels as CSV rows and reads such rows back into channel plans. The columns after the
 * first three come from the current catalogue's labels, so the header depends on the layout of the
 * image loaded at that moment. On the way in, is_full_header recognises the format,
 * check_full_header reports columns that belong to the other layout, and read_full_row then
 * matches each cell to its field by the column's heading, so columns may stand in any order.
 */
#include "cli/full_format.hpp"

#include <cctype>

#include "cli/channel_entry.hpp"
#include "cli/problems.hpp"
#include "core/text/messages.hpp"
#include "edit/field_locks.hpp"
#include "model/channel_record.hpp"

namespace cli {
namespace {

using core::program_text;

constexpr const char* group_column = "Group";
constexpr const char* channel_column = "Channel";
constexpr const char* group_name_column = "Group name";

// Ignores case, and outer blanks in the first argument only: the second has to be the fixed
// heading or form label, which is compared at its full length.
bool same_name(const std::string& a, const std::string& b) {
    const std::string t = trimmed(a);
    if (t.size() != b.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(t[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string label_of(edit::catalogue which, int kind) {
    return core::message_text(edit::field_label_message(which, kind));
}

// The kind of the image's layout whose label heads the column, -1 if none.
int kind_of_label(edit::catalogue which, const std::string& text) {
    // Kinds are tried in rising order and the first matching label wins.
    for (int kind = 0; kind < edit::kind_count(which); ++kind)
        if (same_name(text, label_of(which, kind))) return kind;
    return -1;
}

edit::catalogue other_catalogue() {
    return edit::current_catalogue() == edit::catalogue::id_layout ? edit::catalogue::option_layout
                                                                   : edit::catalogue::id_layout;
}

const char* layout_name(edit::catalogue which) {
    return core::program_text_of(which == edit::catalogue::id_layout
                                     ? program_text::cli_layout_id
                                     : program_text::cli_layout_option);
}

// Gives an empty cell for a field the form does not have or that this channel's record locks, so
// the row keeps its column count and later cells stay under their headings.
std::string value_of(const channel_address& a, int kind) {
    const edit::catalogue which = edit::current_catalogue();
    const edit::channel_field field = edit::field_of_kind(which, kind);
    const std::uint16_t record = model::live_channel_record(a.group, a.channel);
    if (!field_in_form(field) || edit::field_locked(field, record)) return "";
    // The name bypasses the trimming below; read_full_row likewise keeps its leading blanks.
    if (field == edit::channel_field::channel_name) return channel_name_text(a);
    return trimmed(edit::format_channel_field(which, kind, a.group, a.channel, true).text);
}

// A channel or group number from 1 to 128.
std::optional<std::uint8_t> number_of(const std::string& text) {
    const std::string t = trimmed(text);
    // Three digits at most keep std::stoi within its range, and the digit test shuts out signs and
    // decimals. "128" becomes 127 and "007" becomes 6, while "0" and "129" give nullopt.
    if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(t);
    if (n < 1 || n > 128) return std::nullopt;
    return static_cast<std::uint8_t>(n - 1);
}

} // namespace

// The order here, three fixed columns and then the kinds from 0 up, has to match full_row, which
// writes its cells without looking at the headings.
std::vector<std::string> full_header() {
    std::vector<std::string> header{group_column, channel_column, group_name_column};
    const edit::catalogue which = edit::current_catalogue();
    for (int kind = 0; kind < edit::kind_count(which); ++kind)
        header.push_back(label_of(which, kind));
    return header;
}

std::vector<std::string> full_row(const channel_address& a) {
    // Addresses count from 0 and the file counts from 1: group 0, channel 4 is written as "1" and
    // "5".
    std::vector<std::string> row{std::to_string(a.group + 1), std::to_string(a.channel + 1),
                                 group_name_text(a.group)};
    for (int kind = 0; kind < edit::kind_count(edit::current_catalogue()); ++kind)
        row.push_back(value_of(a, kind));
    return row;
}

bool is_full_header(const csv_record& header) {
    bool group = false, channel = false;
    for (const csv_field& f : header.fields) {
        group = group || same_name(f.text, group_column);
        channel = channel || same_name(f.text, channel_column);
    }
    return group && channel;
}

std::vector<row_problem> check_full_header(const csv_record& header) {
    std::vector<row_problem> problems;
    for (const csv_field& f : header.fields) {
        // A label the current layout knows is accepted even if the other has it as well, and one
        // that neither knows is passed over. Only a label found solely in the other layout becomes
        // a problem.
        if (kind_of_label(edit::current_catalogue(), f.text) >= 0 ||
            kind_of_label(other_catalogue(), f.text) < 0)
            continue;
        problems.push_back(
            {f.column,
             format_text(program_text::cli_import_wrong_layout_column, trimmed(f.text).c_str(),
                         layout_name(other_catalogue()), layout_name(edit::current_catalogue()))});
    }
    return problems;
}

channel_plan read_full_row(const csv_record& header, const csv_record& row) {
    channel_plan plan;
    plan.line = row.line;
    std::optional<std::uint8_t> group, channel;
    // Stops at the shorter of the two records: a short row simply adds no values for its missing
    // cells, and cells beyond the header are ignored.
    for (std::size_t i = 0; i < header.fields.size() && i < row.fields.size(); ++i) {
        const std::string& name = header.fields[i].text;
        const csv_field& cell = row.fields[i];
        const bool is_group = same_name(name, group_column);
        if (is_group || same_name(name, channel_column)) {
            const auto number = number_of(cell.text);
            // A bad number is noted and reading goes on, so one pass collects the problems of both
            // number columns. The assignment below still happens, so with a repeated column the
            // last cell decides, even when it is bad.
            if (!number)
                plan.problems.push_back(
                    {cell.column, format_text(program_text::cli_import_bad_number,
                                              trimmed(name).c_str(), cell.text.c_str())});
            (is_group ? group : channel) = number;
            continue;
        }
        if (same_name(name, group_name_column)) {
            // Only blanks at the end go, since leading ones may belong to the name.
            std::string text = cell.text;
            while (!text.empty() && text.back() == ' ') text.pop_back();
            plan.group_name = text;
            plan.group_name_column = cell.column;
            continue;
        }
        const int kind = kind_of_label(edit::current_catalogue(), name);
        if (kind < 0) continue;
        const edit::channel_field field = edit::field_of_kind(edit::current_catalogue(), kind);
        // An empty cell is still recorded as an empty value, unlike a missing one. What it means
        // is left to whoever carries out the plan.
        std::string text =
            field == edit::channel_field::channel_name ? cell.text : trimmed(cell.text);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        plan.values.push_back({field, text, std::nullopt, cell.column});
    }
    // The place stays unset unless both numbers were read.
    if (group && channel) plan.place = channel_address{*group, *channel};
    return plan;
}

} // namespace cli
