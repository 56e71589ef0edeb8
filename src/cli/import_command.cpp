// vortan import PLAN.csv FILE.DAT [--group N] [--replace] [--skip-invalid]
// Channels from a CSV file (CHIRP's columns or the full flavour) into a data
// file, each value entered as typed input; the file is saved only when every
// row was good (or, with --skip-invalid, with the good ones).
#include <algorithm>
#include <cstring>

#include "cli/arguments.hpp"
#include "cli/channel_capacity.hpp"
#include "cli/channel_entry.hpp"
#include "cli/chirp_format.hpp"
#include "cli/csv_reader.hpp"
#include "cli/full_format.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"
#include "edit/channel_record.hpp"
#include "edit/group_record.hpp"
#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"

namespace cli {
namespace {

using core::program_text;

constexpr option_spec options[] = {
    {"--group", true}, {"--replace", false}, {"--skip-invalid", false}};
constexpr std::size_t plan_file_limit = 4u << 20; // far above 128 rows of any flavour
constexpr std::size_t shown_problem_limit = 100;

struct import_settings {
    std::string plan_path, data_path;
    std::optional<std::uint8_t> group; // --group, 0-based
    bool replace = false, skip_invalid = false;
};

struct located_problem {
    long line;
    row_problem problem;
};

class importer {
  public:
    importer(const import_settings& settings, const output_streams& streams)
        : settings_(settings), streams_(streams) {}

