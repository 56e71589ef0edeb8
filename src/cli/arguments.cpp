/*
 * Splits the words of a subcommand into operands and name/value pairs in one pass from left to
 * right. Each word that looks like an option is matched against the table the caller passes in,
 * and its value comes from the same word or the next one. The first problem is reported with the
 * usage line and ends the parse without a result.
 */
#include "cli/arguments.hpp"

#include "cli/problems.hpp"

namespace cli {
namespace {

const command_option* find_option(std::span<const command_option> options,
                                  const std::string& name) {
    for (const command_option& o : options)
        if (name == o.name) return &o;
    return nullptr;
}

// A lone "-" has size 1 and so counts as an operand.
bool looks_like_option(const std::string& word) {
    return word.size() > 1 && word[0] == '-';
}

} // namespace

bool parsed_arguments::has(const char* name) const {
    for (const auto& o : options)
        if (o.first == name) return true;
    return false;
}

std::optional<std::string> parsed_arguments::value_of(const char* name) const {
    std::optional<std::string> value;
    // The loop runs to the end instead of returning at the first match, so a repeated option
    // overrides the earlier one.
    for (const auto& o : options)
        if (o.first == name) value = o.second;
    return value;
}

std::optional<parsed_arguments> parse_arguments(const argument_list& arguments,
                                                std::span<const command_option> options,
                                                std::size_t operand_count, core::program_text usage,
                                                const output_streams& streams) {
    parsed_arguments parsed;
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (options_ended || !looks_like_option(word)) {
            parsed.operands.push_back(word);
            continue;
        }
        if (word == "--") {
            options_ended = true;
            continue;
        }
        // Without "=" the position is npos and substr returns the whole word; "--model=X" gives
        // the name "--model" and the value "X".
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const command_option* option = find_option(options, name);
        // A flag written with "=" is refused as an unknown option, even if its name is in the
        // table.
        if (!option || (!option->takes_value && equals != std::string::npos)) {
            report_problem(streams, core::program_text::cli_unknown_option, word.c_str());
            usage_problem(streams, usage);
            return std::nullopt;
        }
        if (!option->takes_value) {
            parsed.options.emplace_back(name, "");
        } else if (equals != std::string::npos) {
            parsed.options.emplace_back(name, word.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // The next word is taken as the value whatever it looks like, even "--" or another
            // option.
            parsed.options.emplace_back(name, arguments[++i]);
        } else {
            report_problem(streams, core::program_text::cli_option_needs_value, name.c_str());
            usage_problem(streams, usage);
            return std::nullopt;
        }
    }
    if (parsed.operands.size() != operand_count) {
        usage_problem(streams, usage);
        return std::nullopt;
    }
    return parsed;
}

} // namespace cli
