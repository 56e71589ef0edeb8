#include "model/five_tone_edges.hpp"

#include <cmath>

namespace model {
namespace {

constexpr double lower_factor = 0.975;
constexpr double upper_factor = 1.025;
constexpr int mantissa_bits = 53; // of a double

// The exact product of a word and the double nearest to the factor, truncated;
// rounding the product to a double first would turn 9749.99... into 9750.
std::uint16_t edge(std::uint16_t nominal, double factor) {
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

std::uint16_t five_tone_lower_edge(std::uint16_t nominal) {
    return edge(nominal, lower_factor);
}
std::uint16_t five_tone_upper_edge(std::uint16_t nominal) {
    return edge(nominal, upper_factor);
}

} // namespace model