    int run() {
        std::vector<unsigned char> bytes;
        int error = 0;
        if (!read_host_file(settings_.plan_path, bytes, error, plan_file_limit)) {
            if (error != 0)
                report_problem(streams_, program_text::cli_cannot_read, settings_.plan_path.c_str(),
                               std::strerror(error));
            else
                report_problem_at(streams_, {settings_.plan_path},
                                  format_text(program_text::cli_import_file_too_large,
                                              static_cast<int>(plan_file_limit >> 20)));
            return nothing_written();
        }
        const csv_document document =
            read_csv({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        if (document.problem) {
            report_problem_at(
                streams_, {settings_.plan_path, document.problem->line, document.problem->column},
                document.problem->text);
            return nothing_written();
        }
        if (!read_plans(document)) {
            report_problems();
            return nothing_written();
        }
        if (settings_.replace) empty_target_groups();
        int entered = 0;
        for (const channel_plan& plan : plans_) entered += enter(plan) ? 1 : 0;
        return finish(entered);
    }

  private:
    const import_settings& settings_;
    const output_streams& streams_;
    std::vector<channel_plan> plans_;
    std::vector<located_problem> problems_;

    void add_problem(long line, long column, std::string text) {
        problems_.push_back({line, {column, std::move(text)}});
    }

    bool read_plans(const csv_document& document) {
        if (document.records.empty() ||
            (!is_chirp_header(document.records[0]) && !is_full_header(document.records[0]))) {
            add_problem(document.records.empty() ? 1 : document.records[0].line, 1,
                        core::program_text_of(program_text::cli_import_no_header));
            return false;
        }
        const csv_record& header = document.records[0];
        const bool full = is_full_header(header);
        if (full)
            for (const row_problem& p : check_full_header(header))
                add_problem(header.line, p.column, p.text);
        if (!problems_.empty()) return false;
        for (std::size_t i = 1; i < document.records.size(); ++i)
            plans_.push_back(full ? read_full_row(header, document.records[i])
                                  : read_chirp_row(header, document.records[i]));
        return true;
    }

    std::uint8_t target_group(const channel_plan& plan) const {
        if (settings_.group || !plan.place) return settings_.group.value_or(0);
        return plan.place->group;
    }

    void empty_target_groups() {
        std::vector<std::uint8_t> groups;
        for (const channel_plan& plan : plans_) groups.push_back(target_group(plan));
        if (plans_.empty()) groups.push_back(settings_.group.value_or(0));
        for (const channel_address& a : existing_channels())
            if (std::find(groups.begin(), groups.end(), a.group) != groups.end())
                model::delete_channel(a.group, a.channel);
    }

    // The channel after the group's highest one, nullopt when none is left.
    static std::optional<std::uint8_t> next_channel_of(std::uint8_t group) {
        int highest = -1;
        for (const channel_address& a : existing_channels())
            if (a.group == group) highest = std::max(highest, static_cast<int>(a.channel));
        if (highest >= last_channel_of(group)) return std::nullopt;
        return static_cast<std::uint8_t>(highest + 1);
    }

    std::optional<channel_address> place_of(const channel_plan& plan,
                                            std::vector<row_problem>& problems) const {
        const std::uint8_t group = target_group(plan);
        if (group > last_group()) {
            problems.push_back({1, format_text(program_text::cli_import_group_out_of_range,
                                               group + 1, last_group() + 1)});
            return std::nullopt;
        }
        if (settings_.group || !plan.place) {
            const auto channel = next_channel_of(group);
            if (!channel) {
                problems.push_back({1, format_text(program_text::cli_import_group_full, group + 1,
                                                   last_channel_of(group) + 1)});
                return std::nullopt;
            }
            return channel_address{group, *channel};
        }
        const channel_address at = *plan.place;
        if (at.channel > last_channel_of(group)) {
            problems.push_back(
                {1, format_text(program_text::cli_import_channel_out_of_range, at.channel + 1,
                                group + 1, last_channel_of(group) + 1)});
            return std::nullopt;
        }
        if (model::channel_exists(at.group, at.channel, true)) {
            problems.push_back({1, format_text(program_text::cli_import_channel_exists,
                                               at.channel + 1, group + 1)});
            return std::nullopt;
        }
        return at;
    }

    // The group name as the group line takes it: over the first characters
    // of the stored name, blanks after the typed ones.
    void enter_group_name(const channel_plan& plan, std::uint8_t group,
                          std::vector<row_problem>& problems) {
        if (!plan.group_name || *plan.group_name == group_name_text(group)) return;
        const std::size_t width = edit::group_name_width();
        const std::string& text = *plan.group_name;
        const auto refused = std::find_if(text.begin(), text.end(), [](char c) {
            return !(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' ||
                     std::strchr("@#$%()*+-/=\\_", c));
        });
        if (refused != text.end() || text.size() > width) {
            problems.push_back(
                {plan.group_name_column, format_text(program_text::cli_import_bad_group_name,
                                                     text.c_str(), static_cast<int>(width))});
            return;
        }
        std::uint8_t name[model::name_length];
        edit::read_group_name(group, name);
        for (std::size_t i = 0; i < width; ++i)
            name[i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
        for (std::uint8_t& c : name)
            if (c == 0) c = ' ';
        model::normalise_blank_name(name, model::name_length);
        edit::write_group_name(group, name);
    }

    bool enter(const channel_plan& plan) {
        std::vector<row_problem> problems = plan.problems;
        const model::radio_state before = model::radio;
        if (problems.empty()) {
            if (const auto at = place_of(plan, problems)) {
                if (enter_channel(*at, plan, problems)) enter_group_name(plan, at->group, problems);
            }
        }
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const bool repeated =
                std::any_of(problems.begin(), problems.begin() + i, [&](const row_problem& q) {
                    return q.column == problems[i].column && q.text == problems[i].text;
                });
            if (!repeated) problems_.push_back({plan.line, problems[i]});
        }
        if (problems.empty()) return true;
        model::radio = before; // a row the radio cannot hold leaves nothing behind
        return false;
    }

    void report_problems() const {
        const std::size_t shown = std::min(problems_.size(), shown_problem_limit);
        for (std::size_t i = 0; i < shown; ++i)
            report_problem_at(streams_,
                              {settings_.plan_path, problems_[i].line, problems_[i].problem.column},
                              problems_[i].problem.text);
        if (problems_.size() > shown)
            report_problem(streams_, program_text::cli_import_more_problems,
                           static_cast<int>(problems_.size() - shown));
    }

    int nothing_written() const {
        report_problem(streams_, program_text::cli_import_nothing_written,
                       settings_.data_path.c_str());
        return exit_status::invalid_input;
    }

    int finish(int entered) {
        report_problems();
        if (!problems_.empty() && !settings_.skip_invalid) return nothing_written();
        if (!save_data_file(settings_.data_path, streams_)) return exit_status::invalid_input;
        std::fprintf(
            streams_.out, "%s\n",
            format_text(program_text::cli_import_done, entered, settings_.data_path.c_str())
                .c_str());
        return problems_.empty() ? exit_status::success : exit_status::invalid_input;
    }
};

} // namespace

int run_import(const argument_list& arguments, const output_streams& streams) {
    const auto parsed =
        parse_arguments(arguments, options, 2, program_text::cli_usage_import, streams);
    if (!parsed) return exit_status::usage_error;
    import_settings settings{parsed->operands[0], parsed->operands[1], std::nullopt,
                             parsed->has("--replace"), parsed->has("--skip-invalid")};
    if (const auto group = parsed->value_of("--group")) {
        const bool digits = !group->empty() && group->size() <= 3 &&
                            group->find_first_not_of("0123456789") == std::string::npos;
        const int n = digits ? std::stoi(*group) : 0;
        if (n < 1 || n > 128) {
            report_problem(streams, program_text::cli_import_bad_group_option, group->c_str());
            return usage_problem(streams, program_text::cli_usage_import);
        }
        settings.group = static_cast<std::uint8_t>(n - 1);
    }
    if (!begin_session(streams) || !load_data_file(settings.data_path, streams))
        return exit_status::invalid_input;
    return importer(settings, streams).run();
}

} // namespace cli
