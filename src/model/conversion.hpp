// Changing the model an image is prepared for: the selections of the model
// dialogs, what a change would cost (check_model_change) and the conversion
// of the image itself. Nothing here draws; the questions go through a hook.
#pragma once
#include <cstdint>

#include "model/model_description.hpp"

namespace model {

// Option choices of the option dialog.
namespace option_choice {
constexpr std::uint8_t set_bit = 0;   // bit 7 of 0x00AD set
constexpr std::uint8_t clear_bit = 1; // bit 7 of 0x00AD clear
constexpr std::uint8_t keep = 2;
} // namespace option_choice

// What the dialogs chose; the conversion takes it from here.
struct model_selection_state {
    std::uint8_t family_choice = 0;     // 0 mobile, 1 portable
    std::uint8_t signalling_choice = 0; // 0 sequential tone, 1 DTMF and two-tone
    std::uint8_t model_row = 0;
    std::uint8_t destination = 0;
    std::uint8_t band_choice = 0;
    std::uint8_t band_list[max_band_choices] = {};
    std::uint8_t band_count = 0;
    std::uint8_t option_choice = option_choice::set_bit;
    std::uint8_t new_multi_group = 0;

    void reset() { *this = model_selection_state{}; }
};

inline model_selection_state selection;

// Message numbers of the questions.
namespace change_message {
constexpr int warning = 76;
constexpr int channels_erased = 122;
constexpr int keys_reset = 123;
} // namespace change_message

// What a conversion to the selection would change.
struct model_change_impact {
    bool major = false;      // channel data cannot be kept
    bool same_setup = false; // family, memory, signalling, destination and option unchanged
};
model_change_impact assess_model_change();

// The question an impact asks; ask false when none is needed.
struct change_question {
    bool ask = false;
    int first = 0, second = 0;
    bool warning_style = false;
};
change_question question_for(const model_change_impact& impact);

// Asks the question of a change (after two beeps): 1 yes, 0 no. The model
// dialogs' question; without it the feedback table's question is asked.
struct conversion_hooks {
    int (*ask_change_question)(const change_question& question) = nullptr;
};
inline conversion_hooks conversion_questions;

// 0 proceed (on a major change the channels are already cleared), 1 the
// user said no and nothing changed.
int check_model_change();
// Applies the selections to the image.
void convert_image();
// All sixteen five-tone codes become empty.
void clear_five_tone_codes();

} // namespace model
