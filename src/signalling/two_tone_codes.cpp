/*
 * Reads and changes the entries of the two-tone code table directly in the radio image. The stores
 * keep one rule between the parts of an entry: a duration can be set only with both tones present,
 * and removing the last tone clears the name and duration too. Callers must pass an entry from 0
 * to 9, as the index is not checked here.
 */
#include "signalling/two_tone_codes.hpp"

#include <algorithm>
#include <cstring>

#include "model/radio.hpp"
#include "signalling/two_tone_five_tone_forms.hpp"
#include "signalling/two_tone_settings.hpp"
#include "ui/boxes.hpp"
#include "ui/field_editor.hpp"
#include "ui/sound.hpp"
#include "ui/wait_key.hpp"

namespace signalling {
namespace {

auto& image() {
    return model::radio.image;
}

std::size_t tone_offset(int which) {
    return which == 0 ? code_first_tone : code_second_tone;
}

void write_code_word(int entry, std::size_t offset, std::uint16_t value) {
    model::write_word(image(), two_tone_code_at(entry) + offset, value);
}

void empty_name(int entry) {
    std::memset(&image()[two_tone_code_at(entry) + code_name], 0xFF, code_name_length);
}

// Looks at eight characters whatever the length of the text, so it needs a zero-filled buffer like
// the one in store_code_name.
bool name_is_blank(const char* text) {
    for (std::size_t i = 0; i < code_name_length; ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch != ' ' && ch != 0xFF && ch != 0) return false;
    }
    return true;
}

void refuse_without_both_tones() {
    ui::error_box(both_tones_needed_message);
    ui::wait_key();
}

} // namespace

std::uint16_t code_tone(int entry, int which) {
    return model::read_word(image(), two_tone_code_at(entry) + tone_offset(which));
}

int code_tones_set(int entry) {
    return (code_tone(entry, 0) != no_code_tone ? 1 : 0) +
           (code_tone(entry, 1) != no_code_tone ? 1 : 0);
}

std::uint16_t code_duration_value(int entry) {
    return model::read_word(image(), two_tone_code_at(entry) + code_duration);
}

void store_code_name(int entry, const char* text, int input_result) {
    char name[code_name_length + 1] = {};
    std::memcpy(name, text, std::min(std::strlen(text), code_name_length));
    if (input_result == 0 || name_is_blank(name)) return empty_name(entry);
    // A short name is padded, "CAR" becoming CAR and five spaces, while a blank one was already
    // stored above as 0xFF bytes, which read back as no text.
    for (std::size_t i = 0; i < code_name_length; ++i)
        image()[two_tone_code_at(entry) + code_name + i] =
            static_cast<std::uint8_t>(name[i] == '\0' ? ' ' : name[i]);
}

void store_code_tone(int entry, int which, const char* text, int input_result) {
    std::uint16_t word = no_code_tone;
    if (input_result != 0) {
        double hertz = read_hertz(text);
        if (hertz < lowest_two_tone_hertz || hertz > highest_two_tone_hertz) {
            hertz = std::clamp(hertz, lowest_two_tone_hertz, highest_two_tone_hertz);
            ui::beep(1);
        }
        // The cast truncates, and the 0.1 makes up for a product that lands a hair below its whole
        // number. "288.57" gives 2885.8 and is stored as 2885.
        word = static_cast<std::uint16_t>(hertz * 10.0 + 0.1);
    }
    write_code_word(entry, tone_offset(which), word);
    // Counted after the write so that the new word is included. The first tone of an empty entry
    // turns its duration from 0xFFFF into 0, so a pair completed later starts from 0.
    const int tones = code_tones_set(entry);
    if (tones < 2) write_code_word(entry, code_duration, 0);
    if (tones == 0) {
        empty_name(entry);
        write_code_word(entry, code_duration, empty_entry_duration);
    }
}

int store_code_duration(int entry, const char* text, int input_result) {
    if (code_tones_set(entry) < 2) {
        refuse_without_both_tones();
        return code_store::refused;
    }
    const int duration =
        input_result == 0 ? 0 : ui::clamp_entered_number(text, longest_code_duration, 0);
    write_code_word(entry, code_duration, static_cast<std::uint16_t>(duration));
    return code_store::stored;
}

int step_code_duration(int entry, int command) {
    if (code_tones_set(entry) < 2) {
        refuse_without_both_tones();
        return code_store::refused;
    }
    // From 375 Space goes to 0, and from 0 Shift+Space goes to 375; a stored value above 375 also
    // lands on one of these bounds.
    const int duration =
        step_wrapping(code_duration_value(entry), 0, longest_code_duration, 1, command);
    write_code_word(entry, code_duration, static_cast<std::uint16_t>(duration));
    return code_store::stored;
}

} // namespace signalling
