#include "cli/image_text_apply.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "cli/field_store.hpp"
#include "cli/image_fields.hpp"
#include "cli/problems.hpp"
#include "cli/text_helpers.hpp"
#include "model/directory.hpp"
#include "model/model_table.hpp"

namespace cli {

namespace {

struct resolved_line {
    const field_text_line* line;
    image_field field;
};

void write_byte_lines(const text_form& form) {
    for (const byte_text_line& b : form.bytes)
        std::copy(b.bytes.begin(), b.bytes.end(), area_bytes(b.area) + b.offset);
    model::recompute_model_flags();
}

} // namespace

std::vector<std::string> apply_image_text(const text_form& form, const std::string& file_label) {
    std::vector<std::string> problems;
    write_byte_lines(form);

    std::vector<resolved_line> lines;
    std::map<std::string, int> first_line;
    for (const field_text_line& line : form.fields) {
        const std::optional<image_field> field = find_field(line.name);
        if (!field) {
            problems.push_back(problem_at(
                file_label, line.line, line.name_column,
                format_text(core::program_text::text_form_no_such_field, line.name.c_str())));
            continue;
        }
        const auto [seen, fresh] = first_line.emplace(lower_text(field_name(*field)), line.line);
        if (!fresh) {
            problems.push_back(
                problem_at(file_label, line.line, line.name_column,
                           format_text(core::program_text::text_form_given_twice, seen->second)));
            continue;
        }
        lines.push_back({&line, *field});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const resolved_line& a, const resolved_line& b) {
                         return apply_phase(a.field) < apply_phase(b.field);
                     });
    // A store can change what another line states (no tone left empties a
    // two-tone code's name; a record with a block above 127 shares bytes with
    // another's side table): a second round, over the bytes and values as the
    // first left them, gives every line the last word, and its refusals are
    // the ones that stand.
    if (!problems.empty()) return problems;
    for (int round = 0; round < 2; ++round) {
        if (round == 1) write_byte_lines(form);
        for (const resolved_line& r : lines) {
            // The second round leaves a field alone that shows its value: a
            // store would repeat side effects on what the byte lines just set.
            if (round == 1 && same_ignoring_case(format_field(r.field), r.line->value)) continue;
            const std::string refusal = apply_field_value(r.field, r.line->value);
            if (round == 1 && !refusal.empty())
                problems.push_back(problem_at(file_label, r.line->line, r.line->value_column,
                                              field_name(r.field) + ": " + refusal));
        }
    }
    model::sync_name_tables(model::name_sync::image_to_tables);
    return problems;
}

} // namespace cli
