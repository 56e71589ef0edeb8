#include "signalling/tone_windows.hpp"

#include <cmath>
#include <cstdint>

#include "model/radio.hpp"

namespace signalling {
namespace {

// The two-tone factors are single-precision constants, the five-tone factors
// doubles; the PC's coprocessor formed all products in extended precision.
constexpr float two_tone_upper_factor = 1.02f;
constexpr float two_tone_lower_factor = 0.98f;
constexpr double five_tone_lower_factor = 0.975;
constexpr double five_tone_upper_factor = 1.025;
constexpr int mantissa_bits = 53; // of a double

std::uint16_t two_tone_edge(std::uint16_t frequency, float factor) {
    const double edge = frequency / 10.0 * static_cast<double>(factor) * 10.0 + 0.5;
    // Any word stays below 70000 here, so the conversion is exact; a
    // frequency word beyond the tone range wraps as a 16-bit store would.
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(edge));
}

// The exact product of a word and the double nearest to the factor, truncated.
// The PC formed it in the coprocessor's extended precision, where a product
// such as 10000 x 0.975 stays a hair below 9750; rounding it to a double
// first would give 9750.
std::uint16_t five_tone_edge(std::uint16_t nominal, double factor) {
    int exponent = 0;
    const double fraction = std::frexp(factor, &exponent); // factor = fraction x 2^exponent
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, mantissa_bits));
    const int shift = mantissa_bits - exponent; // factor = mantissa / 2^shift
    // nominal x mantissa needs up to 69 bits: multiplied in two halves.
    const std::uint64_t high = nominal * (mantissa >> 32);
    const std::uint64_t low = nominal * (mantissa & 0xFFFFFFFFu);
    const std::uint64_t product_over_2_32 = high + (low >> 32);
    return static_cast<std::uint16_t>(product_over_2_32 >> (shift - 32));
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

std::uint16_t five_tone_lower_edge(std::uint16_t nominal) {
    return five_tone_edge(nominal, five_tone_lower_factor);
}

std::uint16_t five_tone_upper_edge(std::uint16_t nominal) {
    return five_tone_edge(nominal, five_tone_upper_factor);
}

void write_five_tone_frequency(int symbol, std::uint16_t nominal) {
    auto& image = model::radio.image;
    model::write_word(image, five_tone_nominal_at(symbol), nominal);
    model::write_word(image, five_tone_lower_edge_at(symbol), five_tone_lower_edge(nominal));
    model::write_word(image, five_tone_upper_edge_at(symbol), five_tone_upper_edge(nominal));
}

} // namespace signalling
