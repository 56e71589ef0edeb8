// The functions a programmable key can hold: 29 codes in a fixed order, each
// with its name and the models, signalling types and memory sizes it suits,
// plus the rules that choose among them (availability on a row, stepping with
// Space and Shift+Space, the first-letter search) and the three values of the
// extra choice of portables.
#pragma once
#include <cstdint>

namespace signalling {

constexpr int key_function_count = 29;
constexpr int unassigned_function = 28;                 // code 0x4F
constexpr std::uint8_t status_send_or_scan_code = 0x44; // shown by family
constexpr int unknown_code_message = 256;

// Availability bits of a function.
namespace key_mask {
constexpr std::uint8_t portable = 0x01;
constexpr std::uint8_t mobile = 0x02;
constexpr std::uint8_t signalling_1 = 0x04;
constexpr std::uint8_t signalling_0 = 0x08;
constexpr std::uint8_t eight_channel = 0x10;
constexpr std::uint8_t other_memory = 0x20;
} // namespace key_mask

// The conditions some functions add to their mask.
enum class key_condition : std::uint8_t {
    none,
    mobile_without_option_and_multi_group, // mobile, bit-7 flag clear, multi-group off
    not_eight_channel_portable,
    mobile_last_row_with_destination, // mobile, destination not 0, last row only
    mobile_or_not_eight_channel,
    mobile,
    portable,
    not_eight_channel,
    option_flag_set, // the bit-7 flag
    destination_not_3_and_not_eight_channel_portable,
};

struct key_function {
    std::uint8_t code;
    int message;
    std::uint8_t mask;
    key_condition condition;
};

extern const key_function key_functions[key_function_count];

// What availability depends on: the model of the image and the row edited.
struct key_context {
    bool mobile = true;
    bool eight_channel = false;
    std::uint8_t signalling_type = 0; // 0 sequential tone, 1 DTMF and two-tone
    std::uint8_t destination = 2;
    bool option_flag = false; // set while bit 7 of image 0x00AD is clear
    bool multi_group = false; // the multi-group option
    bool last_row = false;    // the row is the editor's last
};

// The context of the current image for a row that is (or is not) the last.
key_context current_key_context(bool last_row);

bool function_available(int index, const key_context& context);
// Table index of a code, -1 when the code is not in the table.
int function_index_of(std::uint8_t code);
// Message that names a stored code: 0x44 by family, unknown codes "none".
int key_code_message(std::uint8_t code, bool mobile);

// Space (command 2) or Shift+Space (-12): the next or previous function
// available on the row, starting from the assigned one when it is available
// there, else from the unassigned function.
std::uint8_t step_key_code(std::uint8_t code, const key_context& context, int command);

// First-letter search for the typed character: from the function after
// search_position on, the first available one whose name begins with it. When
// none does, the code stays and search_position goes to it; a code outside the
// table is replaced by the function at the search position when that one is
// available on the row, else by the unassigned function.
std::uint8_t search_key_code(std::uint8_t code, const key_context& context, char typed,
                             int& search_position);

// --- The extra choice (image 0x0124) ----------------------------------------------
constexpr int extra_choice_count = 3;
struct extra_choice {
    std::uint8_t value;
    int message;
};
extern const extra_choice extra_choices[extra_choice_count];

// Index of a stored value; a value outside the list counts as the last ("none").
int extra_choice_index_of(std::uint8_t value);
std::uint8_t step_extra_choice(std::uint8_t value, int command);
std::uint8_t search_extra_choice(std::uint8_t value, char typed, int& search_position);

} // namespace signalling
