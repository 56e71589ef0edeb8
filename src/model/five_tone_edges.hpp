// The window edges of a five-tone symbol: the integer part of F x 0.975 and of
// F x 1.025, the factors being the doubles nearest to them and the product
// exact, as the PC's coprocessor formed it in extended precision. Products
// that are whole in decimals, such as 10000 x 0.975, come out one lower (9749).
// The default image and the five-tone editor both use these, so an edge is
// the same whether it came with the defaults or was typed.
#pragma once
#include <cstdint>

namespace model {

std::uint16_t five_tone_lower_edge(std::uint16_t nominal);
std::uint16_t five_tone_upper_edge(std::uint16_t nominal);

} // namespace model
