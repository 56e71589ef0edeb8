/*
 * Builds the display texts for a given model row or for the current image. describe_model first
 * finds the row from the code and destination in the image; for the band line it then turns the
 * band code into a class text and a choice number, which selects an entry of the row's band list.
 * The two row formatters leave an empty string for an unknown row, and text longer than the buffer
 * is cut.
 */
#include "model/model_description.hpp"

#include <cstdio>

#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"

namespace model {
namespace {

// Band lists per group of four model rows (rows 9 and 12-13 differ below).
struct band_list_rule {
    std::uint8_t first_row, last_row;
    std::uint8_t entries[max_band_choices];
    int count;
};
// The ranges are inclusive and cover rows 0-15 without overlap. Entries index band_texts and only
// the first count of them are valid, so the 0 that pads a single choice is not a band.
constexpr band_list_rule band_list_rules[] = {
    {0, 3, {2, 0}, 1},   {4, 7, {9, 0}, 1},    {8, 8, {2, 0}, 1},   {9, 9, {2, 4}, 2},
    {10, 11, {2, 0}, 1}, {12, 13, {9, 12}, 2}, {14, 15, {9, 0}, 1},
};

// Band code of the first and second band choice, per model row.
constexpr std::uint8_t band_codes_of_row[model_row_count][2] = {
    {4, 5}, {4, 5}, {4, 5}, {4, 5}, {6, 7}, {6, 7}, {6, 7}, {6, 7},
    {4, 5}, {4, 5}, {4, 5}, {4, 5}, {6, 9}, {6, 9}, {6, 7}, {6, 7},
};

constexpr std::uint8_t no_text_rows[] = {9, 11};
// Code 7 is left out: the rows that list it offer one band only, and it counts as the first
// choice.
constexpr std::uint8_t second_band_codes[] = {5, 9};
constexpr std::uint8_t layout_option_bit = 0x80; // bit 7 of 0x00AD

bool has_no_text_suffix(std::uint8_t row) {
    for (std::uint8_t r : no_text_rows)
        if (r == row) return true;
    return false;
}

const char* suffix_of(std::uint8_t row) {
    return has_no_text_suffix(row) ? no_text_suffix : "";
}

// Destination code 4 stands for no destination text.
const char* shown_destination(std::uint8_t destination) {
    return destination == 4 ? "" : destination_text(destination);
}

const char* band_class_of_code(std::uint8_t band) {
    if (band == 4 || band == 5) return band_class_texts[0];
    if (band >= 6 && band <= 9) return band_class_texts[1];
    return nullptr;
}

} // namespace

int build_band_list(bool portable, std::uint8_t row, std::uint8_t destination,
                    std::uint8_t (&out)[max_band_choices]) {
    (void)portable;    // the row says the family
    (void)destination; // both destinations of a row offer the same bands
    for (const band_list_rule& rule : band_list_rules) {
        if (row < rule.first_row || row > rule.last_row) continue;
        for (int i = 0; i < rule.count; ++i) out[i] = rule.entries[i];
        return rule.count;
    }
    // No rule matched, as happens for no_model_row; out is left untouched.
    return 0;
}

std::uint8_t band_code_for(std::uint8_t row, std::uint8_t choice) {
    if (row >= model_row_count) return 0;
    // Any choice other than 1 counts as the first: row 12 gives 9 for choice 1, and 6 for choice 0
    // or 2.
    return band_codes_of_row[row][choice == 1 ? 1 : 0];
}

int is_second_band_choice() {
    const std::uint8_t band = band_code();
    for (std::uint8_t code : second_band_codes)
        if (code == band) return 1;
    return 0;
}

int option_bit_clear() {
    return (radio.image[model_option_byte] & layout_option_bit) ? 0 : 1;
}

void format_model_name(std::uint8_t row, char* out, std::size_t size) {
    // Even the terminator needs a byte, so nothing may be written when size is 0.
    if (size == 0) return;
    out[0] = '\0';
    if (row >= model_row_count) return;
    std::snprintf(out, size, "%s%s%s", model_display_names[model_index_of_row(row)],
                  shown_destination(model_rows[row].destination), suffix_of(row));
}

void format_model_list_line(int line, std::uint8_t row, char* out, std::size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    if (row >= model_row_count) return;
    const model_row& m = model_rows[row];
    std::snprintf(out, size, "%2d.%s[%s:%s]%s%s", line,
                  model_display_names[model_index_of_row(row)], band_class_texts[m.band_class],
                  memory_class_texts[m.memory_class], destination_text(m.destination),
                  suffix_of(row));
}

void describe_model(bool band, char* out, std::size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    const std::uint8_t row = current_model_row();
    if (!band) {
        if (row >= model_row_count) return;
        std::snprintf(out, size, "%s%s%s", model_display_names[model_index_of_row(row)],
                      shown_destination(destination_code()), suffix_of(row));
        return;
    }
    const char* band_class = band_class_of_code(band_code());
    if (band_class == nullptr) return;
    std::uint8_t list[max_band_choices] = {};
    const int count = build_band_list(!is_mobile_model(), row, destination_code(), list);
    const int choice = is_second_band_choice();
    // A second band code on a row with one band, or any code on an unknown row, has no valid list
    // entry, so the range is left blank. Row 9 with band code 5 gives choice 1, entry 4 and "VHF :
    // 136 - 150MHz"; row 10 with the same code gives "VHF : ".
    const char* text = choice < count ? band_texts[list[choice]] : "";
    std::snprintf(out, size, "%s : %s", band_class, text);
}

} // namespace model
