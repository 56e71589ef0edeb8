/*
 * Corrects a typed frequency that lies far outside the band of the current model. The band, model
 * row, destination and model family select a pair of thresholds and a pair of edges from two
 * tables. The thresholds decide whether a value is wrong, and the edges are what replaces it. The
 * edge table is searched from the top, so the order of its rows is part of the rules.
 */
#include "model/band_limits.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/feedback.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"

namespace model {

namespace {

constexpr std::uint8_t other_band = 0xFF; // matches every band code not listed
constexpr std::uint8_t mobile_only = 1, portable_only = 2, both_families = 3;
constexpr std::uint16_t any_destination = 0xFFFF;
// A mask without bits could match no row, so 0 is free to mean all of them.
constexpr std::uint16_t any_row = 0;
// Negative, so it cannot be confused with a real edge; edge_for also returns it when no rule
// matches.
constexpr double leave_unchanged = -1;

constexpr std::uint16_t dest_bit(int code) {
    return static_cast<std::uint16_t>(1u << code);
}
constexpr std::uint16_t dest_k = dest_bit(0), dest_m = dest_bit(1), dest_c = dest_bit(3);
// Bits 2 and 5 together, 0x24: one rule serves both destinations.
constexpr std::uint16_t dest_e_or_ne = dest_bit(2) | dest_bit(5);

// Values equal to a threshold are accepted. The gap between threshold and edge is deliberate
// slack: on band 4 an entry of 120 stays, although the low edge is 146 or more.
struct band_thresholds {
    std::uint8_t band;
    double low, high;
};

// Strict thresholds: only gross entry errors are corrected.
constexpr band_thresholds thresholds[] = {
    {4, 100, 280}, {5, 100, 280}, {6, 327, 550},          {7, 327, 550},
    {8, 327, 550}, {9, 327, 550}, {other_band, 100, 550},
};

enum side : std::uint8_t { low_side, high_side };

// Narrow rules must stand above the general ones they override. For band 4, row 8 finds its bit
// set in 0x0F0B and gets the low edge 146; row 2 finds it clear and falls through to 148 for a
// mobile or 150 for a portable.
struct edge_rule {
    std::uint8_t band;
    side which;
    std::uint16_t rows; // bit per model row; any_row matches every row, unknown ones too
    std::uint8_t families;
    std::uint16_t destinations;
    double edge;
};

// The first matching rule of a band and side gives the edge.
constexpr edge_rule edge_rules[] = {
    {4, low_side, 0x0F0B, both_families, any_destination, 146}, // rows 0, 1, 3, 8-11
    {4, low_side, any_row, mobile_only, any_destination, 148},
    {4, low_side, any_row, portable_only, any_destination, 150},
    {4, high_side, any_row, both_families, any_destination, 174},

    {5, low_side, any_row, both_families, any_destination, 136},
    {5, high_side, any_row, mobile_only, any_destination, 162},
    {5, high_side, any_row, portable_only, any_destination, 150},

    {6, low_side, 0xF0F0, both_families, any_destination, 440}, // rows 4-7, 12-15
    {6, low_side, any_row, both_families, any_destination, 450},
    {6, high_side, 0x3030, both_families, any_destination, 470}, // rows 4, 5, 12, 13
    {6, high_side, any_row, mobile_only, any_destination, 490},
    {6, high_side, any_row, portable_only, any_destination, 470},

    {7, low_side, any_row, mobile_only, any_destination, 485},
    {7, low_side, any_row, portable_only, dest_c, 400},
    {7, low_side, any_row, portable_only, dest_e_or_ne, 403},
    {7, low_side, any_row, portable_only, any_destination, 470},
    {7, high_side, 0x2000, both_families, any_destination, 430}, // row 13
    {7, high_side, any_row, mobile_only, any_destination, 520},
    {7, high_side, any_row, portable_only, any_destination, 490},

    {8, low_side, any_row, mobile_only, any_destination, 400},
    {8, low_side, any_row, portable_only, any_destination, 490},
    {8, high_side, any_row, mobile_only, any_destination, 430},
    {8, high_side, any_row, portable_only, dest_k, 512},
    {8, high_side, any_row, portable_only, dest_m, 520},
    {8, high_side, any_row, portable_only, any_destination, leave_unchanged},

    {9, low_side, any_row, both_families, any_destination, 403},
    {9, high_side, any_row, both_families, any_destination, 430},

    {other_band, low_side, any_row, both_families, any_destination, 100},
    {other_band, high_side, any_row, both_families, any_destination, 550},
};

bool band_listed(std::uint8_t band) {
    for (const auto& t : thresholds)
        if (t.band == band) return true;
    return false;
}

bool rule_matches(const edge_rule& r, std::uint8_t band, side which, std::uint8_t row,
                  std::uint8_t destination, bool mobile) {
    if (r.band != band || r.which != which) return false;
    // A rule with a row mask refuses rows outside the model table, while any_row skips this test
    // and so still serves an unknown model.
    if (r.rows != any_row && (row >= model_row_count || !((r.rows >> row) & 1))) return false;
    if (!(r.families & (mobile ? mobile_only : portable_only))) return false;
    // The range test comes first because the mask has only 16 bits.
    return destination < 16 && ((r.destinations >> destination) & 1);
}

double edge_for(std::uint8_t band, side which, std::uint8_t row, std::uint8_t destination,
                bool mobile) {
    for (const auto& r : edge_rules)
        if (rule_matches(r, band, which, row, destination, mobile)) return r.edge;
    return leave_unchanged;
}

} // namespace

band_limits band_limits_for(std::uint8_t band, std::uint8_t row, std::uint8_t destination,
                            bool mobile) {
    // Bands not in the table share the other_band entries, so both lookups below use this key and
    // not the raw code.
    const std::uint8_t key = band_listed(band) ? band : other_band;
    band_limits limits{};
    for (const auto& t : thresholds) {
        if (t.band != key) continue;
        limits.low_threshold = t.low;
        limits.high_threshold = t.high;
    }
    limits.low_edge = edge_for(key, low_side, row, destination, mobile);
    const double high = edge_for(key, high_side, row, destination, mobile);
    // On band 8 a portable whose destination is neither code 0 nor code 1 has no upper correction.
    // high_clamped is then false and high_edge merely repeats the threshold, 550.
    limits.high_clamped = high != leave_unchanged;
    limits.high_edge = limits.high_clamped ? high : limits.high_threshold;
    return limits;
}

// Rewrites the text in place, so the buffer must hold at least 10 bytes: nine characters and the
// terminator. Input is read up to 10 characters, with or without a terminator among them.
void clamp_frequency_text(char* text) {
    constexpr std::size_t text_size = 10;
    char copy[text_size + 1] = {};
    std::size_t length = 0;
    while (length < text_size && text[length] != '\0') ++length;
    std::memcpy(copy, text, length);

    // Empty or non-numeric text reads as 0, which is below every low threshold and so becomes the
    // low edge.
    double v = std::strtod(copy, nullptr);
    const band_limits limits =
        band_limits_for(band_code(), current_model_row(), destination_code(), is_mobile_model());
    bool changed = false;
    if (v < limits.low_threshold) {
        v = limits.low_edge;
        changed = true;
    } else if (v > limits.high_threshold && limits.high_clamped) {
        v = limits.high_edge;
        changed = true;
    }
    // One beep tells the user that the value was replaced; mere reformatting is silent.
    if (changed) model::report_beep(1);
    // Runs for unchanged values too, so an accepted 150 comes back as 150.00000. Three digits, the
    // point and five decimals fill the nine characters exactly.
    std::snprintf(text, text_size, "%9.5f", v);
}

} // namespace model
