// Band edges by band code and the clamp of typed frequencies to them.
#pragma once
#include <cstdint>

namespace model {

struct band_limits {
    double low_threshold;  // values strictly below are raised ...
    double low_edge;       // ... to this
    double high_threshold; // values strictly above are lowered ...
    double high_edge;      // ... to this
    bool high_clamped;     // false: values above are left as they are
};

// The edges for a band code, model row, destination and family.
band_limits band_limits_for(std::uint8_t band, std::uint8_t row, std::uint8_t destination,
                            bool mobile);

// Reads the text (at least 10 bytes) as MHz, clamps it to the current
// model's band with an error beep when it changed, and rewrites it "%9.5f".
void clamp_frequency_text(char* text);

} // namespace model
