/*
 * Turns CSV text into channels of the image in memory. The text is split into records, the header
 * picks the row reader, and each further record becomes a plan that is entered on its own.
 * Problems from all stages gather in one outcome, and broken text or a bad header ends the run
 * before the image is touched. Emptying groups for a replace falls between reading and entering.
 * Places are looked up in the live image, so a row sees the channels that earlier rows made, and a
 * failed row is undone before the next one starts.
 */
#include "cli/plan_import.hpp"

#include <algorithm>

#include "cli/channel_capacity.hpp"
#include "cli/channel_entry.hpp"
#include "cli/chirp_format.hpp"
#include "cli/csv_reader.hpp"
#include "cli/full_format.hpp"
#include "cli/problems.hpp"
#include "edit/group_line.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/radio.hpp"
#include "ui/field_editor.hpp"

namespace cli {
namespace {

using core::program_text;

// Good for one run: the plans pile up in plans_ and the outcome is moved out at the end. The
// placement is held by reference and must outlive the object.
class importer {
  public:
    explicit importer(const placement& where) : placement_(where) {}

    import_outcome run(std::string_view text) {
        const csv_document document = read_csv(text);
        if (document.problem) {
            add_problem(document.problem->line, document.problem->column, document.problem->text);
            outcome_.readable = false;
            return std::move(outcome_);
        }
        if (!read_plans(document)) {
            outcome_.readable = false;
            return std::move(outcome_);
        }
        // Waits until the rows are read, so an unreadable plan deletes nothing, and precedes the
        // first enter, so that rows with their own places do not collide with the channels being
        // replaced.
        if (placement_.replace) empty_target_groups();
        for (const channel_plan& plan : plans_) outcome_.entered += enter(plan) ? 1 : 0;
        return std::move(outcome_);
    }

  private:
    const placement& placement_;
    std::vector<channel_plan> plans_;
    import_outcome outcome_;

    void add_problem(long line, long column, std::string text) {
        outcome_.problems.push_back({line, column, std::move(text)});
    }

    // Returns false for a missing or unknown header, or a full header with problems. A faulty data
    // row does not fail here: its problems travel in its plan and are reported by enter.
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
        // Nothing has been reported before this point in a run, so an entry here can only come
        // from the header check.
        if (!outcome_.problems.empty()) return false;
        // Taken over the whole document before the first row is read, because each row of this
        // flavour is read against the same highest power. The full form passes 0 and does not use
        // it.
        const double highest_watts = full ? 0 : highest_chirp_watts(document);
        for (std::size_t i = 1; i < document.records.size(); ++i)
            plans_.push_back(full ? read_full_row(header, document.records[i])
                                  : read_chirp_row(header, document.records[i], highest_watts));
        return true;
    }

    // The placement's group wins over the row's own, and group 0 serves when neither is given.
    // With placement group 2, a row naming group 5 goes to 2. The result is not range-checked
    // here; place_of does that.
    std::uint8_t target_group(const channel_plan& plan) const {
        if (placement_.group || !plan.place) return placement_.group.value_or(0);
        return plan.place->group;
    }

    // Rows that already have problems do not count, so a group named only by such rows keeps its
    // channels. A group may be listed twice, which does no harm because the list is only searched.
    void empty_target_groups() {
        std::vector<std::uint8_t> groups;
        for (const channel_plan& plan : plans_)
            if (plan.problems.empty()) groups.push_back(target_group(plan));
        // A header without rows still empties one group: the placement's, or group 0.
        if (plans_.empty()) groups.push_back(placement_.group.value_or(0));
        for (const channel_address& a : existing_channels())
            if (std::find(groups.begin(), groups.end(), a.group) != groups.end())
                model::delete_channel(a.group, a.channel);
    }

    // The channel after the group's highest one, nullopt when none is left.
    static std::optional<std::uint8_t> next_channel_of(std::uint8_t group) {
        // Starting below zero makes an empty group yield channel 0.
        int highest = -1;
        for (const channel_address& a : existing_channels())
            if (a.group == group) highest = std::max(highest, static_cast<int>(a.channel));
        // Gaps are not filled: with channels 0 and 5 in use the next one is 6. Once the last
        // channel is in use there is no place left, even if lower ones are free.
        if (highest >= last_channel_of(group)) return std::nullopt;
        return static_cast<std::uint8_t>(highest + 1);
    }

    // Gives the address for a row, or adds one problem at column 1 and returns nullopt. Groups and
    // channels count from 0 in here and from 1 in the messages, hence the added ones.
    std::optional<channel_address> place_of(const channel_plan& plan,
                                            std::vector<row_problem>& problems) const {
        const std::uint8_t group = target_group(plan);
        if (group > last_group()) {
            problems.push_back({1, format_text(program_text::cli_import_group_out_of_range,
                                               group + 1, last_group() + 1)});
            return std::nullopt;
        }
        // A placement group sets aside the row's channel number as well as its group, so such rows
        // are appended in file order.
        if (placement_.group || !plan.place) {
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
        // This also catches two rows with the same place: the first is already in the image when
        // the second asks.
        if (model::channel_exists(at.group, at.channel, true)) {
            problems.push_back({1, format_text(program_text::cli_import_channel_exists,
                                               at.channel + 1, group + 1)});
            return std::nullopt;
        }
        return at;
    }

    // The group name as the group line takes it: over the first characters
    // of the stored name, blanks after the typed ones.
    // The group name as typed into the group line.
    void enter_group_name(const channel_plan& plan, std::uint8_t group,
                          std::vector<row_problem>& problems) {
        // A name equal to the stored one returns before the checks, so repeating the group's
        // present name on many rows costs nothing and raises no problem.
        if (!plan.group_name || *plan.group_name == group_name_text(group)) return;
        const std::string& text = *plan.group_name;
        const std::size_t width = model::group_name_width();
        if (refused_character(ui::field_type::name, text) >= 0 || text.size() > width) {
            problems.push_back(
                {plan.group_name_column, format_text(program_text::cli_import_bad_group_name,
                                                     text.c_str(), static_cast<int>(width))});
            return;
        }
        edit::store_typed_group_name(group, text.c_str());
    }

    // Starts from the problems found while reading; if there are some, the image is not touched.
    // Later steps add to the same list, and the row counts as entered only if the list is still
    // empty at the end.
    bool enter(const channel_plan& plan) {
        std::vector<row_problem> problems = plan.problems;
        // A copy of the complete radio state, taken per row, because entering a channel and naming
        // its group may change more than one place.
        const model::radio_state before = model::radio;
        if (problems.empty()) {
            if (const auto at = place_of(plan, problems)) {
                // The name is tried only after the channel went in, and a refused name then takes
                // the channel back out too.
                if (enter_channel(*at, plan, problems)) enter_group_name(plan, at->group, problems);
            }
        }
        for (std::size_t i = 0; i < problems.size(); ++i) {
            // Compares with the earlier entries of this row, so the same text at the same column
            // is reported once. Equal texts at different columns are both kept.
            const bool repeated =
                std::any_of(problems.begin(), problems.begin() + i, [&](const row_problem& q) {
                    return q.column == problems[i].column && q.text == problems[i].text;
                });
            if (!repeated)
                outcome_.problems.push_back({plan.line, problems[i].column, problems[i].text});
        }
        if (problems.empty()) return true;
        model::radio = before; // a row the radio cannot hold leaves nothing behind
        return false;
    }
};

} // namespace

// The importer is a temporary that lives for this one call, which is as long as it needs the
// reference to the placement.
import_outcome import_plan(std::string_view csv_text, const placement& where) {
    return importer(where).run(csv_text);
}

} // namespace cli
