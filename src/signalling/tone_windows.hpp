// Decoding windows of the signalling tones: the edges between which a received
// tone counts as the tone set. The two-tone entries keep their two edges beside
// the tone frequency; the five-tone table keeps an edge pair per tone symbol.
// All values are words in tenths of a hertz.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/five_tone_edges.hpp"
#include "model/image_layout.hpp"

namespace signalling {

// --- Two-tone tone entries A, B and C (image 0x30-0x41) ---------------------------
constexpr int two_tone_tone_count = 3;
constexpr std::size_t two_tone_tone_entry_size = 6;
// Words of an entry.
constexpr std::size_t tone_frequency_word = 0;
constexpr std::size_t tone_upper_edge_word = 2;
constexpr std::size_t tone_lower_edge_word = 4;

constexpr std::size_t two_tone_tone_entry_at(int tone) {
    return model::two_tone_tone_words + two_tone_tone_entry_size * static_cast<std::size_t>(tone);
}

// Integer part of (f/10 x 1.02 x 10 + 0.5) and of (f/10 x 0.98 x 10 + 0.5),
// with the factors as single-precision constants.
std::uint16_t two_tone_upper_edge(std::uint16_t frequency);
std::uint16_t two_tone_lower_edge(std::uint16_t frequency);

// Writes the frequency word of tone entry 0-2 and both of its edges.
void write_two_tone_tone(int tone, std::uint16_t frequency);

// Words 2 and 4 of the three tone entries recomputed from word 0 (after a data
// file was read).
void recompute_tone_windows();

// --- Five-tone frequency table (image 0x900-0x959) ---------------------------------
constexpr int five_tone_symbol_count = 15;

constexpr std::size_t five_tone_lower_edge_at(int symbol) {
    return model::five_tone_frequency_table + 4 * static_cast<std::size_t>(symbol);
}
constexpr std::size_t five_tone_upper_edge_at(int symbol) {
    return five_tone_lower_edge_at(symbol) + 2;
}
constexpr std::size_t five_tone_nominal_at(int symbol) {
    return model::five_tone_nominal_words + 2 * static_cast<std::size_t>(symbol);
}

// The window edges of a symbol (shared with the default image).
using model::five_tone_lower_edge;
using model::five_tone_upper_edge;

// Writes the frequency of symbol 0-14 and recomputes its window edges.
void write_five_tone_frequency(int symbol, std::uint16_t nominal);

} // namespace signalling
