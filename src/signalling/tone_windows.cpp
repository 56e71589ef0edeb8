#include "signalling/tone_windows.hpp"

#include <cstdint>

#include "model/radio.hpp"

namespace signalling {
namespace {

// The two-tone factors are single-precision constants; the PC's coprocessor
// formed the products in extended precision.
constexpr float two_tone_upper_factor = 1.02f;
constexpr float two_tone_lower_factor = 0.98f;

std::uint16_t two_tone_edge(std::uint16_t frequency, float factor) {
    const double edge = frequency / 10.0 * static_cast<double>(factor) * 10.0 + 0.5;
    // Any word stays below 70000 here, so the conversion is exact; a
    // frequency word beyond the tone range wraps as a 16-bit store would.
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(edge));
}

} // namespace

std::uint16_t two_tone_upper_edge(std::uint16_t frequency) {
    return two_tone_edge(frequency, two_tone_upper_factor);
}

std::uint16_t two_tone_lower_edge(std::uint16_t frequency) {
    return two_tone_edge(frequency, two_tone_lower_factor);
}

void write_two_tone_tone(int tone, std::uint16_t frequency) {
    const std::size_t entry = two_tone_tone_entry_at(tone);
    model::write_word(model::radio.image, entry + tone_frequency_word, frequency);
    model::write_word(model::radio.image, entry + tone_upper_edge_word,
                      two_tone_upper_edge(frequency));
    model::write_word(model::radio.image, entry + tone_lower_edge_word,
                      two_tone_lower_edge(frequency));
}

void recompute_tone_windows() {
    for (int tone = 0; tone < two_tone_tone_count; ++tone) {
        const std::size_t entry = two_tone_tone_entry_at(tone);
        write_two_tone_tone(tone,
                            model::read_word(model::radio.image, entry + tone_frequency_word));
    }
}

void write_five_tone_frequency(int symbol, std::uint16_t nominal) {
    auto& image = model::radio.image;
    model::write_word(image, five_tone_nominal_at(symbol), nominal);
    model::write_word(image, five_tone_lower_edge_at(symbol), five_tone_lower_edge(nominal));
    model::write_word(image, five_tone_upper_edge_at(symbol), five_tone_upper_edge(nominal));
}

} // namespace signalling
