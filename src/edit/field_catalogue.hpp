// The catalogue of channel fields: for every numbered field kind of the two
// channel layouts, the text that shows it, its width, whether it is typed or
// stepped, when it is locked and what a change does to the image. The main
// table, its cell editor and the channel forms hold no field logic of their
// own; they call the operations below with a kind number.
#pragma once
#include <cstddef>
#include <cstdint>

namespace edit {

// The two catalogues: the ID layout (kinds 0-18) and the option layout
// (kinds 0-20). The main table always numbers its cells as the ID layout.
enum class catalogue : std::uint8_t { id_layout = 0, option_layout = 1 };

// The catalogue of the image's channel layout (bit 2 of image 0x00AD).
catalogue current_catalogue();

constexpr int id_layout_kind_count = 19;
constexpr int option_layout_kind_count = 21;
int kind_count(catalogue which);

// The fields behind the kind numbers.
enum class channel_field : std::uint8_t {
    receive_frequency,
    transmit_frequency,
    receive_tone,
    transmit_tone,
    channel_name,
    id_mode,
    channel_id,
    selector,
    switch_5,
    switch_2,
    switch_0,
    channel_flag,
    header_mark,
    common_mark,
    switch_1,
    option_number,
    code_usage, // ID layout: sets byte 33 bit 2 when changed to a used value
    dtmf_code_a,
    dtmf_code_b,
    option_code_usage, // option layout
    code_selection_a,
    code_selection_b,
    option_byte_34,
    option_byte_35,
    option_byte_36,
    option_byte_37,
};

// The field of a kind; receive_frequency for a kind outside the catalogue.
channel_field field_of_kind(catalogue which, int kind);

// Form label (message number) and help topic of a kind; help context 129.
constexpr int field_help_context = 129;
int field_label_message(catalogue which, int kind);
int field_help_topic(catalogue which, int kind);

constexpr std::size_t field_text_capacity = 64;

struct field_text {
    char text[field_text_capacity]; // NUL-terminated
    int width;                      // cells the field takes
    bool choice;                    // stepped with next/previous value, not typed
};

// The text of a field of the channel (group, channel): long texts for the
// channel forms, short ones for the main table. Writes nothing.
field_text format_channel_field(catalogue which, int kind, std::uint8_t group, std::uint8_t channel,
                                bool long_texts);
// The same text as if the field were not locked: the value itself, for
// readers that are not a screen (the command line's text form of the image).
field_text format_channel_value(catalogue which, int kind, std::uint8_t group, std::uint8_t channel,
                                bool long_texts);

// Results of store_typed_field.
namespace store_result {
constexpr int stored = 0;
constexpr int failed = 1; // reported; the caller keeps the cursor on the field
} // namespace store_result

// Stores the text the field input left (input_result: -1 unchanged, 0
// emptied, n > 0 characters entered). The frequency kinds need a text buffer
// of at least 10 bytes (a clamped value is written back), the tone kinds 6,
// the name 8 (the pre-filled name with the input in front).
int store_typed_field(catalogue which, int kind, char* text, std::uint8_t group,
                      std::uint8_t channel, int input_result);

// Results of step_choice_field.
namespace step_result {
constexpr int changed = 0;
constexpr int refused = 1;   // one beep sounded
constexpr int no_effect = 2; // not a stepping field here, or no such channel
} // namespace step_result

// Steps a field with command 2 (next value) or -12 (previous value).
int step_choice_field(catalogue which, int kind, std::uint8_t group, std::uint8_t channel,
                      int command);

// Makes the code usage of an existing channel match the codes that hold data.
void fix_code_usage(std::uint8_t group, std::uint8_t channel);

} // namespace edit
