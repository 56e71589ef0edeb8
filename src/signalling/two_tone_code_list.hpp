// The two-tone code list screen: ten entries (one on eight-channel models)
// with name, two tones and duration, edited column by column.
#pragma once

namespace signalling {

constexpr int code_columns = 4; // name, first tone, second tone, duration
namespace code_column {
constexpr int name = 0;
constexpr int first_tone = 1;
constexpr int second_tone = 2;
constexpr int duration = 3;
} // namespace code_column

// Runs the list until Esc or a lone Alt; the current entry and column are
// kept in two_tone_editor for the next time.
void run_two_tone_code_list();

} // namespace signalling
