// The five-tone frequency table editor: the audio frequency of each of the
// fifteen tone symbols 0-E, with the decoding window recomputed at every change.
#pragma once

namespace signalling {

constexpr int lowest_five_tone_hertz = 300;
constexpr int highest_five_tone_hertz = 3000;

// Symbol 0-14 set to whole hertz, clamped to 300-3000 (error beep).
void store_five_tone_hertz(int symbol, int hertz);

// Runs the editor (starting on symbol 0) until Esc or a lone Alt.
void run_five_tone_frequency_table();

} // namespace signalling
