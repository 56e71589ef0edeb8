// step_to_value: a choice is set the way a user sets it, by stepping it.
#pragma once
#include <string>
#include <string_view>

#include "cli/problems.hpp"
#include "cli/text_helpers.hpp"

namespace cli {

// Longer than every cycle of choices the screens step through.
constexpr int longest_choice_cycle = 64;

template <typename format_fn, typename step_fn>
std::string step_to_value(std::string_view wanted, format_fn format, step_fn step) {
    std::string offered;
    for (int i = 0; i < longest_choice_cycle; ++i) {
        const std::string now = format();
        if (same_ignoring_case(now, wanted)) return {};
        if (offered.find("'" + now + "'") == std::string::npos) {
            if (!offered.empty()) offered += ", ";
            offered += "'" + now + "'";
        }
        if (!step()) return format_text(core::program_text::text_form_locked);
    }
    return format_text(core::program_text::text_form_not_one_of, offered.c_str());
}

} // namespace cli
