/*
 * Turns the typed model, destination, band and signalling into the numbers the model tables use,
 * then converts the image to that choice. Typed and table texts pass through the same squeezing
 * before they are compared, so spacing, hyphens and case do not matter. The lookups change nothing
 * and return no value for unknown input. choose_model does no such checks and expects numbers that
 * come from them.
 */
#include "cli/model_choice.hpp"

#include <cctype>

#include "model/conversion.hpp"
#include "model/model_description.hpp"
#include "model/model_table.hpp"

namespace cli {
namespace {

// Upper case without blanks, hyphens, parentheses and a trailing "MHZ".
std::string squeezed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' || c == '-' || c == '(' || c == ')') continue;
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // "136 - 150MHz" and "136-150" both end up as "136150". A text that is nothing but "MHZ" is
    // kept, so it does not turn into an empty one.
    if (out.size() > 3 && out.compare(out.size() - 3, 3, "MHZ") == 0) out.resize(out.size() - 3);
    return out;
}

constexpr std::uint8_t destination_e = 2, destination_ne = 5;

std::optional<std::uint8_t> destination_of(const std::string& squeezed_text) {
    if (squeezed_text.empty() || squeezed_text == "E") return destination_e;
    if (squeezed_text == "NE") return destination_ne;
    return std::nullopt;
}

} // namespace

std::optional<std::uint8_t> model_row_of(const std::string& name, const std::string& destination) {
    const std::string wanted = squeezed(name);
    for (std::uint8_t index = 0; index < 8; ++index) {
        const std::string display = squeezed(model::model_display_names[index]);
        // The display name only has to be the start of the typed name; the rest is read as a
        // destination. "RP-310(N)E" squeezes to "RP310NE", and after "RP310" the rest "NE" gives
        // code 5.
        if (wanted.compare(0, display.size(), display) != 0) continue;
        const std::string in_name = wanted.substr(display.size());
        const auto code = destination_of(in_name.empty() ? squeezed(destination) : in_name);
        // The first display name that fits decides: a rest that is no known destination ends the
        // search instead of trying later names.
        if (!code) return std::nullopt;
        for (std::uint8_t row = 0; row < model::model_row_count; ++row)
            if (model::model_index_of_row(row) == index &&
                model::model_rows[row].destination == *code)
                return row;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> band_choice_of(std::uint8_t row, const std::string& band) {
    std::uint8_t list[model::max_band_choices] = {};
    const int count = model::build_band_list(model::family_of_row(row) == model::family::portable,
                                             row, model::model_rows[row].destination, list);
    if (band.empty()) return 0;
    for (int i = 0; i < count; ++i) {
        // The number is compared as typed, counting from 1, so "2" returns choice 1. An empty band
        // has already returned the first choice.
        if (band == std::to_string(i + 1) || squeezed(band) == squeezed(model::band_texts[list[i]]))
            return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

std::optional<std::uint8_t> signalling_choice_of(const std::string& signalling) {
    const std::string s = squeezed(signalling);
    if (s == "5TONE") return 0;
    if (s == "DTMF") return 1;
    return std::nullopt;
}

void choose_model(std::uint8_t row, std::uint8_t band_choice, std::uint8_t signalling_choice) {
    auto& s = model::selection;
    // Cleared first, so that no answer from an earlier choice survives in the shared selection.
    s.reset();
    s.family_choice = model::family_of_row(row) == model::family::portable ? 1 : 0;
    s.signalling_choice = signalling_choice;
    s.model_row = row;
    s.destination = model::model_rows[row].destination;
    // The list depends on the family, row and destination set above. band_choice counts within
    // this list, which is built from the same inputs as in band_choice_of.
    s.band_count = static_cast<std::uint8_t>(
        model::build_band_list(s.family_choice == 1, row, s.destination, s.band_list));
    s.band_choice = band_choice;
    s.option_choice = model::option_choice::set_bit;
    s.new_multi_group = 0;
    const auto previous = model::conversion_questions;
    // The answer must be in place before the check that may ask for it. The former handlers are
    // put back afterwards, so later changes ask as before.
    model::conversion_questions.ask_change_question = [](const model::change_question&) {
        return 1;
    };
    // The image is converted only if the check returns 0; otherwise the function ends without
    // telling its caller.
    if (model::check_model_change() == 0) model::convert_image();
    model::conversion_questions = previous;
}

} // namespace cli
