/*
 * Scans all the codes for the highest number of "M" and of "K" in any one of them and compares
 * both with the digit counts in the image. When a count is too small, it asks the user and acts on
 * the answer, changing the codes or the counts. The scan is repeated at each call, so a caller
 * told "unresolved" can call again after a change.
 */
#include "signalling/five_tone_check.hpp"

#include <algorithm>
#include <cstdint>

#include "model/radio.hpp"
#include "signalling/five_tone_codes.hpp"
#include "signalling/five_tone_items.hpp"
#include "ui/colours.hpp"
#include "ui/command.hpp"
#include "ui/questions.hpp"
#include "ui/sound.hpp"

namespace signalling {
namespace {

// The most "M" and "K" characters that any one code holds.
struct letter_counts {
    int m = 0, k = 0;
};

// The two maxima may come from different codes: "MMK" and "KKK" together need two M's and three
// K's.
letter_counts largest_counts() {
    letter_counts counts;
    for (int code = 0; code < five_tone_code_count; ++code) {
        char text[long_five_tone_code_length + 1];
        read_five_tone_code(code, text);
        counts.m = std::max(counts.m, count_of(text, 'M'));
        counts.k = std::max(counts.k, count_of(text, 'K'));
    }
    return counts;
}

// Raises a count but leaves one that already suffices. With a count of 3, a need of 4 stores 4,
// while a need of 7 stores 5 and the next check asks again.
void raise_setting(std::size_t offset, int needed) {
    auto& setting = model::radio.image[offset];
    if (setting < needed)
        setting = static_cast<std::uint8_t>(std::min(needed, highest_digit_count));
}

// Marks the question open while it is asked, whichever way the asking ends.
struct open_question {
    open_question() { five_tone_check.question_open = true; }
    ~open_question() { five_tone_check.question_open = false; }
    open_question(const open_question&) = delete;
    open_question& operator=(const open_question&) = delete;
};

int ask_question() {
    const open_question marked;
    return ui::ask_yes_no(code_check_window, ui::colours.attr_question, code_check_message_1,
                          code_check_message_2, 1);
}

} // namespace

int check_five_tone_codes() {
    const letter_counts needed = largest_counts();
    const auto& image = model::radio.image;
    if (image[five_tone_m_digits_byte] >= needed.m && image[five_tone_k_digits_byte] >= needed.k)
        return code_check::go_on;
    // Tested after the counts, so a nested check still passes when they suffice.
    if (five_tone_check.question_open) return code_check::unresolved;
    ui::beep(2);
    const int yes = ask_question();
    if (yes) {
        clear_five_tone_codes();
        return code_check::go_on;
    }
    if (ui::keyboard.command_code == ui::command::escape) {
        raise_setting(five_tone_m_digits_byte, needed.m);
        raise_setting(five_tone_k_digits_byte, needed.k);
    }
    // Reached even after the counts were raised, so the caller stays where it is and the user sees
    // the new values first.
    return code_check::unresolved;
}

} // namespace signalling
