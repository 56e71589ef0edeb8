// The sixteen model rows, destination codes, band codes and their texts, and
// the run-time flags derived from the model fields of the image.
#pragma once
#include <cstdint>

namespace model {

constexpr std::uint8_t model_row_count = 16;
constexpr std::uint8_t no_model_row = 255;

enum class family : std::uint8_t { mobile = 0, portable = 1 };

struct model_row {
    const char* code;          // 5 characters: family letter, then the compared four
    std::uint8_t destination;  // destination code (2 E, 5 (N)E)
    std::uint8_t band_class;   // 0 VHF, 1 UHF
    std::uint8_t memory_class; // 0 8CH, 1 128CH
};

extern const model_row model_rows[model_row_count];
extern const char* const model_display_names[8];
extern const char* const band_class_texts[2];   // "VHF", "UHF"
extern const char* const memory_class_texts[4]; // "8CH", "128CH", "16CH", "32CH"
extern const char* const band_texts[16];        // "148 - 174MHz" ...

// Destination text of a code 0-5 ("K" ... "(N)E"); "" for other codes.
const char* destination_text(std::uint8_t destination);

// Row whose code characters 2-5 and destination match, else 255.
std::uint8_t lookup_model_row(const std::uint8_t* code_chars_2_to_5, std::uint8_t destination);
std::uint8_t lookup_model_row(const char* code_chars_2_to_5, std::uint8_t destination);
std::uint8_t model_index_of_row(std::uint8_t row); // row div 2; 0 for an unknown row
family family_of_row(std::uint8_t row);            // mobile for rows 0-7 and unknown rows
bool row_is_eight_channel(std::uint8_t row);       // the 8CH rows

// --- The model fields of the current image -------------------------------------
std::uint8_t current_model_row();
std::uint8_t destination_code(); // high nibble of 0x00AC
std::uint8_t band_code();        // low nibble of 0x00AC
std::uint8_t signalling_type();  // bit 2 of 0x00AD: 0 sequential tone, 1 DTMF and two-tone
std::uint8_t wide_group_count(); // 0x0087, 0xFF = none
std::uint8_t name_split();       // raw 0x008D

// --- Derived flags (kept in model::radio and core::program) ---------------------
// Mobile family flag and eight-channel flag from the model row of the image.
void recompute_model_flags();
// Mobile family flag from the family letter (r 1, s 0, other unchanged);
// clears the in-a-wide-group flag.
void update_family_flag();
bool is_mobile_model();
// With portables_only, rows 0, 1, 4 and 5 count as not eight-channel.
bool is_eight_channel_model(bool portables_only = false);
// In a wide group: multi-group option on, wide-group count not 0xFF and the
// current group below it. Stores the flag in core::program and returns it.
std::uint8_t recompute_wide_group_flag();

} // namespace model
